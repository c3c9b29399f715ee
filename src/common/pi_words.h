#pragma once
// The hexadecimal digits of pi's fractional part as 32-bit words, most significant digit first:
// the cipher's initial P-array (words 0 to 17) and S-box (words 18 to 1041) values.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pellumar {

inline constexpr std::size_t kPiWordCount = 18 + 1024;

extern const std::array<std::uint32_t, kPiWordCount> kPiFractionWords;

}  // namespace pellumar
