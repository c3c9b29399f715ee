#pragma once
// Encoding: Base64 of RFC 4648 (its standard alphabet, "=" padding, no line breaks) over byte
// arrays, and the helpers that break Base64 text into lines and join it again. The class holds no
// state; one object serves any number of calls.

#include <cstdint>
#include <span>
#include <string_view>

#include "common/byte_array.h"

namespace pellumar {

class Encoding {
 public:
  // The Base64 characters of the bytes. Error 9 (subscript out of range) for no bytes.
  ByteArray EncodeB64(std::span<const std::uint8_t> FileIn) const;

  // The text's ANSI bytes, no terminator.
  ByteArray Str2ByteArray(std::string_view StringIn) const;

  // The bytes broken into lines of CharsPerLine bytes, each full line followed by CR LF. Errors:
  // 9 for no bytes, 11 (division by zero) for a CharsPerLine of 0, 5 (invalid call) below 0.
  ByteArray Span(std::int32_t CharsPerLine, std::span<const std::uint8_t> InArray) const;

  // The bytes a Base64 text encodes, decoded group of four by group of four; a group whose third
  // or fourth character is "=" is the last one decoded, and the output keeps its full size with
  // zero bytes after it. Errors: 9 for no characters or a length that is not a multiple of four;
  // 5 (invalid call) for a character outside the alphabet and "="; 6 (overflow) for a group that
  // begins with "=".
  ByteArray DecodeB64(std::span<const std::uint8_t> FileIn) const;

  // The bytes with every CR LF pair removed (a lone CR or LF stays).
  ByteArray Unspan(std::span<const std::uint8_t> ArrayIn) const;
};

}  // namespace pellumar
