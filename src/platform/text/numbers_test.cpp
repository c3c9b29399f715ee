/*
 * Checks the number conversions against tables of inputs and expected answers: rounding half to
 * even, the range-checked CInt and CLng, Val's reading of the leading number, the whole-text
 * conversions with their errors, and zero-padded digits. Each table row can hold either an answer
 * or an error, which is matched by RaisesError or turned into a marker value.
 */
#include "platform/text/numbers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace platform::text {
namespace {

using testing_support::RaisesError;

TEST(Numbers, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    double rounded;
  } cases[] = {
      {0.5, 0},  {1.5, 2},   {2.5, 2},       {3.5, 4},
      {-0.5, 0}, {-1.5, -2}, {-2.5, -2},     {2.4, 2},
      {2.6, 3},  {-2.6, -3}, {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
  };
  // A large odd whole number has fraction 0, so it comes back unchanged rather than moving to an
  // even neighbour.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  // NaN is not finite, so it is returned as it is; isnan is needed because NaN never compares
  // equal to itself.
  EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

TEST(Numbers, CIntAndCLngRoundAndCheckTheirRange) {
  EXPECT_EQ(CInt(32767.4), 32767);
  // -32768.5 floors to -32769 with fraction 0.5; -32769 is odd, so the answer moves up to -32768,
  // just inside the range.
  EXPECT_EQ(CInt(-32768.5), -32768);
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CLng(2147483647.0), 2147483647);
  // -2147483647 - 1 writes the 32-bit minimum as an int expression; -2147483648.5 rounds half to
  // even onto that minimum.
  EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(CLng(-3.5), -4);
  // 32767.5 rounds to the even 32768, one past the maximum. NaN fails both range comparisons and
  // infinity is returned unrounded, so every value here overflows.
  for (const double outside : {32767.5, -32768.6, 1e10, double(NAN), double(INFINITY)}) {
    EXPECT_THAT([&] { CInt(outside); }, RaisesError(kOverflow)) << outside;
  }
  for (const double outside : {2147483647.5, -2147483649.0, double(NAN)}) {
    EXPECT_THAT([&] { CLng(outside); }, RaisesError(kOverflow)) << outside;
  }
}

// Val skips blanks, tabs and line feeds between digits, so the spaced row reads 123456 and stops
// at "x". A carriage return is not skipped, so "\r5" gives 0. In "--3" no digit follows the first
// sign, so the answer is 0.
TEST(Numbers, ValReadsTheLeadingNumber) {
  // clang-format off
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},     {"12abc", 12},      {"  12 34\t5\n6 x7", 123456},
      {"-1.5", -1.5}, {"+7", 7},      {"- 3", -3},        {"--3", 0},
      {".5", 0.5},    {"1.2.3", 1.2}, {"1,234", 1},       {"1.5E3", 1500},
      {"2D-2", 0.02}, {"3E", 3},      {"3E+", 3},         {"&HFF", 255},
      {"&hff", 255},  {"&HFFFF", -1}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
      {"&O17", 15},   {"&17", 15},    {"&H", 0},          {"1E-400", 0},
      {"12E-99999999999999999999", 0}, {"\r5", 0}, {"5\r6", 5},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, ValOverflows) {
  // In "-1E309" the sign is passed over when finding the first digit; its place 0 plus 309 is not
  // below zero, so the result overflows. The endless exponent is clamped to a billion before that
  // sum.
  for (const char* text : {"1E400", "&H100000000", "-1E309", "12D99999999999999999999999"}) {
    EXPECT_THAT([&] { Val(text); }, RaisesError(kOverflow)) << text;
  }
}

TEST(Numbers, RoundHalfEvenToDecimals) {
  // 1.125 scaled by 100 is exactly 112.5, whose even neighbour is 112; -0.25 scaled by 10 is -2.5,
  // which gives -2 and so -0.2.
  EXPECT_EQ(RoundHalfEven(1.125, 2), 1.12);
  EXPECT_EQ(RoundHalfEven(1.375, 2), 1.38);
  EXPECT_EQ(RoundHalfEven(-0.25, 1), -0.2);
  EXPECT_EQ(RoundHalfEven(12.3456, 0), 12);
}

// One row per text: what CDbl, CLng and CInt answer (an error number where they fail).
TEST(Numbers, WholeTextConversions) {
  // These markers lie far from every answer in the table and stand for error 13 and error 6, so
  // one double column can hold either.
  constexpr double kMismatch = -1e300, kOverflowed = -2e300;
  const struct {
    std::string_view text;
    double cdbl, clng, cint;
  } cases[] = {
      {"12", 12, 12, 12},
      {" 12 ", 12, 12, 12},
      {"-1.5", -1.5, -2, -2},
      {"+7", 7, 7, 7},
      {"2.5", 2.5, 2, 2},
      {"1,234.5", 1234.5, 1234, 1234},
      {"1,000", 1000, 1000, 1000},
      {".5", 0.5, 0, 0},
      {"1.5E3", 1500, 1500, 1500},
      {"2d-1", 0.2, 0, 0},
      // White space around a number: blank, tab, line feed, CR, VT, FF, no-break space.
      {"\t0", 0, 0, 0},
      {"3\n", 3, 3, 3},
      {"42\r", 42, 42, 42},
      {"\r\n7\r\n", 7, 7, 7},
      {"\v5\f", 5, 5, 5},
      {"\xA0"
       "9\xA0",
       9, 9, 9},
      // White space between a leading sign and the digits.
      {"+ 0", 0, 0, 0},
      {" + 0", 0, 0, 0},
      {"- 5", -5, -5, -5},
      {"-\t2.5", -2.5, -2, -2},
      {"+ \xA0"
       "1,234",
       1234, 1234, 1234},
      {"- .5 ", -0.5, 0, 0},
      // "&H" and "&O" numbers: 32-bit, but 16-bit in CInt when they fit in 16 bits.
      {"&HFF", 255, 255, 255},
      {"&hff", 255, 255, 255},
      {"&HFFFF", 65535, 65535, -1},
      {"&H8000", 32768, 32768, -32768},
      {"&H10000", 65536, 65536, kOverflowed},
      {"&HFFFFFFFF", -1, -1, -1},
      {"&H80000000", -2147483648.0, -2147483647 - 1, kOverflowed},
      {"&H100000000", kOverflowed, kOverflowed, kOverflowed},
      {"&O10", 8, 8, 8},
      {"&O177777", 65535, 65535, -1},
      {" &HFFFF\r", 65535, 65535, -1},
      {"40000", 40000, 40000, kOverflowed},
      {"3000000000", 3e9, kOverflowed, kOverflowed},
      {"1E999", kOverflowed, kOverflowed, kOverflowed},
      {"", kMismatch, kMismatch, kMismatch},
      {"  ", kMismatch, kMismatch, kMismatch},
      {"\r", kMismatch, kMismatch, kMismatch},
      {"12abc", kMismatch, kMismatch, kMismatch},
      {"12 records", kMismatch, kMismatch, kMismatch},
      {"1 2", kMismatch, kMismatch, kMismatch},
      {"1\r2", kMismatch, kMismatch, kMismatch},
      {"abc", kMismatch, kMismatch, kMismatch},
      {",1", kMismatch, kMismatch, kMismatch},
      {"1.2.3", kMismatch, kMismatch, kMismatch},
      {"1E", kMismatch, kMismatch, kMismatch},
      {"&H", kMismatch, kMismatch, kMismatch},
      {"&O8", kMismatch, kMismatch, kMismatch},
      {"-", kMismatch, kMismatch, kMismatch},
      {"+ ", kMismatch, kMismatch, kMismatch},
      {"- -5", kMismatch, kMismatch, kMismatch},
      {"+ + 5", kMismatch, kMismatch, kMismatch},
      {"5 -", kMismatch, kMismatch, kMismatch},
      {"1E+ 5", kMismatch, kMismatch, kMismatch},
      {".", kMismatch, kMismatch, kMismatch},
      {"\x01"
       "1",
       kMismatch, kMismatch, kMismatch},
  };
  // The answer of `convert`, or the marker of the error it raises.
  const auto outcome = [](auto convert) -> double {
    try {
      return convert();
    } catch (const RuntimeError& error) {
      if (error.Number() == kTypeMismatch) return kMismatch;
      if (error.Number() == kOverflow) return kOverflowed;
      // Any other error escapes from outcome and fails the test.
      throw;
    }
  };
  for (const auto& c : cases) {
    // Every failure in this row is labelled with its text.
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    EXPECT_EQ(outcome([&] { return CDbl(c.text); }), c.cdbl);
    // The integer answers are turned into doubles so that they compare with the row's column and
    // its markers.
    EXPECT_EQ(outcome([&] { return double(CLng(c.text)); }), c.clng);
    // CInt reads an "&H" number up to 0xFFFF as 16-bit, so "&HFFFF" is -1 there while CDbl and
    // CLng give 65535. "&H10000" is past 16 bits and overflows CInt.
    EXPECT_EQ(outcome([&] { return double(CInt(c.text)); }), c.cint);
  }
}

TEST(Numbers, FormatDigitsPadsAfterTheSign) {
  const struct {
    long value;
    int digits;
    const char* text;
  } cases[] = {
      {7, 2, "07"}, {0, 2, "00"}, {59, 2, "59"}, {123, 2, "123"}, {-7, 2, "-07"}, {5, 0, "5"},
  };
  // The padding goes between the sign and the digits (-7 with 2 digits gives "-07"); a value
  // already `digits` long or longer is left as it is.
  for (const auto& c : cases) EXPECT_EQ(FormatDigits(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace platform::text
