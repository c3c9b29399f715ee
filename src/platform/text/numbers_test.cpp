#include "platform/text/numbers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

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
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

TEST(Numbers, CIntAndCLngRoundAndCheckTheirRange) {
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(-32768.5), -32768);
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CLng(2147483647.0), 2147483647);
  EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(CLng(-3.5), -4);
  for (const double outside : {32767.5, -32768.6, 1e10, double(NAN), double(INFINITY)}) {
    EXPECT_THAT([&] { CInt(outside); }, RaisesError(kOverflow)) << outside;
  }
  for (const double outside : {2147483647.5, -2147483649.0, double(NAN)}) {
    EXPECT_THAT([&] { CLng(outside); }, RaisesError(kOverflow)) << outside;
  }
}

TEST(Numbers, ValReadsTheLeadingNumber) {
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
      {"12E-99999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, ValOverflows) {
  for (const char* text : {"1E400", "&H100000000", "-1E309", "12D99999999999999999999999"}) {
    EXPECT_THAT([&] { Val(text); }, RaisesError(kOverflow)) << text;
  }
}

TEST(Numbers, RoundHalfEvenToDecimals) {
  EXPECT_EQ(RoundHalfEven(1.125, 2), 1.12);
  EXPECT_EQ(RoundHalfEven(1.375, 2), 1.38);
  EXPECT_EQ(RoundHalfEven(-0.25, 1), -0.2);
  EXPECT_EQ(RoundHalfEven(12.3456, 0), 12);
}

TEST(Numbers, CDblConvertsAWholeText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},  {" 12 ", 12},    {"-1.5", -1.5}, {"+7", 7},   {"1,234.5", 1234.5},
      {".5", 0.5}, {"1.5E3", 1500}, {"&HFFFF", -1}, {"&O10", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(CDbl(c.text), c.value) << '"' << c.text << '"';
  for (const char* text : {"", "  ", "12abc", "1 2", "abc", ",1", "1.2.3", "1E", "&H", "-", "."}) {
    EXPECT_THAT([&] { CDbl(text); }, RaisesError(kTypeMismatch)) << '"' << text << '"';
  }
  EXPECT_THAT([] { CDbl("1E999"); }, RaisesError(kOverflow));
}

TEST(Numbers, CIntAndCLngOfTexts) {
  EXPECT_EQ(CInt(" 12 "), 12);
  EXPECT_EQ(CInt("2.5"), 2);
  EXPECT_EQ(CLng("100000"), 100000);
  EXPECT_THAT([] { CInt("40000"); }, RaisesError(kOverflow));
  EXPECT_THAT([] { CInt("12 records"); }, RaisesError(kTypeMismatch));
  EXPECT_THAT([] { CLng("x"); }, RaisesError(kTypeMismatch));
}

TEST(Numbers, FormatDigitsPadsAfterTheSign) {
  const struct {
    long value;
    int digits;
    const char* text;
  } cases[] = {
      {7, 2, "07"}, {0, 2, "00"}, {59, 2, "59"}, {123, 2, "123"}, {-7, 2, "-07"}, {5, 0, "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDigits(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace platform::text
