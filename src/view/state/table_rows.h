#pragma once
// What the control's tables of boxes share: each row names its box, and stands at the position
// of that box's enumerator; a column that names one thing per box names it once.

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

// Whether every row of `rows` has a `key` of its own: set (not empty, not null) and no other
// row's.
template <typename Row, std::size_t N, typename Key>
constexpr bool EveryRowOwns(const std::array<Row, N>& rows, Key Row::*key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].*key == Key{}) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (rows[i].*key == rows[j].*key) return false;
    }
  }
  return true;
}

}  // namespace pellumar
