#include "common/hex.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/text/runtime_error.h"

namespace pellumar::modHEX {
namespace {

using platform::text::RuntimeError;

constexpr char kDigits[] = "0123456789ABCDEF";

// The two digits of every byte value, 00 to FF.
constexpr std::array<char, 512> MakePairTable() {
  std::array<char, 512> pairs{};
  for (int v = 0; v < 256; ++v) {
    pairs[2 * v] = kDigits[v >> 4];
    pairs[2 * v + 1] = kDigits[v & 0xF];
  }
  return pairs;
}

// The value of each digit character; -1 for every other byte.
constexpr std::array<std::int8_t, 256> MakeValueTable() {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int d = 0; d < 16; ++d)
    values[static_cast<unsigned char>(kDigits[d])] = static_cast<std::int8_t>(d);
  return values;
}

constexpr std::array<char, 512> kPairs = MakePairTable();
constexpr std::array<std::int8_t, 256> kValues = MakeValueTable();

int DigitAt(std::string_view text, std::size_t position) {
  const int value =
      position < text.size() ? kValues[static_cast<unsigned char>(text[position])] : -1;
  if (value < 0) {
    throw RuntimeError(platform::text::kSubscriptOutOfRange,
                       "Invalid hexadecimal digit at position " + std::to_string(position + 1));
  }
  return value;
}

}  // namespace

std::string StrToHex(std::string_view Text, std::string_view Separator) {
  if (Text.empty()) return {};
  const std::size_t stride = Separator.size() + 2;
  std::string hex(Text.size() * stride - Separator.size(), '\0');
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const std::size_t at = i * stride;
    const std::size_t pair = 2 * static_cast<unsigned char>(Text[i]);
    hex[at] = kPairs[pair];
    hex[at + 1] = kPairs[pair + 1];
    if (i + 1 < Text.size()) Separator.copy(hex.data() + at + 2, Separator.size());
  }
  return hex;
}

std::string HexToStr(std::string_view Text, long SeparatorLength) {
  if (SeparatorLength < 0) throw RuntimeError(platform::text::kInvalidCall);
  const std::size_t stride = static_cast<std::size_t>(SeparatorLength) + 2;
  // Whole pairs; up to SeparatorLength + 1 characters after the last one are not a pair (with no
  // separator a last odd character is one, cut short). Two characters are always one pair.
  const std::size_t trailing = std::max<std::size_t>(stride - 2, 1);
  const std::size_t count = (Text.size() + trailing) / stride;
  std::string bytes(count, '\0');
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = k * stride;
    bytes[k] = static_cast<char>(DigitAt(Text, at) << 4 | DigitAt(Text, at + 1));
  }
  return bytes;
}

}  // namespace pellumar::modHEX
