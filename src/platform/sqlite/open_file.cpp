#include "platform/sqlite/open_file.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::sqlite {

std::string FileName(const std::string& path) { return path.starts_with('/') ? path : "./" + path; }

int OpenFile(const std::string& path, int flags, sqlite3** db, std::string* failure) {
  const std::string name = FileName(path);
  // SQLite, failing to create a file, tries to open it read-only and keeps the error of that
  // attempt ("No such file or directory"); a file made here first fails with its own.
  if ((flags & SQLITE_OPEN_CREATE) != 0) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      *db = nullptr;
      *failure = std::strerror(errno);
      return SQLITE_CANTOPEN;
    }
    ::close(fd);
  }
  const int rc = sqlite3_open_v2(name.c_str(), db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(*db, static_cast<int>(kBusyTimeout.count()));
  } else {
    *failure = FailureText(*db, rc);
  }
  return rc;
}

int OpenFileReadOnly(const std::string& path, sqlite3** db, std::string* failure) {
  // The path in URI form: "%", "?" and "#" would be read as the URI's own.
  std::string uri = "file:";
  for (const char c : FileName(path)) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[static_cast<unsigned char>(c) >> 4], kHex[c & 0xF]};
    } else {
      uri += c;
    }
  }
  uri += "?mode=ro";
  // Without a write-ahead journal the file holds everything; taken as unchanging, it is read with
  // no shared-memory file made beside it.
  if (::access((path + "-wal").c_str(), F_OK) != 0) uri += "&immutable=1";
  const int rc = sqlite3_open_v2(
      uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(*db, static_cast<int>(kBusyTimeout.count()));
  } else {
    *failure = FailureText(*db, rc);
  }
  return rc;
}

std::string WhyNotWritable(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  if (::access(folder.c_str(), W_OK) != 0) {
    return "its folder " + folder + " cannot be written: " + std::strerror(errno);
  }
  if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}

std::string FailureText(sqlite3* db, int result_code) {
  const int primary = result_code & 0xFF;
  const int system_error = db == nullptr ? 0 : sqlite3_system_errno(db);
  if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && system_error != 0) {
    return std::strerror(system_error);
  }
  return db == nullptr ? sqlite3_errstr(result_code) : sqlite3_errmsg(db);
}

bool IsBusy(int result_code) {
  const int primary = result_code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace platform::sqlite
