#pragma once
// What the targets share: the input as text, and the check that stops a run on a broken
// contract (a trap, so libFuzzer keeps the input that broke it).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace pellumar::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// True when `number` is one of `allowed`: a reader's run-time errors must be those its contract
// names.
inline bool OneOf(long number, std::initializer_list<long> allowed) {
  for (const long a : allowed) {
    if (a == number) return true;
  }
  return false;
}

}  // namespace pellumar::fuzz
