// The convenience layer of the registry: key paths with a root name, and result-code messages.

#include <array>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/strings.h"

namespace platform::registry {
namespace {

// Links the short and long spelling of a root to its predefined handle, so either form is accepted
// in a key path.
struct RootName {
  std::string_view short_name;
  std::string_view long_name;
  HKey key;
};

constexpr std::array<RootName, 6> kRootNames{{
    {"HKCR", "HKEY_CLASSES_ROOT", kClassesRoot},
    {"HKCU", "HKEY_CURRENT_USER", kCurrentUser},
    {"HKLM", "HKEY_LOCAL_MACHINE", kLocalMachine},
    {"HKU", "HKEY_USERS", kUsers},
    {"HKCC", "HKEY_CURRENT_CONFIG", kCurrentConfig},
    {"HKDD", "HKEY_DYN_DATA", kDynData},
}};

// Closes a handle when it goes out of scope.
class KeyCloser {
 public:
  // CloseKey's status is ignored; the destructor only makes every return after a successful open
  // close the key.
  KeyCloser(Registry& registry, HKey key) : registry_(registry), key_(key) {}
  ~KeyCloser() { registry_.CloseKey(key_); }
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;

 private:
  Registry& registry_;
  HKey key_;
};

}  // namespace

// The root is the text before the first backslash, upper-cased and compared with both spellings.
// For example, "hkcu\Software\X" gives kCurrentUser and "Software\X", and "HKLM" alone gives an
// empty sub key. An unknown root answers kInvalidParameter and leaves both outputs untouched.
Status ParseKeyPath(std::string_view keyPath, HKey* root, std::string_view* subKey) {
  const auto cut = keyPath.find('\\');
  const std::string upper = text::UCase(keyPath.substr(0, cut));
  for (const auto& root_name : kRootNames) {
    if (upper == root_name.short_name || upper == root_name.long_name) {
      *root = root_name.key;
      *subKey = cut == std::string_view::npos ? std::string_view() : keyPath.substr(cut + 1);
      return kSuccess;
    }
  }
  return kInvalidParameter;
}

Status Registry::QueryWholeValue(HKey key, std::string_view name, ValueType* type,
                                 std::vector<std::uint8_t>* data) {
  std::uint32_t size = 0;
  // An empty span probes the size. A 10-byte value answers kMoreData with size 10, then the
  // resized buffer reads it. An empty value succeeds at once with size 0.
  Status status = QueryValue(key, name, type, {}, &size);
  // The value may grow between the probe and the read; probe again then.
  while (status == kMoreData) {
    data->resize(size);
    status = QueryValue(key, name, type, *data, &size);
  }
  // On failure the data is emptied. On success it is cut to the size read, in case the value
  // shrank between the probe and the read.
  data->resize(status == kSuccess ? size : 0);
  return status;
}

Status Registry::ReadString(std::string_view keyPath, std::string_view valueName,
                            std::string* text) {
  HKey root;
  std::string_view sub_key;
  if (const Status status = ParseKeyPath(keyPath, &root, &sub_key); status != kSuccess) {
    return status;
  }
  HKey key;
  if (const Status status = OpenKey(root, sub_key, kQueryValue, &key); status != kSuccess) {
    return status;
  }
  KeyCloser closer(*this, key);
  ValueType type;
  std::vector<std::uint8_t> data;
  if (const Status status = QueryWholeValue(key, valueName, &type, &data); status != kSuccess) {
    return status;
  }
  // Only the two string types convert to text; any other type answers kInvalidParameter even
  // though it was read.
  if (type != ValueType::kSz && type != ValueType::kExpandSz) return kInvalidParameter;
  // Drops the one terminating NUL that WriteString stores. A value without one keeps all its
  // bytes.
  if (!data.empty() && data.back() == 0) data.pop_back();
  text->assign(data.begin(), data.end());
  return kSuccess;
}

Status Registry::WriteString(std::string_view keyPath, std::string_view valueName,
                             std::string_view text) {
  HKey root;
  std::string_view sub_key;
  if (const Status status = ParseKeyPath(keyPath, &root, &sub_key); status != kSuccess) {
    return status;
  }
  HKey key;
  // CreateKey adds any missing keys along the path, so writing to a new path works.
  if (const Status status = CreateKey(root, sub_key, kSetValue, &key); status != kSuccess) {
    return status;
  }
  KeyCloser closer(*this, key);
  std::vector<std::uint8_t> data(text.begin(), text.end());
  // Stored with a terminating NUL, which ReadString removes again.
  data.push_back(0);
  return SetValue(key, valueName, ValueType::kSz, data);
}

Status Registry::DeleteKeyPath(std::string_view keyPath) {
  HKey root;
  std::string_view sub_key;
  if (const Status status = ParseKeyPath(keyPath, &root, &sub_key); status != kSuccess) {
    return status;
  }
  // A bare root gives an empty sub key, and Delete refuses empty paths, so a whole hive cannot be
  // removed this way.
  return DeleteTree(root, sub_key);
}

std::string Registry::StatusMessage(Status status) const {
  const std::string path = StorePath();
  // With no known path the message leaves the location out. Only the two store failures below
  // append StoreFailure's reason.
  const std::string store = path.empty() ? "The registry store" : "The registry store " + path;
  switch (status) {
    case kSuccess: return "The operation completed successfully.";
    case kFileNotFound: return "The registry key or value does not exist.";
    case kAccessDenied: return "Access is denied.";
    case kInvalidHandle: return "The handle is invalid.";
    case kInvalidParameter: return "The parameter is incorrect.";
    case kMoreData: return "More data is available.";
    case kNoMoreItems: return "No more data is available.";
    case kCantOpen: return store + " could not be opened: " + StoreFailure() + ".";
    case kIoFailed: return store + " failed to read or write: " + StoreFailure() + ".";
    case kKeyDeleted: return "The registry key has been deleted.";
    // Codes not listed above are shown by number.
    default: return "Registry error " + std::to_string(status) + ".";
  }
}

}  // namespace platform::registry
