#pragma once
// A slot table: one value per address slot, elements 0 to 3 (3 is never chosen). Indexing
// outside 0-3 is the caller's error and raises run-time error 9.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/runtime_error.h"

namespace pellumar {

// The address slots, which also number the address types.
enum AddressSlot : std::int16_t { kBusinessSlot = 0, kPersonalSlot = 1, kMyRecordSlot = 2 };

// The no-value mark: slot tables, result boxes and status records hold it where there is no value.
inline constexpr std::string_view kNoValue = "_";

// `value`, with the no-value mark read as no value (the empty text).
inline std::string_view WithoutNoValueMark(std::string_view value) {
  return value == kNoValue ? std::string_view{} : value;
}

// Raises run-time error 9 unless 0 <= slot <= 3; answers the slot as an index.
inline std::size_t CheckedSlot(int slot) {
  if (slot < 0 || slot > 3) {
    throw platform::text::RuntimeError(
        platform::text::kSubscriptOutOfRange,
        "Subscript out of range: address slot " + std::to_string(slot));
  }
  return static_cast<std::size_t>(slot);
}

template <typename T>
class SlotTable {
 public:
  T& operator[](int slot) { return values_[CheckedSlot(slot)]; }
  const T& operator[](int slot) const { return values_[CheckedSlot(slot)]; }

 private:
  std::array<T, 4> values_{};
};

using TextSlots = SlotTable<std::string>;

}  // namespace pellumar
