#include "platform/text/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

namespace platform::text {
namespace {

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

// The decimal digits of a whole number; none for zero.
std::string Digits(double whole) {
  if (whole == 0) return {};
  std::array<char, 320> digits;  // a double's largest whole value has 309 digits
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(whole),
                                 std::chars_format::fixed, 0)
                       .ptr;
  return std::string(digits.data(), end);
}

}  // namespace

std::string Format(std::string_view Expression, std::string_view FormatText) {
  const auto first_placeholder = std::find_if(FormatText.begin(), FormatText.end(), IsPlaceholder);
  if (first_placeholder == FormatText.end()) return std::string(Expression);
  const auto first_zero = std::find(first_placeholder, FormatText.end(), '0');
  double number = 0;
  try {
    number = std::round(CDbl(Expression));
  } catch (const RuntimeError&) {
    return std::string(Expression);
  }
  const std::string digits = Digits(number);

  // Built from the right: each placeholder takes the next digit from the right, or "0" from the
  // first "0" on; the first placeholder also takes every digit left over.
  std::string shown;
  auto unused = digits.rbegin();
  for (auto c = FormatText.rbegin(); c != FormatText.rend(); ++c) {
    if (!IsPlaceholder(*c)) {
      shown += *c;
      continue;
    }
    const auto place = c.base() - 1;
    if (unused != digits.rend()) {
      shown += *unused++;
    } else if (place >= first_zero) {
      shown += '0';
    }
    if (place == first_placeholder) shown.append(unused, digits.rend());
  }
  if (number < 0) shown += '-';
  std::reverse(shown.begin(), shown.end());
  return shown;
}

}  // namespace platform::text
