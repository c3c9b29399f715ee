#pragma once
// Big-endian word access to byte arrays, used to fetch and store the cipher's blocks.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pellumar::Module5 {

// Raises the run-time's error 9 (subscript out of range).
[[noreturn]] void RaiseWordOutOfRange();

// The word bytes[offset] * 2^24 + ... + bytes[offset + 3]; error 9 when any of the four bytes lies
// outside the array.
inline std::uint32_t GetWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) RaiseWordOutOfRange();
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

// Stores the word big-endian at bytes[offset] to bytes[offset + 3]; error 9 as GetWord.
inline void PutWord(std::uint32_t word, std::span<std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) RaiseWordOutOfRange();
  bytes[offset] = static_cast<std::uint8_t>(word >> 24);
  bytes[offset + 1] = static_cast<std::uint8_t>(word >> 16);
  bytes[offset + 2] = static_cast<std::uint8_t>(word >> 8);
  bytes[offset + 3] = static_cast<std::uint8_t>(word);
}

}  // namespace pellumar::Module5
