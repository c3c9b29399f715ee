#include "platform/ui/controls/property_bag.h"

#include <algorithm>

namespace platform::ui {

// Holds values in a vector of key and value pairs searched in a straight line, which keeps the
// first-write order that Keys returns.
const PropertyValue* PropertyBag::Find(std::string_view key) const {
  const auto at = std::find_if(entries_.begin(), entries_.end(),
                               [key](const auto& entry) { return entry.first == key; });
  // The pointer points into entries_ and is good only until a write adds an entry, which can move
  // the vector's storage.
  return at == entries_.end() ? nullptr : &at->second;
}

void PropertyBag::WriteProperty(std::string_view key, PropertyValue value) {
  const auto at = std::find_if(entries_.begin(), entries_.end(),
                               [key](const auto& entry) { return entry.first == key; });
  if (at != entries_.end()) {
    // A rewrite replaces the value in place, even with another type, and keeps the key's position.
    at->second = std::move(value);
    return;
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

std::vector<std::string> PropertyBag::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  // The keys are copied, so the list stays valid after later writes.
  for (const auto& entry : entries_) keys.push_back(entry.first);
  return keys;
}

}  // namespace platform::ui
