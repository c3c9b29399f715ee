/*
 * Table-driven tests of the three contact cleaners. Each test walks a list of input and expected
 * pairs and streams the input into the failure message, so a failing case names itself. The cases
 * cover punctuation kept or blanked, empty input, and a byte outside ASCII passing through
 * unchanged.
 */
#include "view/service/contact_cleaners.h"

#include <gtest/gtest.h>

#include <string_view>

namespace pellumar {
namespace {

// One input and the exact text the cleaner must return for it.
struct Case {
  std::string_view input;
  std::string_view expected;
};

TEST(ContactCleanersTest, CleanFieldTextTurnsPunctuationIntoBlanks) {
  const Case cases[] = {
      {"Smith-Jones & Co.", "Smith-Jones  and  Co."},
      {"!@#$%^", "      "},
      {"*_=(){}\\/|:;'<>?`~\"", "                   "},
      {"a-b.c,d+e[f]g", "a-b.c,d+e[f]g"},
      {"  O'Brien  ", "  O Brien  "},
      {"", ""},
      {"Caf\xE9 & Bar", "Caf\xE9  and  Bar"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanFieldText(c.input), c.expected) << c.input;
}

// A leading blank stops recognition: " usa" upper-cases to " USA", which matches neither spelling
// and comes back as it is.
TEST(ContactCleanersTest, NormalizeCountryMapsTheSpellingsOfUsAndCanada) {
  const Case cases[] = {
      {"Canada", "CA"},      {"united states", "US"},  {"U.S.A.", "US"},     {"usa", "US"},
      {"U S A", "U S A"},    {" usa", " USA"},         {"Mexico", "MEXICO"}, {"", ""},
      {"C.A.N.A.D.A", "CA"}, {"d\xE9nia", "D\xC9NIA"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeCountry(c.input), c.expected) << c.input;
}

TEST(ContactCleanersTest, NormalizePhoneWritesTheStandardForm) {
  // "5550100 x12" shows the count rule: the blank becomes a dash, giving "5550100-x12". Removing
  // the dash leaves ten characters, "5550100x12", which are written 3-3-4 as "555-010-0x12".
  const Case cases[] = {
      {"(217) 555-0100", "217-555-0100"},
      {"217.555.0100", "217-555-0100"},
      {"217/555\\0100", "217-555-0100"},
      {"[1]2175550100", "217-555-0100"},
      {"555 0100", "555-0100"},
      {"+1 217 555 0100", "+12175550100"},
      {"1 - +217", "1217"},
      {"5550100 x12", "555-010-0x12"},
      {"--", ""},
      {"", ""},
      {"12345", "12345"},
      {"#217* 555_0100", "217-555-0100"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizePhone(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace pellumar
