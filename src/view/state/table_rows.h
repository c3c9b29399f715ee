#pragma once
// What the control's tables of boxes share: each row names its box, and stands at the position
// of that box's enumerator.

#include <array>
#include <cstddef>

namespace pellumar {

// Whether every row of `rows` stands at the position its `box` enumerator gives.
template <typename Row, std::size_t N>
constexpr bool RowsStandAtTheirBoxes(const std::array<Row, N>& rows) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].box) != i) return false;
  }
  return true;
}

}  // namespace pellumar
