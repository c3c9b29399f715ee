/*
 * Converts a Variant with one visitor for each conversion: CDbl maps each alternative to a double
 * and CStr maps each to a text. CInt and CLng reuse CDbl and leave rounding and range checks to
 * platform::text. An Object raises type mismatch in both visitors.
 */
#include "platform/com/variant_convert.h"

#include <cstdio>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

namespace platform::com {

using text::RuntimeError;

double CDbl(const Variant& value) {
  struct Visitor {
    double operator()(std::monostate) const { return 0; }
    // True is -1, not 1, so CInt(True) is -1 and CDbl(true) is -1.0, as the tests expect.
    double operator()(bool on) const { return on ? -1 : 0; }
    double operator()(std::int16_t number) const { return number; }
    double operator()(std::int32_t number) const { return number; }
    double operator()(double number) const { return number; }
    double operator()(const std::string& text) const { return text::CDbl(text); }
    double operator()(const std::shared_ptr<IDispatch>&) const {
      throw RuntimeError(text::kTypeMismatch);
    }
  };
  return std::visit(Visitor{}, value);
}

std::int16_t CInt(const Variant& value) {
  // A String goes to text::CInt directly, not through a double. The tests show "&HFFFF" giving -1
  // here but 65535 through CLng.
  if (const auto* text = std::get_if<std::string>(&value)) return text::CInt(*text);
  return text::CInt(CDbl(value));
}

std::int32_t CLng(const Variant& value) { return text::CLng(CDbl(value)); }

std::string CStr(const Variant& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool on) const { return on ? "True" : "False"; }
    std::string operator()(std::int16_t number) const { return std::to_string(number); }
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      char digits[32];
      // %.15G gives at most 15 significant digits, drops trailing zeros and writes exponents in
      // capitals. So 0.1 + 0.2 prints "0.3" and 1e20 prints "1E+20". The longest such form, with
      // sign, 15 digits, point and a three-digit exponent, fits in 32 bytes.
      std::snprintf(digits, sizeof digits, "%.15G", number);
      return digits;
    }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const std::shared_ptr<IDispatch>&) const {
      throw RuntimeError(text::kTypeMismatch);
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace platform::com
