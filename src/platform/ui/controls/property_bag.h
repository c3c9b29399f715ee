#pragma once
// The property bag a container keeps an owner-drawn control's persisted properties in: values
// by key, read with a default that applies when the key is missing, and written in order.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/font.h"

namespace platform::ui {

using PropertyValue = std::variant<bool, std::int32_t, std::string, draw::Font>;

class PropertyBag {
 public:
  // The value stored under `key`, or `default_value` when there is none; run-time error 13
  // when the stored value is of another type.
  template <typename T>
  T ReadProperty(std::string_view key, T default_value) const {
    const PropertyValue* stored = Find(key);
    if (stored == nullptr) return default_value;
    if (const T* value = std::get_if<T>(stored)) return *value;
    throw text::RuntimeError(text::kTypeMismatch,
                             "Type mismatch: property '" + std::string(key) + "'");
  }

  // Stores the value; a key written before keeps its place in the order.
  void WriteProperty(std::string_view key, PropertyValue value);

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // The keys in the order they were first written.
  std::vector<std::string> Keys() const;

 private:
  const PropertyValue* Find(std::string_view key) const;

  std::vector<std::pair<std::string, PropertyValue>> entries_;
};

}  // namespace platform::ui
