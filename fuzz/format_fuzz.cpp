// The run-time's Format with a user-defined numeric format, on any expression and format (the
// input up to its first line feed is the format, the rest the expression). It never raises; it
// answers the expression unchanged when the expression is no number or the format holds no
// placeholder, and otherwise shows every character of the format but its placeholders, in order,
// between digits, after a "-" for a negative number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/text/format.h"
#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

using pellumar::fuzz::Require;
namespace text = platform::text;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutDigitsOrPlaceholders(std::string_view shown) {
  std::string rest;
  for (const char c : shown) {
    if (!IsDigit(c) && c != '#') rest += c;
  }
  return rest;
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
  const bool has_placeholder = format.find_first_of("#0") != std::string_view::npos;
  if (!number || !has_placeholder) {
    Require(shown == expression);
    return 0;
  }
  std::string_view digits_and_literals = shown;
  if (*number < 0) {
    Require(digits_and_literals.starts_with('-'));
    digits_and_literals.remove_prefix(1);
  }
  Require(WithoutDigitsOrPlaceholders(digits_and_literals) == WithoutDigitsOrPlaceholders(format));
  return 0;
}
