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

// Opens the file at `path` for reading only, for a process that may not write it or its folder:
// without taking locks or writing files beside it (SQLite's journal files), unless a journal
// beside it holds its writer's latest changes, which are then read too. As OpenFile otherwise.
int OpenFileReadOnly(const std::string& path, sqlite3** db, std::string* failure);

// Why this process cannot write the file at `path` (or make it), in the system's words: the
// folder that holds it, which SQLite writes its journal files into, or the file itself; empty
// when both can be written.
std::string WhyNotWritable(const std::string& path);

// Whether a result code, primary or extended, says that another connection holds the lock.
bool IsBusy(int result_code);

// Why the call on `db` (which may be null) that answered `result_code` failed: for a file that
// could not be opened, read or written, the system call's error ("Permission denied"), else
// SQLite's message.
std::string FailureText(sqlite3* db, int result_code);

}  // namespace platform::sqlite
