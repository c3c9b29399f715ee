// The run-time's number conversions on any text. Val raises only overflow and answers a finite
// number; CDbl, CInt and CLng of a text raise only type mismatch or overflow; CLng of a text is
// CLng of its CDbl, and so is CInt but for "&H"/"&O" numbers (16-bit there).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

using pellumar::fuzz::OneOf;
using pellumar::fuzz::Require;
namespace text = platform::text;

namespace {

// The value `convert` answers, or nullopt when it raises one of the errors a text conversion
// may raise.
template <class Convert>
auto Converted(Convert convert) -> std::optional<decltype(convert())> {
  try {
    return convert();
  } catch (const text::RuntimeError& error) {
    Require(OneOf(error.Number(), {text::kTypeMismatch, text::kOverflow}));
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = pellumar::fuzz::AsText(data, size);

  try {
    Require(std::isfinite(text::Val(input)));
  } catch (const text::RuntimeError& error) {
    Require(error.Number() == text::kOverflow);
  }

  const auto number = Converted([input] { return text::CDbl(input); });
  const auto integer = Converted([input] { return text::CInt(input); });
  const auto long_integer = Converted([input] { return text::CLng(input); });
  if (!number) {
    Require(!integer && !long_integer);
    return 0;
  }
  Require(std::isfinite(*number));
  if (input.find('&') == std::string_view::npos) {
    Require(integer == Converted([&number] { return text::CInt(*number); }));
  }
  Require(long_integer == Converted([&number] { return text::CLng(*number); }));
  return 0;
}
