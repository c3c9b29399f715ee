/*
 * Keeps the registry in SQLite by opening a store file (writable, or else read-only when the file
 * can only be read) or a database in memory, each holding the table of keys and the table of
 * values. Statement wraps one prepared statement: its Bind calls fill the parameters in order, and
 * Step reads the rows. Transaction begins on construction and rolls back on destruction unless
 * Commit ran. Check throws any SQLite error as StoreFailure, so callers unwind through the
 * Transaction's rollback and the Store's close.
 */
#include "platform/registry/store.h"

#include "platform/sqlite/open_file.h"

namespace platform::registry::detail {
namespace {

// With 25 ms between tries, 200 attempts wait out a busy start for about 199 × 25 = 4975 ms before
// giving up.
constexpr int kOpenAttempts = 200;
constexpr int kOpenRetryMs = 25;

// Keys: a hive's top-level keys have a negative parent that names the hive. `folded` holds the
// name's ANSI bytes upper-cased, so names compare and sort without regard to case. Values keep
// their insertion order through `id`.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS reg_keys(
  id INTEGER PRIMARY KEY,
  parent INTEGER NOT NULL,
  name TEXT NOT NULL,
  folded BLOB NOT NULL,
  UNIQUE(parent, folded));
CREATE TABLE IF NOT EXISTS reg_values(
  id INTEGER PRIMARY KEY,
  key INTEGER NOT NULL,
  name TEXT NOT NULL,
  folded BLOB NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, folded));
)sql";

// SQLITE_ROW and SQLITE_DONE are outcomes of a step, not failures, so Step can pass every code
// through here.
void Check(int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw StoreFailure{rc};
}

void Execute(sqlite3* db, const char* sql) {
  Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

void CreateTables(sqlite3* db) {
  Transaction transaction(db, true);
  Execute(db, kSchema);
  transaction.Commit();
}

}  // namespace

// Falls back to read-only only when sqlite::WhyNotWritable gives a reason. That reason is then
// left in `failure` whether or not the read-only open succeeds, and the store keeps it.
std::shared_ptr<Store> Store::Open(const std::string& path, std::string* failure) {
  if (auto store = OpenWritable(path, failure)) return store;
  std::string why_read_only = sqlite::WhyNotWritable(path);
  if (why_read_only.empty()) return nullptr;
  *failure = why_read_only;
  sqlite3* db = nullptr;
  std::string read_failure;
  if (sqlite::OpenFileReadOnly(path, &db, &read_failure) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // The store is made before the probe, so an early return closes the connection through ~Store.
  std::shared_ptr<Store> store(new Store(path, db, std::move(why_read_only)));
  try {
    // Throws, and so yields null, when the file lacks either table, since a read-only store cannot
    // create them.
    Statement(db, "SELECT 1 FROM reg_keys, reg_values LIMIT 1").Step();
    return store;
  } catch (const StoreFailure&) {
    return nullptr;
  }
}

std::shared_ptr<Store> Store::OpenWritable(const std::string& path, std::string* failure) {
  sqlite3* db = nullptr;
  // With NOMUTEX, SQLite puts no lock around this connection, so it must not be used by two
  // threads at once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite::OpenFile(path, flags, &db, failure) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  std::shared_ptr<Store> store(new Store(path, db));
  // While another process creates the file or switches it to WAL, SQLite can answer busy without
  // waiting for the busy timeout; such a start is tried again for a while.
  for (int attempt = 1;; ++attempt) {
    try {
      // WAL lets readers in other connections and processes go on while one connection writes.
      Execute(db, "PRAGMA journal_mode=WAL");
      CreateTables(db);
      return store;
    } catch (const StoreFailure& store_failure) {
      if (!sqlite::IsBusy(store_failure.sqlite_code) || attempt == kOpenAttempts) {
        *failure = sqlite::FailureText(db, store_failure.sqlite_code);
        return nullptr;
      }
      sqlite3_sleep(kOpenRetryMs);
    }
  }
}

std::shared_ptr<Store> Store::OpenInMemory() {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // sqlite3_open_v2 can leave a handle even when it fails, so it is closed before returning null.
  if (sqlite3_open_v2(":memory:", &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  std::shared_ptr<Store> store(new Store(":memory:", db));
  try {
    CreateTables(db);
    return store;
  } catch (const StoreFailure&) {
    return nullptr;
  }
}

Store::~Store() { sqlite3_close(db_); }

Statement::Statement(sqlite3* db, std::string_view sql) {
  Check(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(std::int64_t value) {
  // Parameters are numbered in the order of the Bind calls, so the calls must follow the order of
  // the placeholders.
  Check(sqlite3_bind_int64(stmt_, next_++, value));
  return *this;
}

Statement& Statement::BindText(std::string_view utf8) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away right after
  // binding.
  Check(sqlite3_bind_text(stmt_, next_++, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::BindBlob(std::span<const std::uint8_t> bytes) {
  // A null pointer would bind NULL; an empty blob needs a valid one.
  static constexpr std::uint8_t kEmpty = 0;
  const void* data = bytes.empty() ? &kEmpty : bytes.data();
  Check(sqlite3_bind_blob(stmt_, next_++, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::BindBlob(std::string_view bytes) {
  return BindBlob(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  Check(rc);
  return rc == SQLITE_ROW;
}

void Statement::Run() {
  while (Step()) {
  }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

// The span points into SQLite's memory and stays valid only until the next Step or the end of the
// statement.
std::span<const std::uint8_t> Statement::Blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);
  return data == nullptr ? std::span<const std::uint8_t>() : std::span(data, size);
}

Transaction::Transaction(sqlite3* db, bool write) : db_(db) {
  // A writer begins IMMEDIATE and takes the write lock at once, so a busy store shows at BEGIN
  // rather than halfway through; readers begin deferred.
  Execute(db, write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  // Rolls back when Commit was not called or threw, for example after a StoreFailure.
  if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  // If COMMIT throws, open_ stays set and the destructor rolls back.
  Execute(db_, "COMMIT");
  open_ = false;
}

}  // namespace platform::registry::detail
