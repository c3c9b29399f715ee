// The run-time's Format with a user-defined numeric format, on any expression and format (the
// input up to its first line feed is the format, the rest the expression). It never raises; it
// answers the expression unchanged when the expression is no number or the format holds no
// placeholder, and otherwise shows, after a "-" for a negative number, every character of the
// format in order: a placeholder as digits (the first one any number of them, every other one
// at most one), any other character as it stands. The placeholders' digits, joined, are those of
// the rounded number, after zeros of fill. A backslash makes the next character of the format
// one that shows as it stands, placeholders included, and a backslash at the end shows nothing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_checks.h"
#include "platform/text/format.h"
#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

using pellumar::fuzz::Require;
namespace text = platform::text;

namespace {

// One character of a format as it shows: a digit placeholder, or a character shown as it
// stands.
struct FormatPart {
  char c;
  bool placeholder;
};

// The format read by its rules: "#" and "0" are placeholders, but after a backslash, which
// makes the next character show as it stands (and shows nothing at the end).
std::vector<FormatPart> PartsOf(std::string_view format) {
  std::vector<FormatPart> parts;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\') {
      if (++i < format.size()) parts.push_back({format[i], false});
    } else {
      parts.push_back({format[i], format[i] == '#' || format[i] == '0'});
    }
  }
  return parts;
}

// Whether `shown` is `parts` shown with the placeholders' digits, joined, being `digits`: the
// first placeholder shows any number of them, every other one at most one. Followed part by part,
// keeping the numbers of digits shown so far that the parts before can have shown.
bool ShowsParts(std::string_view shown, const std::vector<FormatPart>& parts,
                std::string_view digits) {
  std::vector<char> used(digits.size() + 1, 0);  // used[d]: the parts so far showed d digits
  used[0] = 1;
  std::size_t literals = 0;  // the characters the literals so far show
  bool first_placeholder = true;
  for (const FormatPart& part : parts) {
    std::vector<char> next(used.size(), 0);
    const std::size_t most = part.placeholder && first_placeholder ? digits.size() : 1;
    for (std::size_t d = 0; d < used.size(); ++d) {
      if (!used[d]) continue;
      const std::size_t at = literals + d;  // where the part's characters start in `shown`
      if (!part.placeholder) {
        if (at < shown.size() && shown[at] == part.c) next[d] = 1;
        continue;
      }
      for (std::size_t k = 0; k <= most && d + k <= digits.size(); ++k) {
        if (k > 0 && (at + k > shown.size() || shown[at + k - 1] != digits[d + k - 1])) break;
        next[d + k] = 1;
      }
    }
    used = std::move(next);
    if (part.placeholder) {
      first_placeholder = false;
    } else {
      ++literals;
    }
  }
  return used.back() != 0 && literals + digits.size() == shown.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = pellumar::fuzz::AsText(data, size);
  const std::size_t line_end = std::min(input.find('\n'), input.size());
  const std::string_view format = input.substr(0, line_end);
  const std::string_view expression = input.substr(std::min(line_end + 1, input.size()));

  const std::string shown = text::Format(expression, format);
  std::optional<double> number;
  try {
    number = std::round(text::CDbl(expression));
  } catch (const text::RuntimeError&) {
  }
  const std::vector<FormatPart> parts = PartsOf(format);
  const bool has_placeholder =
      std::any_of(parts.begin(), parts.end(), [](const FormatPart& p) { return p.placeholder; });
  if (!number || !has_placeholder) {
    Require(shown == expression);
    return 0;
  }
  std::string_view digits_and_literals = shown;
  if (*number < 0) {
    Require(digits_and_literals.starts_with('-'));
    digits_and_literals.remove_prefix(1);
  }
  // The number's digits (none for zero), after as many zeros as the placeholders show besides.
  char whole[400];
  std::snprintf(whole, sizeof whole, "%.0f", std::fabs(*number));
  const std::string number_digits = *number == 0 ? "" : whole;
  const auto literals = static_cast<std::size_t>(std::count_if(
      parts.begin(), parts.end(), [](const FormatPart& p) { return !p.placeholder; }));
  Require(digits_and_literals.size() >= literals + number_digits.size());
  const std::size_t fill = digits_and_literals.size() - literals - number_digits.size();
  Require(ShowsParts(digits_and_literals, parts, std::string(fill, '0') + number_digits));
  return 0;
}
