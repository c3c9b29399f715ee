#pragma once
// Opening an SQLite file that several processes share: the path always names a file, and a
// connection waits for another one's lock instead of failing at once.

#include <chrono>
#include <string>

struct sqlite3;

namespace platform::sqlite {

// How long a statement waits, retrying, for another connection's lock before it answers
// SQLITE_BUSY.
inline constexpr std::chrono::milliseconds kBusyTimeout{10'000};

// The name under which SQLite opens the file at `path` and nothing else: a relative path starts
// with "./", so that names SQLite reads specially (":memory:", "file:" URIs) are files too.
std::string FileName(const std::string& path);

// sqlite3_open_v2 of the file at `path` (see FileName) with `flags`, then the busy timeout.
// Answers SQLite's result code, `failure` saying why when it is not SQLITE_OK (see FailureText);
// `*db` is set as sqlite3_open_v2 sets it (or null) and is to be closed with sqlite3_close
// whatever the result.
int OpenFile(const std::string& path, int flags, sqlite3** db, std::string* failure);

// Whether a result code, primary or extended, says that another connection holds the lock.
bool IsBusy(int result_code);

// Why the call on `db` (which may be null) that answered `result_code` failed: for a file that
// could not be opened, read or written, the system call's error ("Permission denied"), else
// SQLite's message.
std::string FailureText(sqlite3* db, int result_code);

}  // namespace platform::sqlite
