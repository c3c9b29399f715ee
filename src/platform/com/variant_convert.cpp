#include "platform/com/variant_convert.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace platform::com {
namespace {

using text::RuntimeError;

bool IsDigitIn(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  if (base == 8) return c >= '0' && c <= '7';
  return c >= '0' && c <= '9';
}

// Skips one or more digits of `base` from `at`; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at, int base) {
  const std::size_t start = at;
  while (at < text.size() && IsDigitIn(text[at], base)) ++at;
  return at > start;
}

bool IsNumberText(std::string_view text) {
  std::size_t at = 0;
  if (!text.empty() && text[0] == '&') {
    if (text.size() < 2) return false;
    const char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    at = radix == 'H' || radix == 'O' ? 2 : 1;
    return SkipDigits(text, at, radix == 'H' ? 16 : 8) && at == text.size();
  }
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const bool whole = SkipDigits(text, at, 10);
  bool fraction = false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fraction = SkipDigits(text, at, 10);
  }
  if (!whole && !fraction) return false;
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!SkipDigits(text, at, 10)) return false;
  }
  return at == text.size();
}

double FromText(const std::string& text) {
  const std::string_view trimmed = text::Trim(text);
  if (!IsNumberText(trimmed)) throw RuntimeError(text::kTypeMismatch);
  return text::Val(trimmed);
}

}  // namespace

double CDbl(const Variant& value) {
  struct Visitor {
    double operator()(std::monostate) const { return 0; }
    double operator()(bool on) const { return on ? -1 : 0; }
    double operator()(std::int16_t number) const { return number; }
    double operator()(std::int32_t number) const { return number; }
    double operator()(double number) const { return number; }
    double operator()(const std::string& text) const { return FromText(text); }
    double operator()(const std::shared_ptr<IDispatch>&) const {
      throw RuntimeError(text::kTypeMismatch);
    }
  };
  return std::visit(Visitor{}, value);
}

std::int16_t CInt(const Variant& value) { return text::CInt(CDbl(value)); }

std::int32_t CLng(const Variant& value) { return text::CLng(CDbl(value)); }

std::string CStr(const Variant& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool on) const { return on ? "True" : "False"; }
    std::string operator()(std::int16_t number) const { return std::to_string(number); }
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      char digits[32];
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
