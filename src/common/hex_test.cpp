/*
 * Tests the hex conversion both ways: StrToHex's upper-case pairs with any separator, a round trip
 * of all 256 byte values with separators of three lengths, HexToStr reading pairs at fixed strides
 * without looking at what lies between or after them, and the run-time errors it raises for bad
 * digits or a negative separator length.
 */
#include "common/hex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace pellumar::modHEX {
namespace {

using testing_support::RaisesError;

TEST(Hex, WritesUpperCasePairsWithTheSeparator) {
  const struct {
    std::string text;
    const char* separator;
    const char* hex;
  } cases[] = {
      {"abc", " ", "61 62 63"},    {"abc", "", "616263"},
      {"abc", "--", "61--62--63"}, {std::string("\0\xFF", 2), " ", "00 FF"},
      {"\x1F", " ", "1F"},         {"", " ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToHex(c.text, c.separator), c.hex) << c.hex;
}

// Takes in every byte, including 0 and the high bytes that a signed char holds as negative values,
// so a wrong table index would show up here.
TEST(Hex, AllBytesRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (const char* separator : {"", " ", "::"}) {
    const std::string hex = StrToHex(all, separator);
    EXPECT_EQ(HexToStr(hex, static_cast<long>(std::string_view(separator).size())), all);
  }
}

// With separator length 1 the stride is 3, so "4" reads (1 + 1) / 3 = 0 pairs and gives an empty
// text rather than an error.
TEST(Hex, ReadsPairsAtTheirPositions) {
  const struct {
    const char* hex;
    long separator_length;
    std::string text;
  } cases[] = {
      {"61 62 63", 1, "abc"}, {"61 62 63\r\n", 1, "abc"},  // a line end adds no pair
      {"61?62!63", 1, "abc"},                              // separators are not examined
      {"41", 5, "A"},                                      // two characters are one pair
      {"414243", 0, "ABC"},   {"61--62--63", 2, "abc"},   {"61--62--63\r\n", 2, "abc"}, {"", 1, ""},
      {"4", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexToStr(c.hex, c.separator_length), c.text) << c.hex;
  }
}

// With stride 3, "61 62 63\r\nX" has 11 characters, so (11 + 1) / 3 = 4 pairs are read and the
// fourth starts at the line feed; "415" with no separator reads (3 + 1) / 2 = 2 pairs, the second
// cut short.
TEST(Hex, RejectsEveryNonDigit) {
  // Lower-case digits, the characters between "9" and "A", anything past "F", a third character
  // after the last pair, and a pair cut short.
  const struct {
    const char* hex;
    long separator_length;
  } cases[] = {
      {"6a", 1},  {"3:", 1}, {":0", 1}, {"@1", 1}, {"1G", 1}, {"20 1g", 1}, {"61 62 63\r\nX", 1},
      {"415", 0},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { HexToStr(c.hex, c.separator_length); },
                RaisesError(platform::text::kSubscriptOutOfRange))
        << c.hex;
  }
  EXPECT_THAT([] { HexToStr("61", -1); }, RaisesError(platform::text::kInvalidCall));
}

}  // namespace
}  // namespace pellumar::modHEX
