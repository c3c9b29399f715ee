/*
 * Converts bytes to and from Base64 text and breaks the text into CR LF lines or joins it again.
 * Encoding maps each 6-bit value to its character through kAlphabet. Decoding maps each character
 * back through kDecoding, a 256-entry table built at compile time, where "=" maps to 64 and any
 * byte outside the alphabet maps to kInvalid. Failures are raised as RuntimeError with the numbers
 * the header lists.
 */
#include "common/encoding.h"

#include <algorithm>
#include <array>

#include "platform/text/runtime_error.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;

// A character's position in this text is its 6-bit value.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kPad = 64;       // the value of "="
constexpr std::uint8_t kInvalid = 255;  // every character outside the alphabet and "="

// Every byte maps to kInvalid except the 64 alphabet characters, which map to their position, and
// "=", which maps to kPad.
constexpr std::array<std::uint8_t, 256> MakeDecodingTable() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kInvalid);
  // Cast to unsigned char so the table index stays in 0..255.
  for (std::uint8_t v = 0; v < 64; ++v) values[static_cast<unsigned char>(kAlphabet[v])] = v;
  values['='] = kPad;
  return values;
}

constexpr std::array<std::uint8_t, 256> kDecoding = MakeDecodingTable();

std::uint8_t Decode(std::uint8_t character) {
  const std::uint8_t value = kDecoding[character];
  if (value == kInvalid) {
    throw RuntimeError(platform::text::kInvalidCall, "Invalid character in Base64 text");
  }
  return value;
}

// Each caller shifts or masks first, so the value is always within 0..63.
std::uint8_t Encode(unsigned value) { return static_cast<std::uint8_t>(kAlphabet[value]); }

}  // namespace

ByteArray Encoding::EncodeB64(std::span<const std::uint8_t> FileIn) const {
  if (FileIn.empty()) throw RuntimeError(platform::text::kSubscriptOutOfRange);
  ByteArray out;
  // Four characters for each group of three bytes, counting a partial group: 5 bytes give (5 + 2)
  // / 3 * 4 = 8.
  out.reserve((FileIn.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Counting down the bytes left, rather than testing i + 3 against the size, keeps the unsigned
  // arithmetic from wrapping.
  for (; FileIn.size() - i >= 3; i += 3) {
    const unsigned b0 = FileIn[i], b1 = FileIn[i + 1], b2 = FileIn[i + 2];
    // The 24 bits split into four sixes: "foo" is 0x66 0x6F 0x6F, so 0x66 >> 2 = 25 'Z' and (0x66
    // & 3) << 4 | 0x6F >> 4 = 38 'm', giving "Zm9v".
    out.insert(out.end(), {Encode(b0 >> 2), Encode((b0 & 3) << 4 | b1 >> 4),
                           Encode((b1 & 15) << 2 | b2 >> 6), Encode(b2 & 63)});
  }
  // One byte left fills two characters and two "=" ("f" gives "Zg=="); two bytes left fill three
  // characters and one "=".
  if (FileIn.size() - i == 1) {
    const unsigned b0 = FileIn[i];
    out.insert(out.end(), {Encode(b0 >> 2), Encode((b0 & 3) << 4), '=', '='});
  } else if (FileIn.size() - i == 2) {
    const unsigned b0 = FileIn[i], b1 = FileIn[i + 1];
    out.insert(out.end(),
               {Encode(b0 >> 2), Encode((b0 & 3) << 4 | b1 >> 4), Encode((b1 & 15) << 2), '='});
  }
  return out;
}

ByteArray Encoding::Str2ByteArray(std::string_view StringIn) const {
  return ByteArray(StringIn.begin(), StringIn.end());
}

ByteArray Encoding::Span(std::int32_t CharsPerLine, std::span<const std::uint8_t> InArray) const {
  // Zero is checked before the sign and before the empty test, so Span(0, empty) reports division
  // by zero.
  if (CharsPerLine == 0) throw RuntimeError(platform::text::kDivisionByZero);
  if (CharsPerLine < 0) throw RuntimeError(platform::text::kInvalidCall);
  if (InArray.empty()) throw RuntimeError(platform::text::kSubscriptOutOfRange);
  const auto line = static_cast<std::size_t>(CharsPerLine);
  ByteArray out;
  // Two extra bytes for each full line.
  out.reserve(InArray.size() + 2 * (InArray.size() / line));
  for (std::size_t i = 0; i < InArray.size(); i += line) {
    const auto run = InArray.subspan(i, std::min(line, InArray.size() - i));
    out.insert(out.end(), run.begin(), run.end());
    // Only full lines get CR LF, so text of an exact multiple of the line length ends with CR LF
    // ("abcdefgh" at 4 gives "abcd\r\nefgh\r\n").
    if (run.size() == line) out.insert(out.end(), {'\r', '\n'});
  }
  return out;
}

ByteArray Encoding::DecodeB64(std::span<const std::uint8_t> FileIn) const {
  const std::size_t n = FileIn.size();
  if (n == 0 || n % 4 != 0) throw RuntimeError(platform::text::kSubscriptOutOfRange);
  // Padding is read from the last two characters only; n is at least 4 here, so n - 2 is in range.
  const std::size_t padding = FileIn[n - 1] != '=' ? 0 : FileIn[n - 2] != '=' ? 1 : 2;
  // Sized from trailing padding alone: "Zg==Zm9v" has n = 8 and no trailing "=", so 6 bytes;
  // padding met earlier stops the loop and leaves the rest as zeros.
  ByteArray out(3 * n / 4 - padding, 0);
  for (std::size_t i = 0, o = 0; i < n; i += 4, o += 3) {
    const unsigned d0 = Decode(FileIn[i]), d1 = Decode(FileIn[i + 1]);
    const unsigned d2 = Decode(FileIn[i + 2]), d3 = Decode(FileIn[i + 3]);
    // A "=" first in a group gives d0 = 64, so first is at least 256 and fails as an overflow; a
    // "=" second gives d1 = 64, whose bits here are 0.
    const unsigned first = d0 << 2 | (d1 >> 4 & 3);
    if (first > 255) throw RuntimeError(platform::text::kOverflow);
    out[o] = static_cast<std::uint8_t>(first);
    // A "=" third or fourth ends the whole loop, not only this group.
    if (d2 == kPad) break;
    out[o + 1] = static_cast<std::uint8_t>((d1 & 15) << 4 | (d2 >> 2 & 15));
    if (d3 == kPad) break;
    out[o + 2] = static_cast<std::uint8_t>((d2 & 3) << 6 | d3);
  }
  return out;
}

ByteArray Encoding::Unspan(std::span<const std::uint8_t> ArrayIn) const {
  ByteArray out;
  out.reserve(ArrayIn.size());
  for (std::size_t i = 0; i < ArrayIn.size(); ++i) {
    // Only a CR followed by LF is dropped, both bytes together; in "\r\r\n" the first CR stays.
    if (ArrayIn[i] == '\r' && i + 1 < ArrayIn.size() && ArrayIn[i + 1] == '\n') {
      ++i;
    } else {
      out.push_back(ArrayIn[i]);
    }
  }
  return out;
}

}  // namespace pellumar
