#pragma once
// The registry: hives of keys with subkeys and typed values in one store. A Registry object is a
// store with the key handles opened on it: the SQLite file that every program of the system
// shares, or a store in memory of its own (for tests). ProcessRegistry() is the process's own,
// whose file the environment names; the free calls at the end act on it.
//
// The calls follow the registry's own: open or create a key under an open one, read, write,
// enumerate by index, delete, close; every call answers the registry's result code. Names and
// text data are ANSI-code-page byte strings; key and value names compare without regard to case.
// Several threads (and, for a file, processes) may use a store at once; each call is one
// transaction.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// Result codes, as the registry answers them.
using Status = std::int32_t;
inline constexpr Status kSuccess = 0;
inline constexpr Status kFileNotFound = 2;       // key or value does not exist
inline constexpr Status kAccessDenied = 5;       // right not granted, or key still has subkeys
inline constexpr Status kInvalidHandle = 6;      // not an open key (HKDD answers this too)
inline constexpr Status kInvalidParameter = 87;  // malformed name or argument
inline constexpr Status kMoreData = 234;         // buffer smaller than the data
inline constexpr Status kNoMoreItems = 259;      // enumeration index past the last item
inline constexpr Status kCantOpen = 1011;        // the store file cannot be opened
inline constexpr Status kIoFailed = 1016;        // the store failed while reading or writing
inline constexpr Status kKeyDeleted = 1018;      // the open key was deleted meanwhile

// A key handle: one of the predefined hives or a key opened by OpenKey or CreateKey.
enum class HKey : std::uint32_t {};
inline constexpr HKey kClassesRoot{0x80000000u};    // HKCR
inline constexpr HKey kCurrentUser{0x80000001u};    // HKCU
inline constexpr HKey kLocalMachine{0x80000002u};   // HKLM
inline constexpr HKey kUsers{0x80000003u};          // HKU
inline constexpr HKey kCurrentConfig{0x80000005u};  // HKCC
inline constexpr HKey kDynData{0x80000006u};        // HKDD: exists by name, never opens

// Access rights asked for when opening; a call needing a right the handle lacks answers 5.
using Access = std::uint32_t;
inline constexpr Access kQueryValue = 0x0001;
inline constexpr Access kSetValue = 0x0002;
inline constexpr Access kCreateSubKey = 0x0004;
inline constexpr Access kEnumerateSubKeys = 0x0008;
inline constexpr Access kRead = 0x20019;   // query values, enumerate subkeys
inline constexpr Access kWrite = 0x20006;  // set values, create subkeys
inline constexpr Access kAllAccess = 0xF003F;

// Value types. Any other number is stored and answered as is, with its data as raw bytes.
enum class ValueType : std::uint32_t {
  kNone = 0,
  kSz = 1,  // text with its terminating NUL
  kExpandSz = 2,
  kBinary = 3,
  kDword = 4,  // 4 bytes, little-endian
  kMultiSz = 7,
  kQword = 11,
};

// A key path is a root name, "\" and a key path below it: "HKCR\CLSID\{...}\InprocServer32". Root
// names are HKCR, HKCU, HKLM, HKU, HKCC, HKDD or their long forms (HKEY_CLASSES_ROOT, ...), in any
// case. A path without a root name answers 87.

// Splits a key path into its hive and the path below it (which may be empty).
Status ParseKeyPath(std::string_view keyPath, HKey* root, std::string_view* subKey);

namespace detail {
struct RegistryState;
}

class Registry {
 public:
  struct InMemory {};

  // The registry in the SQLite file at `storePath`, which other Registry objects and other
  // processes may share. The file and its folder are made at the first call that needs the store;
  // a store that cannot be opened answers kCantOpen, and is tried again at the next call.
  explicit Registry(std::string storePath);
  // A registry in memory: empty at first, seen by this object only and gone with it.
  explicit Registry(InMemory);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The store's file, or ":memory:" for a store in memory; for messages.
  std::string StorePath() const;

  // --- Keys -------------------------------------------------------------------------------------
  // Handles are numbered per Registry: a handle goes only to the Registry that opened it (one it
  // does not know answers 6). `subKey` is a path of names separated by "\" below `key`; an empty
  // path means `key` itself (a new handle to it). Each name is 1 to 255 characters; an empty name
  // inside the path (a leading, doubled or trailing "\") answers 87.

  // Opens an existing key. 2 when it does not exist; 6 when `key` is not an open key or is HKDD.
  Status OpenKey(HKey key, std::string_view subKey, Access access, HKey* result);

  // Opens a key, creating it and any missing keys on its path. `created` (optional) tells whether
  // the key was new.
  Status CreateKey(HKey key, std::string_view subKey, Access access, HKey* result,
                   bool* created = nullptr);

  // Releases a handle. Closing a predefined hive is allowed and does nothing. 6 for an unknown
  // one.
  Status CloseKey(HKey key);

  // Deletes the subkey `subKey` of `key` with its values. 5 when it has subkeys of its own; 2 when
  // it does not exist; 87 when `subKey` is empty (a key is never deleted through its own handle).
  // Needs no right on `key` beyond its being open.
  Status DeleteKey(HKey key, std::string_view subKey);

  // Deletes the subkey `subKey` of `key` with all its subkeys and values; 2 when it does not
  // exist, 87 when `subKey` is empty.
  Status DeleteTree(HKey key, std::string_view subKey);

  // Answers the name of subkey number `index` (from 0, in order of names, case ignored) as it was
  // created; 259 past the last one. Needs kEnumerateSubKeys.
  Status EnumKey(HKey key, std::uint32_t index, std::string* name);

  // --- Values -----------------------------------------------------------------------------------
  // The empty name is the key's default value.

  // Reads a value. `type` (optional) receives its type and `size` (optional) the size of its
  // data. When the data fit into `buffer` they are copied there and the call answers 0; when they
  // do not (an empty buffer included) nothing is copied and it answers 234, so a caller probes
  // the size with an empty buffer. 2 when the value does not exist. Needs kQueryValue.
  Status QueryValue(HKey key, std::string_view name, ValueType* type,
                    std::span<std::uint8_t> buffer, std::uint32_t* size);

  // Stores a value, replacing one of the same name (whose place in the enumeration it keeps).
  // Needs kSetValue.
  Status SetValue(HKey key, std::string_view name, ValueType type,
                  std::span<const std::uint8_t> data);

  // Deletes a value; 2 when it does not exist. Needs kSetValue.
  Status DeleteValue(HKey key, std::string_view name);

  // Answers name, type and data size of value number `index` (from 0, in the order the values
  // were first stored); 259 past the last one. Needs kQueryValue.
  Status EnumValue(HKey key, std::uint32_t index, std::string* name, ValueType* type,
                   std::uint32_t* size);

  // --- Convenience for C++ callers --------------------------------------------------------------

  // Reads a whole value of any size: probes its size, then reads it into `data`.
  Status QueryWholeValue(HKey key, std::string_view name, ValueType* type,
                         std::vector<std::uint8_t>* data);

  // Reads a REG_SZ value as text (without its terminating NUL). 2 when key or value is missing,
  // 87 when the value is not REG_SZ or REG_EXPAND_SZ or the key path has no root name.
  Status ReadString(std::string_view keyPath, std::string_view valueName, std::string* text);

  // Creates the key when missing and stores `text` as REG_SZ.
  Status WriteString(std::string_view keyPath, std::string_view valueName, std::string_view text);

  // Deletes the key at the path with everything below it; 2 when it does not exist.
  Status DeleteKeyPath(std::string_view keyPath);

  // A short description of a result code, as the registry words it ("The registry key or value
  // does not exist."); the store's failures name the store and say why it failed.
  std::string StatusMessage(Status status) const;

 private:
  // Why the store last failed to open, read or write.
  std::string StoreFailure() const;

  friend Registry& ProcessRegistry();
  // The registry in the SQLite file that `storePath()` names at each call; a handle keeps the
  // file it was opened on.
  explicit Registry(std::function<std::string()> storePath);

  std::unique_ptr<detail::RegistryState> state_;
};

// --- The process's registry ---------------------------------------------------------------------

// The store file the process's environment names now: $PELLUMAR_REGISTRY, else
// pellumar/registry.db in the user's data folder ($XDG_DATA_HOME when absolute, else
// ~/.local/share); empty when none is set, and the store then cannot be opened (kCantOpen).
std::string StorePath();

// The process's registry: the store file StorePath() names at each call (so a change of the
// environment moves it to another file), while a handle keeps the file it was opened on.
Registry& ProcessRegistry();

// The calls of Registry on ProcessRegistry(), each as the member of that name says.
Status OpenKey(HKey key, std::string_view subKey, Access access, HKey* result);
Status CreateKey(HKey key, std::string_view subKey, Access access, HKey* result,
                 bool* created = nullptr);
Status CloseKey(HKey key);
Status EnumKey(HKey key, std::uint32_t index, std::string* name);
Status QueryValue(HKey key, std::string_view name, ValueType* type, std::span<std::uint8_t> buffer,
                  std::uint32_t* size);
Status SetValue(HKey key, std::string_view name, ValueType type,
                std::span<const std::uint8_t> data);
Status DeleteValue(HKey key, std::string_view name);
Status EnumValue(HKey key, std::uint32_t index, std::string* name, ValueType* type,
                 std::uint32_t* size);
Status QueryWholeValue(HKey key, std::string_view name, ValueType* type,
                       std::vector<std::uint8_t>* data);
Status ReadString(std::string_view keyPath, std::string_view valueName, std::string* text);
Status WriteString(std::string_view keyPath, std::string_view valueName, std::string_view text);
Status DeleteKeyPath(std::string_view keyPath);
std::string StatusMessage(Status status);

}  // namespace platform::registry
