/*
 * Checks the RegistryValue conversions with tables of a value, its expected result and the
 * run-time error number the conversion must raise. ErrorOf runs the conversion, and its result is
 * compared with 0 for the cases that must succeed.
 */
#include "registry/registry_value.h"

#include <gtest/gtest.h>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace pellumar::modRegistry {
namespace {

using testing_support::ErrorOf;

TEST(RegistryValue, ToText) {
  EXPECT_EQ(ToText(std::string("a b")), "a b");
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText(std::int32_t{-12}), "-12");
}

TEST(RegistryValue, ToLong) {
  struct Case {
    RegistryValue value;
    std::int32_t number;
    long error;
  };
  // "12.5" gives 12 and "13.5" gives 14, showing halves rounded to even; hex texts, exponents and
  // a sign are accepted. Empty text, trailing letters, an inner blank, "nan" and a bare "&H" raise
  // 13, and a value past 32 bits raises 6.
  const Case cases[] = {
      {std::string("100000"), 100000, 0},
      {std::string(" -7 "), -7, 0},
      {std::string("12.5"), 12, 0},
      {std::string("13.5"), 14, 0},
      {std::string("+3"), 3, 0},
      {std::string("&H10"), 16, 0},
      {std::string("&hFFFF"), 65535, 0},
      {std::string("&HFFFFFFFF"), -1, 0},
      {std::string("1E3"), 1000, 0},
      {std::string("true"), -1, 0},
      {std::string("False"), 0, 0},
      {true, -1, 0},
      {std::int32_t{5}, 5, 0},
      {std::string("abc"), 0, 13},
      {std::string(""), 0, 13},
      {std::string("12abc"), 0, 13},
      {std::string("nan"), 0, 13},
      {std::string("1 2"), 0, 13},
      {std::string("&H"), 0, 13},
      {std::string("99999999999"), 0, 6},
  };
  for (const auto& c : cases) {
    // Built before the call, so each failure message can show the value.
    const std::string shown = ToText(c.value);
    // Reset for each case, so a conversion that throws cannot leave the previous case's number
    // behind.
    std::int32_t number = 0;
    EXPECT_EQ(ErrorOf([&] { number = ToLong(c.value); }), c.error) << shown;
    if (c.error == 0) {
      EXPECT_EQ(number, c.number) << shown;
    }
  }
}

TEST(RegistryValue, ToBoolean) {
  struct Case {
    RegistryValue value;
    bool flag;
    long error;
  };
  const Case cases[] = {
      {std::string("TRUE"), true, 0},  {std::string(" false "), false, 0},
      {std::string("0"), false, 0},    {std::string("-1"), true, 0},
      {std::string("0.4"), true, 0},   {std::int32_t{0}, false, 0},
      {std::int32_t{2}, true, 0},      {false, false, 0},
      {std::string("yes"), false, 13},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected flag, so a call that never assigns cannot pass.
    bool flag = !c.flag;
    EXPECT_EQ(ErrorOf([&] { flag = ToBoolean(c.value); }), c.error) << ToText(c.value);
    if (c.error == 0) {
      EXPECT_EQ(flag, c.flag) << ToText(c.value);
    }
  }
}

}  // namespace
}  // namespace pellumar::modRegistry
