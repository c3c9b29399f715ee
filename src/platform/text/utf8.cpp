/*
 * Reads UTF-8 one code point at a time, and repairs text by copying well-formed sequences byte for
 * byte and writing one U+FFFD for each byte where no valid sequence starts.
 */
#include "platform/text/utf8.h"

namespace platform::text {

std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& at) {
  // Expects at < utf8.size(); the loop in ValidUtf8 keeps to this.
  const auto lead = static_cast<unsigned char>(utf8[at]);
  std::size_t length = 0;
  char32_t code_point = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code_point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code_point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code_point = lead & 0x07;
  }
  // A continuation byte, or a byte of 0xF8 or above, used as a lead leaves length at 0, which
  // fails here.
  bool valid = length != 0 && at + length <= utf8.size();
  for (std::size_t k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    valid = (next & 0xC0) == 0x80;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  // Indexed by length, this is the smallest value each length may carry. For example, C0 80
  // decodes to 0, which is below 0x80, so it is rejected as overlong.
  constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!valid || code_point < kMinimum[length] || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    ++at;
    return std::nullopt;
  }
  at += length;
  return code_point;
}

std::string ValidUtf8(std::string_view utf8) {
  std::string valid;
  valid.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t from = at;
    if (DecodeUtf8(utf8, at)) {
      valid.append(utf8, from, at - from);
    } else {
      valid.append(EncodeUtf8(kReplacementCharacter).View());
    }
  }
  return valid;
}

}  // namespace platform::text
