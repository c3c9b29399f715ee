#pragma once
// modRegistry: reads, writes and enumerates registry values and deletes registry keys; reading,
// writing and enumerating values also work on INI files through the same arguments. Every
// operation acts on the registry and the file system it is given (Storage).
//
// `root` is a root name ("HKCU", "HKLM", "HKU", "HKDD", "HKCC", "HKCR", in any case) or the path
// of an existing INI file (an ANSI text like every argument, converted for the file system);
// `subKey` the key path under the hive (for an INI file, the section); `valueName` the value
// (entry) name; `valueType` one letter, any case: "S" text (REG_SZ), "B" a Boolean (REG_BINARY
// of 2 bytes, true as FF FF), "D" a signed 32-bit integer (REG_DWORD).
//
// Every operation but ParseRootKey answers 0 on success, 99 when nothing could be opened (root is
// neither a root name nor an existing file, or an INI write of a type other than "S"), and
// otherwise the registry's code (2 key or value missing, 5 access denied, 6 not a registry key,
// 87 bad argument, 234 value larger than its type allows). INI reads answer 0 whatever the
// profile function did; an INI write answers 5 when the file could not be written and 87 when
// the file cannot hold the text. No operation
// raises.
//
// Lists of EnumKeys and EnumValues are appended to `list`: each item followed by one NUL, and one
// more NUL after the last item when the enumeration ran to its end (a list that is then a single
// NUL gets a second one).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/registry/registry.h"
#include "registry/registry_value.h"

namespace pellumar::modRegistry {

inline constexpr std::int32_t kNothingOpened = 99;
inline constexpr std::int32_t kIniFile = 1;

// Where the operations act: the registry for a root name, the file system for an INI path.
struct Storage {
  platform::registry::Registry& registry;
  platform::files::FileSystem& files;
};

// The hive handle a root name selects, 1 when `root` names an existing ordinary file of `files`
// (an INI file; hidden files and folders do not count), 0 otherwise.
std::int32_t ParseRootKey(const platform::files::FileSystem& files, std::string_view root);

// Reads one value into `result`, which takes `defaultValue` first so that every failure leaves
// the default there. Registry: "S" answers the text (one trailing NUL dropped when present), "B"
// a Boolean from at most 2 bytes, "D" an integer from at most 4 bytes (longer data answer 234);
// another letter reads nothing. INI: "S" answers the entry's text (at most 254 characters, the
// default as text when missing); another letter answers the entry as an integer, 0 when missing.
std::int32_t ReadKeyValue(const Storage& storage, std::string_view root, std::string_view subKey,
                          std::string_view valueName, std::string_view valueType,
                          const RegistryValue& defaultValue, RegistryValue& result);

// Writes one value, creating the key when missing (also for a type letter it does not know, which
// stores nothing). A value that cannot be converted to the type ("D" with "abc") stores nothing
// and answers 87. INI: "S" only; another letter writes nothing and answers 99, a file that could
// not be written answers 5, and a text the file cannot hold on the entry's line (a line break in
// any text, "]" in the section, "=" in the name; see WritePrivateProfileString) answers 87.
std::int32_t WriteKeyValue(const Storage& storage, std::string_view root, std::string_view subKey,
                           std::string_view valueName, std::string_view valueType,
                           const RegistryValue& value);

// Appends the names of the key's subkeys (leading blanks removed). A failed open answers its code
// and leaves `list` as it was; an INI path answers 6.
std::int32_t EnumKeys(const Storage& storage, std::string_view root, std::string_view subKey,
                      std::string& list);

// Registry: appends the key's values as "name=text" (REG_SZ) or "name=number" (REG_DWORD, and
// REG_BINARY of at most 2 bytes, read as a little-endian signed number); other values are skipped.
// A value whose data cannot be read ends the list there, without the closing NUL, and answers the
// read's code. INI: `list` becomes the section's entry lines, each followed by a NUL, without a
// closing NUL (at most 8190 characters).
std::int32_t EnumValues(const Storage& storage, std::string_view root, std::string_view subKey,
                        std::string& list);

// Deletes the subkey `keyName` (which must have no subkeys of its own: 5) of the key `subKey`.
// Answers 0 also when either does not exist; 87 when `keyName` is empty; an INI path answers 6.
std::int32_t DeleteKey(const Storage& storage, std::string_view root, std::string_view subKey,
                       std::string_view keyName);

}  // namespace pellumar::modRegistry
