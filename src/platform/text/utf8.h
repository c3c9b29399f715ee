#pragma once
// UTF-8, one character at a time: the one encoder and decoder behind every conversion.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// What stands for a character that cannot be read or written.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The UTF-8 bytes of one code point; a surrogate or a value past U+10FFFF gives those of U+FFFD.
struct Utf8Bytes {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;

  std::string_view View() const { return {bytes.data(), size}; }
};

constexpr Utf8Bytes EncodeUtf8(char32_t code_point) {
  if ((code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
    code_point = kReplacementCharacter;
  }
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (code_point < 0x80) return {{byte(code_point)}, 1};
  if (code_point < 0x800) {
    return {{byte(0xC0 | (code_point >> 6)), byte(0x80 | (code_point & 0x3F))}, 2};
  }
  if (code_point < 0x10000) {
    return {{byte(0xE0 | (code_point >> 12)), byte(0x80 | ((code_point >> 6) & 0x3F)),
             byte(0x80 | (code_point & 0x3F))},
            3};
  }
  return {{byte(0xF0 | (code_point >> 18)), byte(0x80 | ((code_point >> 12) & 0x3F)),
           byte(0x80 | ((code_point >> 6) & 0x3F)), byte(0x80 | (code_point & 0x3F))},
          4};
}

// Decodes the character at `at` and moves `at` past it. A malformed sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF) answers nullopt and
// moves one byte on, so that reading resumes at the next byte.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& at);

// The text with each byte of a malformed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view utf8);

}  // namespace platform::text
