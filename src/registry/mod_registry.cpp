/*
 * Each public operation runs inside Frame, which turns `root` into a hive handle, the INI marker 1
 * or 0 through ParseRootKey and then calls either a registry lambda or an INI lambda. The registry
 * lambdas open their key through OperationKey, which closes it on any early return. They store the
 * code of each open, query, set, delete and close in `pending`, so an exception caught by Frame
 * answers the last code stored. Encode shapes values for writing, while LittleEndian and CloseList
 * shape what reads and enumerations hand back.
 */
#include "registry/mod_registry.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/registry/ini_profile.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace pellumar::modRegistry {
namespace {

namespace reg = platform::registry;
using platform::text::UCase;

// Pairs an upper-case root name with its hive; ParseRootKey compares the upper-cased `root`
// against `name`.
struct RootName {
  std::string_view name;
  reg::HKey hive;
};

// In the order they are tested.
constexpr std::array<RootName, 6> kRootNames{{
    {"HKCU", reg::kCurrentUser},
    {"HKLM", reg::kLocalMachine},
    {"HKU", reg::kUsers},
    {"HKDD", reg::kDynData},
    {"HKCC", reg::kCurrentConfig},
    {"HKCR", reg::kClassesRoot},
}};

// Buffer sizes of the profile calls.
constexpr std::size_t kProfileStringBuffer = 255;
constexpr std::size_t kProfileSectionBuffer = 8192;

// The native file name of an INI path, which is a text of the system (ANSI).
std::string IniFileName(std::string_view root) { return platform::text::AnsiToUtf8(root); }

// Only the last path component is checked for a leading dot, so "cfg/.x.ini" is refused even when
// it exists.
bool IsOrdinaryFile(const platform::files::FileSystem& files, const std::string& file) {
  return files.FileExists(file) &&
         !std::filesystem::path(file).filename().string().starts_with('.');
}

// Lets QueryValue write straight into the string's characters; the span is only good while `data`
// keeps its size.
std::span<std::uint8_t> AsBytes(std::string& data) {
  return {reinterpret_cast<std::uint8_t*>(data.data()), data.size()};
}

// bytes[0] is the lowest byte: {01 00 00 80} gives 0x80000001, which is -2147483647, and a 2-byte
// FF FF in a zeroed holder gives 65535.
std::int32_t LittleEndian(const std::array<std::uint8_t, 4>& bytes) {
  return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                   std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

// Ends an enumerated list that ran to its end.
void CloseList(std::string& list) {
  // The first NUL ends the list; when `list` was empty before, that NUL alone would look like an
  // item, so a second one follows and the list reads as two NULs.
  list.push_back('\0');
  if (list.size() == 1) list.push_back('\0');
}

// The key an operation opens; closed when the operation leaves early, or by Close(), whose code
// is the answer of an operation that ran to its end.
class OperationKey {
 public:
  explicit OperationKey(reg::Registry& registry) : registry_(registry) {}
  // Closes only a key whose last Open or Create succeeded and that Close() has not already closed.
  ~OperationKey() {
    if (open_) registry_.CloseKey(key_);
  }
  OperationKey(const OperationKey&) = delete;
  OperationKey& operator=(const OperationKey&) = delete;

  // `open_` follows the status, so after a failed open the destructor leaves `key_` alone.
  reg::Status Open(reg::HKey hive, std::string_view subKey, reg::Access access) {
    const reg::Status status = registry_.OpenKey(hive, subKey, access, &key_);
    open_ = status == reg::kSuccess;
    return status;
  }
  reg::Status Create(reg::HKey hive, std::string_view subKey, reg::Access access) {
    const reg::Status status = registry_.CreateKey(hive, subKey, access, &key_);
    open_ = status == reg::kSuccess;
    return status;
  }
  // `open_` is cleared first, so a failing close is not tried again by the destructor.
  reg::Status Close() {
    open_ = false;
    return registry_.CloseKey(key_);
  }
  reg::HKey get() const { return key_; }

 private:
  reg::Registry& registry_;
  reg::HKey key_{};
  bool open_ = false;
};

// The frame every operation runs in: 99 unless `root` opens something; an INI file goes to `ini`
// (where the operation has an INI form), a hive to `registry`, which keeps `pending` at the code
// of its last registry call. Whatever is raised ends the operation with the pending code.
template <typename RegistryWork, typename IniWork = std::nullptr_t>
std::int32_t Frame(const Storage& storage, std::string_view root, RegistryWork&& registry,
                   IniWork&& ini = nullptr) {
  // Starts at 99, so an exception before any registry call, for instance inside ParseRootKey,
  // answers 99.
  std::int32_t pending = kNothingOpened;
  try {
    const std::int32_t kind = ParseRootKey(storage.files, root);
    if (kind == 0) return pending;
    // Compiled only when an INI lambda is passed; otherwise kind 1 falls through to the registry
    // lambda.
    if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<IniWork>>) {
      if (kind == kIniFile) return ini();
    }
    // Without an INI form, an INI path reaches the registry as handle 1, which opens nothing.
    return registry(reg::HKey(static_cast<std::uint32_t>(kind)), pending);
  } catch (...) {
    // No exception leaves an operation; the lambda wrote `pending` by reference, so this answers
    // the last code it stored.
    return pending;
  }
}

// The type letter upper-cased, or 0 for a text that is not one letter.
char TypeLetter(std::string_view valueType) {
  // "d" gives 'D'; "", "SZ" or "DW" give '\0', which no branch accepts as a type.
  return valueType.size() == 1 ? UCase(valueType).front() : '\0';
}

struct EncodedValue {
  reg::ValueType type;
  std::vector<std::uint8_t> data;
};

// The value as the type letter stores it; nullopt for an unknown letter. Raises the run-time's
// error when the value does not convert.
std::optional<EncodedValue> Encode(char type, const RegistryValue& value) {
  // The text is stored with one terminating zero byte: "ab" becomes {'a', 'b', 0}.
  if (type == 'S') {
    const std::string text = ToText(value);
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return EncodedValue{reg::ValueType::kSz, std::move(data)};
  }
  if (type == 'B') {
    // Both bytes match: FF FF for true and 00 00 for false.
    const std::uint8_t byte = ToBoolean(value) ? 0xFF : 0x00;
    return EncodedValue{reg::ValueType::kBinary, {byte, byte}};
  }
  if (type == 'D') {
    // Low byte first: -2 becomes 0xFFFFFFFE, stored as {FE FF FF FF}.
    const auto number = static_cast<std::uint32_t>(ToLong(value));
    return EncodedValue{reg::ValueType::kDword,
                        {std::uint8_t(number), std::uint8_t(number >> 8),
                         std::uint8_t(number >> 16), std::uint8_t(number >> 24)}};
  }
  return std::nullopt;
}

}  // namespace

// Root names are tried before the file system, so an existing file called "hkcu" still selects the
// current-user hive.
std::int32_t ParseRootKey(const platform::files::FileSystem& files, std::string_view root) {
  const std::string upper = UCase(root);
  for (const auto& root_name : kRootNames) {
    if (upper == root_name.name) return static_cast<std::int32_t>(root_name.hive);
  }
  return IsOrdinaryFile(files, IniFileName(root)) ? kIniFile : 0;
}

std::int32_t ReadKeyValue(const Storage& storage, std::string_view root, std::string_view subKey,
                          std::string_view valueName, std::string_view valueType,
                          const RegistryValue& defaultValue, RegistryValue& result) {
  // Assigning the default can raise; that is caught here so the operation still answers 99 rather
  // than raising.
  try {
    result = defaultValue;
  } catch (...) {
    return kNothingOpened;
  }
  const char type = TypeLetter(valueType);
  return Frame(
      storage, root,
      [&](reg::HKey hive, std::int32_t& pending) {
        OperationKey key(storage.registry);
        if ((pending = key.Open(hive, subKey, reg::kQueryValue)) != reg::kSuccess) return pending;
        if (type == 'S') {
          std::uint32_t size = 0;
          // This first query has no buffer and only asks for the size. kMoreData means data exists
          // and `size` now holds its byte count, while a success here leaves `result` at the
          // default.
          pending = storage.registry.QueryValue(key.get(), valueName, nullptr, {}, &size);
          if (pending == reg::kMoreData) {
            std::string data(size, '\0');
            pending =
                storage.registry.QueryValue(key.get(), valueName, nullptr, AsBytes(data), &size);
            if (pending != reg::kSuccess) return pending;
            // Only one NUL is dropped: "ab\0" becomes "ab", and "ab\0\0" becomes "ab\0".
            if (!data.empty() && data.back() == '\0') data.pop_back();
            result = std::move(data);
          } else if (pending != reg::kSuccess) {
            return pending;
          }
        } else if (type == 'B' || type == 'D') {
          std::array<std::uint8_t, 4> holder{};
          // The span limits how much is read, and the zeroed holder makes shorter data read
          // zero-extended: a 1-byte 05 reads as 5.
          const std::size_t room = type == 'B' ? 2 : 4;
          pending = storage.registry.QueryValue(key.get(), valueName, nullptr,
                                                std::span(holder.data(), room), nullptr);
          if (pending != reg::kSuccess) return pending;
          if (type == 'B') {
            // Either byte set makes the value true, so 00 01 reads as true.
            result = holder[0] != 0 || holder[1] != 0;
          } else {
            result = LittleEndian(holder);
          }
        }
        return pending = key.Close();
      },
      [&] {
        const std::string file = IniFileName(root);
        if (type == 'S') {
          // The default is passed as text; every other letter, unknown ones included, reads an
          // integer with 0 as its fallback.
          result = platform::registry::GetPrivateProfileString(
              storage.files, subKey, valueName, ToText(defaultValue), kProfileStringBuffer, file);
        } else {
          result =
              platform::registry::GetPrivateProfileInt(storage.files, subKey, valueName, 0, file);
        }
        // The INI path answers 0 whatever the profile call found.
        return reg::kSuccess;
      });
}

std::int32_t WriteKeyValue(const Storage& storage, std::string_view root, std::string_view subKey,
                           std::string_view valueName, std::string_view valueType,
                           const RegistryValue& value) {
  const char type = TypeLetter(valueType);
  return Frame(
      storage, root,
      [&](reg::HKey hive, std::int32_t& pending) {
        OperationKey key(storage.registry);
        // The key is created before the value is encoded, so an unknown letter or a failed
        // conversion still leaves the key in place.
        pending = key.Create(hive, subKey, reg::kCreateSubKey | reg::kSetValue);
        if (pending != reg::kSuccess) return pending;
        std::optional<EncodedValue> encoded;
        try {
          encoded = Encode(type, value);
        } catch (const platform::text::RuntimeError&) {
          // Only the run-time's conversion error maps to 87; the key is still closed by
          // OperationKey on return.
          return pending = reg::kInvalidParameter;
        }
        // An unknown letter sets nothing and answers the close's code.
        if (encoded) {
          pending = storage.registry.SetValue(key.get(), valueName, encoded->type, encoded->data);
          if (pending != reg::kSuccess) return pending;
        }
        return pending = key.Close();
      },
      [&] {
        // INI files take text only; any other letter opens nothing and answers 99.
        if (type != 'S') return kNothingOpened;
        using platform::registry::ProfileWrite;
        switch (platform::registry::WritePrivateProfileString(storage.files, subKey, valueName,
                                                              ToText(value), IniFileName(root))) {
          case ProfileWrite::kWritten: return reg::kSuccess;
          case ProfileWrite::kRefused: return reg::kInvalidParameter;
          case ProfileWrite::kNotWritten: break;
        }
        // kNotWritten reaches here, as would any value outside the three cases, and answers 5.
        return reg::kAccessDenied;
      });
}

std::int32_t EnumKeys(const Storage& storage, std::string_view root, std::string_view subKey,
                      std::string& list) {
  return Frame(storage, root, [&](reg::HKey hive, std::int32_t& pending) {
    OperationKey key(storage.registry);
    pending = key.Open(hive, subKey, reg::kEnumerateSubKeys);
    if (pending != reg::kSuccess) return pending;
    std::string name;
    // Indexes run from 0 until EnumKey reports anything but success; that code is not kept, so the
    // list is closed and the answer is the close's.
    for (std::uint32_t i = 0; storage.registry.EnumKey(key.get(), i, &name) == reg::kSuccess; ++i) {
      list.append(platform::text::LTrim(name)).push_back('\0');
    }
    CloseList(list);
    return pending = key.Close();
  });
}

std::int32_t EnumValues(const Storage& storage, std::string_view root, std::string_view subKey,
                        std::string& list) {
  return Frame(
      storage, root,
      [&](reg::HKey hive, std::int32_t& pending) {
        OperationKey key(storage.registry);
        if ((pending = key.Open(hive, subKey, reg::kQueryValue)) != reg::kSuccess) return pending;
        std::string name;
        reg::ValueType type;
        std::uint32_t size = 0;
        for (std::uint32_t i = 0;
             storage.registry.EnumValue(key.get(), i, &name, &type, &size) == reg::kSuccess; ++i) {
          // EnumValue sets `size` to the value's data size, which sizes the buffer for the read
          // below.
          if (type == reg::ValueType::kSz) {
            std::string data(size, '\0');
            pending = storage.registry.QueryValue(key.get(), name, nullptr, AsBytes(data), &size);
            // Returning here skips CloseList, so the partial list has no closing NUL.
            if (pending != reg::kSuccess) return pending;
            list.append(name).append("=").append(data);
            // The item carries the text's own NUL; a text stored without one still ends its item.
            if (data.empty() || data.back() != '\0') list.push_back('\0');
          } else if (type == reg::ValueType::kDword ||
                     (type == reg::ValueType::kBinary && size <= 2)) {
            std::array<std::uint8_t, 4> holder{};
            pending = storage.registry.QueryValue(key.get(), name, nullptr, holder, nullptr);
            if (pending != reg::kSuccess) return pending;
            list.append(name).append("=").append(std::to_string(LittleEndian(holder)));
            list.push_back('\0');
          }
        }
        CloseList(list);
        return pending = key.Close();
      },
      [&] {
        // The INI form replaces `list` rather than appending to it.
        list = platform::registry::GetPrivateProfileSection(
            storage.files, subKey, kProfileSectionBuffer, IniFileName(root));
        return reg::kSuccess;
      });
}

std::int32_t DeleteKey(const Storage& storage, std::string_view root, std::string_view subKey,
                       std::string_view keyName) {
  return Frame(storage, root, [&](reg::HKey hive, std::int32_t& pending) {
    OperationKey key(storage.registry);
    pending = key.Open(hive, subKey, reg::kCreateSubKey);
    // A missing parent key counts as success, since there is nothing to delete.
    if (pending == reg::kFileNotFound) return pending = reg::kSuccess;
    if (pending != reg::kSuccess) return pending;
    pending = storage.registry.DeleteKey(key.get(), keyName);
    // A missing `keyName` counts as success too, so deleting twice answers 0 both times.
    if (pending == reg::kFileNotFound) pending = reg::kSuccess;
    if (pending != reg::kSuccess) return pending;
    return pending = key.Close();
  });
}

}  // namespace pellumar::modRegistry
