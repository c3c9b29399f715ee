#include "platform/text/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

namespace platform::text {
namespace {

// One character of a format as it shows: a digit placeholder or a character shown as it stands.
struct FormatChar {
  char c;
  bool placeholder;
};

// The format's characters; a backslash shows the next character as it stands (a backslash at
// the end shows nothing).
std::vector<FormatChar> ParseFormat(std::string_view format) {
  std::vector<FormatChar> chars;
  chars.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '\\') {
      chars.push_back({format[i], format[i] == '#' || format[i] == '0'});
    } else if (++i < format.size()) {
      chars.push_back({format[i], false});
    }
  }
  return chars;
}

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
  const std::vector<FormatChar> format = ParseFormat(FormatText);
  const auto first_placeholder =
      std::find_if(format.begin(), format.end(), [](FormatChar f) { return f.placeholder; });
  if (first_placeholder == format.end()) return std::string(Expression);
  const auto first_zero = std::find_if(first_placeholder, format.end(),
                                       [](FormatChar f) { return f.placeholder && f.c == '0'; });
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
  for (auto f = format.rbegin(); f != format.rend(); ++f) {
    if (!f->placeholder) {
      shown += f->c;
      continue;
    }
    const auto place = f.base() - 1;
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
