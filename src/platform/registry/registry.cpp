/*
 * Keeps registry keys and values in a SQLite store: key rows link to their parent's id and carry
 * an upper-cased ("folded") name, so lookups ignore case, and value rows belong to a key id.
 * Predefined hive constants map to fixed negative ids, and every other handle is a number issued
 * by Handles, which records the store, key id and access it was opened with. Every operation runs
 * through Resolve and WithKey, which check rights, read-only stores and deleted keys, then run the
 * work in one transaction under the store's lock. RegistryState locates the store and reopens it
 * when its path changes, and the free functions at the end forward to one process-wide Registry.
 */
#include "platform/registry/registry.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/files/files.h"
#include "platform/registry/store.h"
#include "platform/sqlite/open_file.h"
#include "platform/text/ansi.h"
#include "platform/text/strings.h"

namespace platform::registry {
namespace {

using detail::Statement;
using detail::Store;
using detail::StoreFailure;
using detail::Transaction;

// Longest single key name accepted by SplitPath, and longest value name accepted by QueryValue and
// SetValue.
constexpr std::size_t kMaxKeyName = 255;
constexpr std::size_t kMaxValueName = 16383;
// Issued handles wrap back to the first number before reaching this value.
constexpr std::uint32_t kPredefinedBit = 0x80000000u;

// Key rows of a hive's top level carry the hive's negative id as parent.
std::optional<std::int64_t> HiveId(HKey key) {
  // The hive's low four bits pick its id: a constant ending in 1 gives -1 - 1 = -2. These ids stay
  // negative, apart from the positive rowids that inserts receive. kDynData is not listed, so it
  // is not a hive here.
  switch (static_cast<std::uint32_t>(key)) {
    case static_cast<std::uint32_t>(kClassesRoot):
    case static_cast<std::uint32_t>(kCurrentUser):
    case static_cast<std::uint32_t>(kLocalMachine):
    case static_cast<std::uint32_t>(kUsers):
    case static_cast<std::uint32_t>(kCurrentConfig):
      return -1 - std::int64_t(static_cast<std::uint32_t>(key) & 0xFu);
    default: return std::nullopt;
  }
}

// The shared pointer keeps the store alive for as long as the handle lives, so the handle keeps
// using that store after the path changes and a new store opens.
struct OpenKeyEntry {
  std::shared_ptr<Store> store;  // the store the key was opened on
  std::int64_t id;
  Access access;
};

// The handles open on one registry.
class Handles {
 public:
  // Numbers step by 4 from 0x100, skip any still in use, and wrap to 0x100 before kPredefinedBit.
  // The first handle is 0x100, because next_ starts 4 below it.
  HKey Add(OpenKeyEntry entry) {
    std::lock_guard lock(mutex_);
    do {
      next_ = next_ + 4 >= kPredefinedBit ? kFirst : next_ + 4;
    } while (entries_.contains(next_));
    entries_.emplace(next_, std::move(entry));
    return HKey{next_};
  }
  // Answers a copy, so the caller can use the entry after the lock is released.
  std::optional<OpenKeyEntry> Find(HKey key) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(static_cast<std::uint32_t>(key));
    if (found == entries_.end()) return std::nullopt;
    return found->second;
  }
  // False for a handle that is unknown or already closed.
  bool Remove(HKey key) {
    std::lock_guard lock(mutex_);
    return entries_.erase(static_cast<std::uint32_t>(key)) != 0;
  }

 private:
  static constexpr std::uint32_t kFirst = 0x100;
  std::mutex mutex_;
  std::unordered_map<std::uint32_t, OpenKeyEntry> entries_;
  std::uint32_t next_ = kFirst - 4;
};

}  // namespace

namespace detail {

struct RegistryState {
  // Where the store is: the file `store_path` names, or the one `follow()` names at each call, or
  // in memory.
  std::string store_path;
  // When set, it wins over store_path and is called again on each lookup.
  std::function<std::string()> follow;
  bool in_memory = false;
  std::mutex mutex;              // guards `store` and `failure`
  std::shared_ptr<Store> store;  // null until opened
  std::string failure;           // why the store last failed to open, read or write
  Handles handles;

  std::string Path() const { return follow ? follow() : store_path; }

  // The store the hives are in now, opened at the first call that needs it and again when the
  // path changes; null while it cannot be opened.
  std::shared_ptr<Store> CurrentStore() {
    // One lock covers both the path check and the reopen, so concurrent callers cannot open the
    // same path twice.
    std::lock_guard lock(mutex);
    // The in-memory store is made at construction and never reopened.
    if (in_memory) return store;
    const std::string path = Path();
    // A changed path drops this state's pointer. Handles still holding the old store keep it open.
    if (!store || store->path() != path) {
      store = nullptr;
      if (path.empty()) {
        failure = "no folder holds it, as HOME is not set (nor XDG_DATA_HOME or PELLUMAR_REGISTRY)";
        return store;
      }
      const std::string folder = std::filesystem::path(path).parent_path();
      // MakeFolder answers an empty text on success; any other text becomes the failure reason,
      // and no open is tried.
      failure = folder.empty() ? std::string() : files::MakeFolder(folder);
      if (failure.empty()) store = Store::Open(path, &failure);
    }
    return store;
  }

  // Records the reason that StatusMessage later shows for kCantOpen and kIoFailed.
  void Failed(std::string why) {
    std::lock_guard lock(mutex);
    failure = std::move(why);
  }

  std::string Failure() {
    std::lock_guard lock(mutex);
    return failure;
  }
};

}  // namespace detail

namespace {

using detail::RegistryState;

// A handle resolved to its store and key row, checked for the rights a call needs.
struct Resolved {
  std::shared_ptr<Store> store;
  std::int64_t id;
  bool hive;
};

// Hives resolve against the current store on every call, while handles resolve to the store they
// were opened on. Only handles are checked for rights: a handle opened with kQueryValue alone and
// asked for kSetValue answers kAccessDenied.
Status Resolve(RegistryState& state, HKey key, Access needed, Resolved* out) {
  if (const auto hive = HiveId(key)) {
    auto store = state.CurrentStore();
    if (!store) return kCantOpen;
    *out = {std::move(store), *hive, true};
    return kSuccess;
  }
  auto entry = state.handles.Find(key);
  if (!entry) return kInvalidHandle;
  if ((entry->access & needed) != needed) return kAccessDenied;
  // A handle opened on a hive itself has the hive's id, which no key row has.
  *out = {std::move(entry->store), entry->id, entry->id < 0};
  return kSuccess;
}

// Splits "a\b\c" into its names; nullopt when a name is empty or too long.
std::optional<std::vector<std::string_view>> SplitPath(std::string_view path) {
  // An empty path gives no names, meaning the start key itself. "a\b" gives {"a","b"}, while "a\",
  // "\a" or "a\\b" give nullopt because of an empty name.
  std::vector<std::string_view> names;
  if (path.empty()) return names;
  for (;;) {
    const auto cut = path.find('\\');
    const auto name = path.substr(0, cut);
    if (name.empty() || name.size() > kMaxKeyName) return std::nullopt;
    names.push_back(name);
    if (cut == std::string_view::npos) return names;
    path.remove_prefix(cut + 1);
  }
}

bool KeyRowExists(sqlite3* db, std::int64_t id) {
  return Statement(db, "SELECT 1 FROM reg_keys WHERE id = ?").Bind(id).Step();
}

std::optional<std::int64_t> FindChild(sqlite3* db, std::int64_t parent, std::string_view name) {
  // Compares the folded blob, so "SOFTWARE" and "software" find the same row.
  Statement find(db, "SELECT id FROM reg_keys WHERE parent = ? AND folded = ?");
  find.Bind(parent).BindBlob(text::UCase(name));
  if (!find.Step()) return std::nullopt;
  return find.Int(0);
}

// Runs `work` on the resolved key inside one transaction, under the store's lock. The key row is
// checked first (a handle may outlive its key); SQLite failures answer kIoFailed.
template <typename Work>
Status WithKey(RegistryState& state, HKey key, Access needed, bool write, Work&& work) {
  Resolved resolved;
  if (const Status status = Resolve(state, key, needed, &resolved); status != kSuccess) {
    return status;
  }
  // Writes to a read-only store fail before any transaction, and the store's reason is recorded.
  if (write && !resolved.store->WhyReadOnly().empty()) {
    state.Failed(resolved.store->WhyReadOnly());
    return kIoFailed;
  }
  sqlite3* db = resolved.store->db();
  // The lock is held through the whole transaction, so concurrent calls on one store run one after
  // another.
  std::lock_guard lock(resolved.store->mutex());
  try {
    Transaction transaction(db, write);
    // Hive ids have no row to check.
    if (!resolved.hive && !KeyRowExists(db, resolved.id)) return kKeyDeleted;
    const Status status = work(resolved, db);
    // Commit happens only on kSuccess, so statuses such as kFileNotFound from the work are
    // returned without committing.
    if (status == kSuccess) transaction.Commit();
    return status;
  } catch (const StoreFailure& failure) {
    state.Failed(sqlite::FailureText(db, failure.sqlite_code));
    return kIoFailed;
  }
}

// Walks `names` down from `start`; with `create`, adds the missing keys.
Status Walk(sqlite3* db, std::int64_t start, const std::vector<std::string_view>& names,
            bool create, std::int64_t* id, bool* created) {
  // Example: with "a" existing and "b" missing, walking "a\b" with create inserts "b" under "a"
  // and sets created. Without create it answers kFileNotFound. Names are stored as UTF-8 alongside
  // their folded form.
  std::int64_t current = start;
  bool added = false;
  for (const auto name : names) {
    if (const auto child = FindChild(db, current, name)) {
      current = *child;
      continue;
    }
    if (!create) return kFileNotFound;
    Statement insert(db, "INSERT INTO reg_keys(parent, name, folded) VALUES (?, ?, ?)");
    insert.Bind(current).BindText(text::AnsiToUtf8(name)).BindBlob(text::UCase(name)).Run();
    current = sqlite3_last_insert_rowid(db);
    added = true;
  }
  *id = current;
  if (created != nullptr) *created = added;
  return kSuccess;
}

Status OpenOrCreate(RegistryState& state, HKey key, std::string_view subKey, Access access,
                    HKey* result, bool create, bool* created) {
  // A null result is refused before the store is touched.
  if (result == nullptr) return kInvalidParameter;
  const auto names = SplitPath(subKey);
  if (!names) return kInvalidParameter;
  std::shared_ptr<Store> store;
  std::int64_t id = 0;
  // Opening below a handle needs no right of it. The transaction writes only when creating, and
  // the store is captured so the new handle binds to the same store.
  const Status status = WithKey(state, key, 0, create, [&](const Resolved& at, sqlite3* db) {
    store = at.store;
    return Walk(db, at.id, *names, create, &id, created);
  });
  if (status != kSuccess) return status;
  *result = state.handles.Add({std::move(store), id, access});
  return kSuccess;
}

// Deletes the key at `subKey` below the resolved one; with `tree`, everything below it too.
Status Delete(RegistryState& state, HKey key, std::string_view subKey, bool tree) {
  const auto names = SplitPath(subKey);
  if (!names) return kInvalidParameter;
  // A key cannot delete itself: at least one name must follow it.
  if (names->empty()) return kInvalidParameter;
  return WithKey(state, key, 0, true, [&](const Resolved& at, sqlite3* db) {
    std::int64_t id = 0;
    if (const Status status = Walk(db, at.id, *names, false, &id, nullptr); status != kSuccess) {
      return status;
    }
    if (!tree) {
      // A plain delete refuses a key that still has children, answering kAccessDenied.
      if (Statement(db, "SELECT 1 FROM reg_keys WHERE parent = ?").Bind(id).Step()) {
        return kAccessDenied;
      }
      Statement(db, "DELETE FROM reg_values WHERE key = ?").Bind(id).Run();
      Statement(db, "DELETE FROM reg_keys WHERE id = ?").Bind(id).Run();
      return kSuccess;
    }
    // Collects the key's id and, recursively, every descendant's. Values go first, then keys, from
    // the same set.
    constexpr const char* kBelow =
        "WITH RECURSIVE below(id) AS (SELECT ? UNION ALL "
        "SELECT reg_keys.id FROM reg_keys JOIN below ON reg_keys.parent = below.id) ";
    Statement(db, std::string(kBelow) + "DELETE FROM reg_values WHERE key IN below").Bind(id).Run();
    Statement(db, std::string(kBelow) + "DELETE FROM reg_keys WHERE id IN below").Bind(id).Run();
    return kSuccess;
  });
}

}  // namespace

Registry::Registry(std::string storePath) : state_(std::make_unique<RegistryState>()) {
  state_->store_path = std::move(storePath);
}

Registry::Registry(std::function<std::string()> storePath)
    : state_(std::make_unique<RegistryState>()) {
  state_->follow = std::move(storePath);
}

// The store exists from construction, so CurrentStore never opens or fails for this state.
Registry::Registry(InMemory) : state_(std::make_unique<RegistryState>()) {
  state_->store_path = ":memory:";
  state_->in_memory = true;
  state_->store = Store::OpenInMemory();
}

Registry::~Registry() = default;

std::string Registry::StorePath() const { return state_->Path(); }

std::string Registry::StoreFailure() const { return state_->Failure(); }

Status Registry::OpenKey(HKey key, std::string_view subKey, Access access, HKey* result) {
  return OpenOrCreate(*state_, key, subKey, access, result, false, nullptr);
}

Status Registry::CreateKey(HKey key, std::string_view subKey, Access access, HKey* result,
                           bool* created) {
  return OpenOrCreate(*state_, key, subKey, access, result, true, created);
}

Status Registry::CloseKey(HKey key) {
  // Hive constants and kDynData close successfully without any lookup.
  if (HiveId(key) || key == kDynData) return kSuccess;
  return state_->handles.Remove(key) ? kSuccess : kInvalidHandle;
}

Status Registry::DeleteKey(HKey key, std::string_view subKey) {
  return Delete(*state_, key, subKey, false);
}

Status Registry::DeleteTree(HKey key, std::string_view subKey) {
  return Delete(*state_, key, subKey, true);
}

// The index picks the nth child in folded-name order; an index past the last child answers
// kNoMoreItems. Names are converted back to ANSI.
Status Registry::EnumKey(HKey key, std::uint32_t index, std::string* name) {
  if (name == nullptr) return kInvalidParameter;
  return WithKey(*state_, key, kEnumerateSubKeys, false, [&](const Resolved& at, sqlite3* db) {
    Statement nth(db,
                  "SELECT name FROM reg_keys WHERE parent = ? ORDER BY folded LIMIT 1 OFFSET ?");
    if (!nth.Bind(at.id).Bind(index).Step()) return kNoMoreItems;
    *name = text::Utf8ToAnsi(nth.Text(0));
    return kSuccess;
  });
}

// The size and type are reported even when the buffer is too small. For a 12-byte value and an
// 8-byte buffer, size becomes 12, kMoreData is answered, and the buffer is left untouched.
Status Registry::QueryValue(HKey key, std::string_view name, ValueType* type,
                            std::span<std::uint8_t> buffer, std::uint32_t* size) {
  if (name.size() > kMaxValueName) return kInvalidParameter;
  return WithKey(*state_, key, kQueryValue, false, [&](const Resolved& at, sqlite3* db) {
    Statement find(db, "SELECT type, data FROM reg_values WHERE key = ? AND folded = ?");
    if (!find.Bind(at.id).BindBlob(text::UCase(name)).Step()) return kFileNotFound;
    const auto data = find.Blob(1);
    if (type != nullptr) *type = ValueType(static_cast<std::uint32_t>(find.Int(0)));
    if (size != nullptr) *size = static_cast<std::uint32_t>(data.size());
    if (data.size() > buffer.size()) return kMoreData;
    std::copy(data.begin(), data.end(), buffer.begin());
    return kSuccess;
  });
}

Status Registry::SetValue(HKey key, std::string_view name, ValueType type,
                          std::span<const std::uint8_t> data) {
  if (name.size() > kMaxValueName) return kInvalidParameter;
  return WithKey(*state_, key, kSetValue, true, [&](const Resolved& at, sqlite3* db) {
    // Keyed on (key, folded): writing "Path" over "PATH" replaces the type and data, takes the new
    // spelling, and keeps the row.
    Statement upsert(db,
                     "INSERT INTO reg_values(key, name, folded, type, data) VALUES (?, ?, ?, ?, ?) "
                     "ON CONFLICT(key, folded) DO UPDATE SET "
                     "name = excluded.name, type = excluded.type, data = excluded.data");
    upsert.Bind(at.id)
        .BindText(text::AnsiToUtf8(name))
        .BindBlob(text::UCase(name))
        .Bind(static_cast<std::uint32_t>(type))
        .BindBlob(data)
        .Run();
    return kSuccess;
  });
}

Status Registry::DeleteValue(HKey key, std::string_view name) {
  return WithKey(*state_, key, kSetValue, true, [&](const Resolved& at, sqlite3* db) {
    Statement(db, "DELETE FROM reg_values WHERE key = ? AND folded = ?")
        .Bind(at.id)
        .BindBlob(text::UCase(name))
        .Run();
    // Counts the rows changed by the delete just run; zero means no such value existed.
    return sqlite3_changes(db) > 0 ? kSuccess : kFileNotFound;
  });
}

Status Registry::EnumValue(HKey key, std::uint32_t index, std::string* name, ValueType* type,
                           std::uint32_t* size) {
  return WithKey(*state_, key, kQueryValue, false, [&](const Resolved& at, sqlite3* db) {
    // Ordered by row id, which is insertion order; a value that is replaced keeps its place, since
    // the upsert updates the existing row.
    Statement nth(db,
                  "SELECT name, type, length(data) FROM reg_values WHERE key = ? "
                  "ORDER BY id LIMIT 1 OFFSET ?");
    if (!nth.Bind(at.id).Bind(index).Step()) return kNoMoreItems;
    if (name != nullptr) *name = text::Utf8ToAnsi(nth.Text(0));
    if (type != nullptr) *type = ValueType(static_cast<std::uint32_t>(nth.Int(1)));
    if (size != nullptr) *size = static_cast<std::uint32_t>(nth.Int(2));
    return kSuccess;
  });
}

// --- The process's registry ---------------------------------------------------------------------

std::string StorePath() {
  // A non-empty environment variable wins; otherwise the file lies below the user data folder. It
  // is empty when neither exists, which CurrentStore reports as a failure.
  if (const char* path = std::getenv("PELLUMAR_REGISTRY"); path != nullptr && *path != '\0') {
    return path;
  }
  const std::optional<std::string> data = platform::files::UserDataFolder();
  return data ? platform::files::JoinPath(*data, "pellumar/registry.db") : std::string();
}

Registry& ProcessRegistry() {
  // Built on first use, with a path function that is called again on each lookup, so a changed
  // environment leads to a different store.
  static Registry registry{std::function<std::string()>(StorePath)};
  return registry;
}

Status OpenKey(HKey key, std::string_view subKey, Access access, HKey* result) {
  return ProcessRegistry().OpenKey(key, subKey, access, result);
}

Status CreateKey(HKey key, std::string_view subKey, Access access, HKey* result, bool* created) {
  return ProcessRegistry().CreateKey(key, subKey, access, result, created);
}

Status CloseKey(HKey key) { return ProcessRegistry().CloseKey(key); }

Status EnumKey(HKey key, std::uint32_t index, std::string* name) {
  return ProcessRegistry().EnumKey(key, index, name);
}

Status QueryValue(HKey key, std::string_view name, ValueType* type, std::span<std::uint8_t> buffer,
                  std::uint32_t* size) {
  return ProcessRegistry().QueryValue(key, name, type, buffer, size);
}

Status SetValue(HKey key, std::string_view name, ValueType type,
                std::span<const std::uint8_t> data) {
  return ProcessRegistry().SetValue(key, name, type, data);
}

Status DeleteValue(HKey key, std::string_view name) {
  return ProcessRegistry().DeleteValue(key, name);
}

Status EnumValue(HKey key, std::uint32_t index, std::string* name, ValueType* type,
                 std::uint32_t* size) {
  return ProcessRegistry().EnumValue(key, index, name, type, size);
}

Status QueryWholeValue(HKey key, std::string_view name, ValueType* type,
                       std::vector<std::uint8_t>* data) {
  return ProcessRegistry().QueryWholeValue(key, name, type, data);
}

Status ReadString(std::string_view keyPath, std::string_view valueName, std::string* text) {
  return ProcessRegistry().ReadString(keyPath, valueName, text);
}

Status WriteString(std::string_view keyPath, std::string_view valueName, std::string_view text) {
  return ProcessRegistry().WriteString(keyPath, valueName, text);
}

Status DeleteKeyPath(std::string_view keyPath) { return ProcessRegistry().DeleteKeyPath(keyPath); }

std::string StatusMessage(Status status) { return ProcessRegistry().StatusMessage(status); }

}  // namespace platform::registry
