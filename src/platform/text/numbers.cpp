#include "platform/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/text/runtime_error.h"

namespace platform::text {
namespace {

// Reads a number's characters. Val skips blanks, tabs and line feeds wherever they stand; a
// conversion of a whole text takes white space around the number and after its sign only.
class NumberReader {
 public:
  NumberReader(std::string_view text, bool skip_blanks) : text_(text), skip_blanks_(skip_blanks) {}

  // The next character, or '\0' at the end.
  char Peek() {
    while (skip_blanks_ && position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    return position_ < text_.size() ? text_[position_] : '\0';
  }
  void Next() { ++position_; }
  // Consumes the next character when it is one of `choices`.
  bool Accept(std::string_view choices) {
    const char c = Peek();
    if (c == '\0' || choices.find(c) == std::string_view::npos) return false;
    Next();
    return true;
  }
  // After a number's sign: a conversion of a whole text takes white space there too.
  void SkipWhiteSpaceAfterSign() {
    while (!skip_blanks_ && position_ < text_.size() && IsWhiteSpace(text_[position_])) {
      ++position_;
    }
  }
  bool AtEnd() {
    Peek();
    return position_ >= text_.size();
  }
  // Where reading stands, to come back to it.
  std::size_t Mark() const { return position_; }
  void Rewind(std::size_t mark) { position_ = mark; }

  // What Val skips.
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
  // What a whole-text conversion takes around a number: blanks, tab, line feed, vertical tab,
  // form feed, carriage return and the no-break space.
  static bool IsWhiteSpace(char c) {
    return IsBlank(c) || c == '\v' || c == '\f' || c == '\r' || c == '\xA0';
  }

 private:
  std::string_view text_;
  bool skip_blanks_;
  std::size_t position_ = 0;
};

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// How an "&H" or "&O" number's bits are read: as 16-bit two's complement when it fits in 16 bits
// (Val, CInt), or as 32-bit always (CLng, CDbl).
enum class RadixWidth { kSixteenFirst, kThirtyTwo };

// After "&H" or "&O": two's complement as `width` says, 32-bit beyond 16 bits; nullopt without a
// digit. Error 6 (overflow) beyond 32 bits.
std::optional<double> ReadRadixNumber(NumberReader& reader, int radix, RadixWidth width) {
  std::uint64_t value = 0;
  bool digits = false;
  for (; DigitValue(reader.Peek()) < radix; reader.Next()) {
    value = value * radix + DigitValue(reader.Peek());
    if (value > 0xFFFFFFFFu) throw RuntimeError(kOverflow);
    digits = true;
  }
  if (!digits) return std::nullopt;
  if (width == RadixWidth::kSixteenFirst && value <= 0xFFFFu) {
    return static_cast<std::int16_t>(value);
  }
  return static_cast<std::int32_t>(value);
}

// Appends the digits that follow (skipping "," group separators when `groups`); true when
// there was at least one digit.
bool AcceptDigits(NumberReader& reader, std::string& out, bool groups = false) {
  bool any = false;
  for (char c = reader.Peek(); (c >= '0' && c <= '9') || (groups && any && c == ',');
       c = reader.Peek()) {
    if (c != ',') out += c;
    reader.Next();
    any = true;
  }
  return any;
}

// A decimal number, or nullopt when no digit comes before the exponent.
std::optional<double> ReadDecimalNumber(NumberReader& reader, bool groups) {
  std::string number;
  if (reader.Accept("-")) {
    number += '-';
    reader.SkipWhiteSpaceAfterSign();
  } else if (reader.Accept("+")) {
    reader.SkipWhiteSpaceAfterSign();
  }
  const std::size_t mantissa_start = number.size();
  bool digits = AcceptDigits(reader, number, groups);
  const std::size_t integer_digits = number.size() - mantissa_start;
  if (reader.Accept(".")) {
    number += '.';
    digits = AcceptDigits(reader, number) || digits;
  }
  if (!digits) return std::nullopt;
  long exponent = 0;
  const std::size_t before_exponent = reader.Mark();
  if (reader.Accept("EeDd")) {
    std::string written = "e";
    if (reader.Accept("-")) {
      written += '-';
    } else {
      reader.Accept("+");
    }
    if (AcceptDigits(reader, written)) {
      number += written;
      // Bounded so that adding a digit's place cannot overflow; far beyond any double anyway.
      exponent = std::clamp(std::strtol(written.c_str() + 1, nullptr, 10), -1'000'000'000L,
                            1'000'000'000L);
    } else {
      reader.Rewind(before_exponent);  // not an exponent after all
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: the place of the first significant digit tells.
    const std::size_t point = mantissa_start + integer_digits;
    const std::size_t first = number.find_first_not_of("-0.");
    const long place =
        first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    if (place + exponent >= 0) throw RuntimeError(kOverflow);
    return number.front() == '-' ? -0.0 : 0.0;
  }
  return value;
}

// "&H"/"&O" forms or a decimal number; nullopt when none begins here.
std::optional<double> ReadNumber(NumberReader& reader, bool groups, RadixWidth width) {
  if (reader.Accept("&")) {
    if (reader.Accept("Hh")) return ReadRadixNumber(reader, 16, width);
    reader.Accept("Oo");
    return ReadRadixNumber(reader, 8, width);
  }
  return ReadDecimalNumber(reader, groups);
}

// A whole text as one number with white space around it; error 13 when it is not one.
double ReadWholeText(std::string_view text, RadixWidth width) {
  while (!text.empty() && NumberReader::IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && NumberReader::IsWhiteSpace(text.back())) text.remove_suffix(1);
  NumberReader reader(text, false);
  const auto number = ReadNumber(reader, true, width);
  if (!number || !reader.AtEnd()) throw RuntimeError(kTypeMismatch);
  return *number;
}

}  // namespace

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

double RoundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return RoundHalfEven(value * scale) / scale;
}

std::int16_t CInt(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) {
    throw RuntimeError(kOverflow);
  }
  return static_cast<std::int16_t>(rounded);
}

std::int32_t CLng(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw RuntimeError(kOverflow);
  }
  return static_cast<std::int32_t>(rounded);
}

double CDbl(std::string_view text) { return ReadWholeText(text, RadixWidth::kThirtyTwo); }

std::int16_t CInt(std::string_view text) {
  return CInt(ReadWholeText(text, RadixWidth::kSixteenFirst));
}

std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

double Val(std::string_view text) {
  NumberReader reader(text, true);
  return ReadNumber(reader, false, RadixWidth::kSixteenFirst).value_or(0);
}

std::string FormatDigits(long value, int digits) {
  const unsigned long magnitude =
      value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  std::string written = std::to_string(magnitude);
  if (static_cast<int>(written.size()) < digits) {
    written.insert(0, static_cast<std::size_t>(digits) - written.size(), '0');
  }
  if (value < 0) written.insert(0, 1, '-');
  return written;
}

}  // namespace platform::text
