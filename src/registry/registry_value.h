#pragma once
// The value that modRegistry reads and writes: a text, a Boolean or a signed 32-bit integer, and
// the run-time's conversions between them.

#include <cstdint>
#include <string>
#include <variant>

namespace pellumar::modRegistry {

using RegistryValue = std::variant<std::string, bool, std::int32_t>;

// The value as text: Booleans as "True" or "False", integers in decimal.
std::string ToText(const RegistryValue& value);

// The value as a Boolean: integers are true unless 0; texts "True" and "False" (any case, blanks
// around them ignored) or a number. Error 13 (type mismatch) for any other text.
bool ToBoolean(const RegistryValue& value);

// The value as a signed 32-bit integer: Booleans as -1 and 0; texts holding a number (rounded half
// to even), "True" or "False". Error 13 for any other text, 6 (overflow) outside the 32-bit range.
std::int32_t ToLong(const RegistryValue& value);

}  // namespace pellumar::modRegistry
