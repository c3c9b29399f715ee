/*
 * Checks the Variant conversions against tables of cases: which texts CDbl reads as numbers and
 * which it refuses with type mismatch, how CInt and CLng round halves to even and where they
 * overflow, and the text CStr writes for each kind.
 */
#include "platform/com/variant_convert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace platform::com {
namespace {

using testing_support::ErrorOf;

struct NumberCase {
  Variant value;
  std::optional<double> expected;  // nullopt: error 13
};

TEST(ComVariantConvert, CDblReadsNumbersAndRejectsOtherTexts) {
  // CDbl accepts surrounding spaces, tabs and line ends, a sign or point beside digits, D as an
  // exponent letter, thousands commas, and &H and &O prefixes. It refuses empty or blank texts,
  // trailing letters, a bare exponent or prefix, an octal digit 8 and a doubled sign.
  const NumberCase cases[] = {
      {std::monostate{}, 0},
      {true, -1},
      {std::int16_t{-5}, -5},
      {std::int32_t{70000}, 70000},
      {2.5, 2.5},
      {std::string("12"), 12},
      {std::string("  -3.25 "), -3.25},
      {std::string("+.5"), 0.5},
      {std::string("7."), 7},
      {std::string("1E3"), 1000},
      {std::string("2d-1"), 0.2},
      {std::string("&HFF"), 255},
      {std::string("&hFFFF"), 65535},
      {std::string("\t0"), 0},
      {std::string("3\n"), 3},
      {std::string("4\r"), 4},
      {std::string("1,000"), 1000},
      {std::string("&O17"), 15},
      {std::string(""), std::nullopt},
      {std::string(" "), std::nullopt},
      {std::string("abc"), std::nullopt},
      {std::string("1 2"), std::nullopt},
      {std::string("12abc"), std::nullopt},
      {std::string("."), std::nullopt},
      {std::string("1E"), std::nullopt},
      {std::string("&H"), std::nullopt},
      {std::string("&O8"), std::nullopt},
      {std::string("--1"), std::nullopt},
      {std::shared_ptr<IDispatch>(), std::nullopt},
  };
  for (const NumberCase& c : cases) {
    // Only the alternative's index is traced (5 for a String), because a Variant cannot be
    // streamed into the trace.
    SCOPED_TRACE(c.value.index());
    if (c.expected) {
      EXPECT_DOUBLE_EQ(CDbl(c.value), *c.expected);
      continue;
    }
    EXPECT_EQ(ErrorOf([&] { CDbl(c.value); }), text::kTypeMismatch);
  }
}

TEST(ComVariantConvert, CIntAndCLngRoundHalfToEvenAndCheckTheirRange) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(CInt(std::string("2.5")), 2);
  EXPECT_EQ(CInt(std::string("3.5")), 4);
  EXPECT_EQ(CInt(std::string("32767")), 32767);
  // "&HFFFF" is read as a 16-bit pattern by CInt (-1) but as 65535 by CLng, not rounded into
  // range.
  EXPECT_EQ(CInt(std::string("&HFFFF")), -1);
  EXPECT_EQ(CLng(std::string("&HFFFF")), 65535);
  EXPECT_EQ(CLng(std::string("32768")), 32768);
  // 32768 and -32769 lie just past each end of the 16-bit range.
  for (const char* text : {"32768", "-32769"}) {
    EXPECT_EQ(ErrorOf([&] { CInt(std::string(text)); }), text::kOverflow) << text;
  }
  EXPECT_EQ(ErrorOf([] { CLng(std::string("2147483648")); }), text::kOverflow);
}

TEST(ComVariantConvert, CStrWritesEachKindAsTheRunTimeDoes) {
  struct Case {
    Variant value;
    const char* expected;
  };
  const Case cases[] = {
      {std::monostate{}, ""},
      {true, "True"},
      {false, "False"},
      {std::int16_t{-7}, "-7"},
      {std::int32_t{2147483647}, "2147483647"},
      {0.5, "0.5"},
      {-3.0, "-3"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {0.1 + 0.2, "0.3"},
      {std::string("http://a"), "http://a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStr(c.value), c.expected);
  EXPECT_THROW(CStr(std::shared_ptr<IDispatch>()), text::RuntimeError);
}

}  // namespace
}  // namespace platform::com
