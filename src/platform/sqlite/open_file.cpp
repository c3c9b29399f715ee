#include "platform/sqlite/open_file.h"

#include <sqlite3.h>

namespace platform::sqlite {

std::string FileName(const std::string& path) { return path.starts_with('/') ? path : "./" + path; }

int OpenFile(const std::string& path, int flags, sqlite3** db) {
  const int rc = sqlite3_open_v2(FileName(path).c_str(), db, flags, nullptr);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(*db, static_cast<int>(kBusyTimeout.count()));
  return rc;
}

bool IsBusy(int result_code) {
  const int primary = result_code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace platform::sqlite
