#pragma once
// The registry's SQLite file: one connection per file and process, shared by the open handles.
// Internal to the registry stand-in.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::registry::detail {

// Raised inside the stand-in when SQLite fails; the public calls turn it into a result code.
struct StoreFailure {
  int sqlite_code;
};

class Store {
 public:
  // Opens (creating when missing) the file and its tables; nullptr when that failed, `failure`
  // then saying why. A file that this process may read but not write (nor the folder that holds
  // it) is opened for reading only.
  static std::shared_ptr<Store> Open(const std::string& path, std::string* failure);
  // A new, empty store in memory, which only this connection sees; nullptr when that failed.
  static std::shared_ptr<Store> OpenInMemory();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::string& path() const { return path_; }
  sqlite3* db() const { return db_; }
  // Why the store cannot be written, when it was opened for reading only; else empty.
  const std::string& WhyReadOnly() const { return why_read_only_; }
  // Serialises the calls of this process's threads on the connection.
  std::mutex& mutex() { return mutex_; }

 private:
  Store(std::string path, sqlite3* db, std::string why_read_only = {})
      : path_(std::move(path)), db_(db), why_read_only_(std::move(why_read_only)) {}
  // The file opened for writing, its tables made; nullptr when that failed.
  static std::shared_ptr<Store> OpenWritable(const std::string& path, std::string* failure);
  std::string path_;
  sqlite3* db_;
  std::string why_read_only_;
  std::mutex mutex_;
};

// A prepared statement with its parameters bound in order; every failure raises StoreFailure.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(std::int64_t value);
  Statement& BindText(std::string_view utf8);
  Statement& BindBlob(std::span<const std::uint8_t> bytes);
  Statement& BindBlob(std::string_view bytes);

  // Steps once; true while a row is available.
  bool Step();
  // Runs a statement that yields no rows.
  void Run();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  std::span<const std::uint8_t> Blob(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int next_ = 1;
};

// BEGIN IMMEDIATE (writes) or BEGIN (reads) on construction; ROLLBACK unless Commit() ran.
class Transaction {
 public:
  Transaction(sqlite3* db, bool write);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  sqlite3* db_;
  bool open_ = true;
};

}  // namespace platform::registry::detail
