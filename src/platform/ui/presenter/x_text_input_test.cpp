#include <gtest/gtest.h>
// After the test framework: X's headers define None and Bool as macros.
#include "platform/ui/presenter/x_text_input.h"

namespace platform::ui::presenter {
namespace {

TEST(XTextInputTest, AKeyTypesTheCharactersOfItsTextWithoutCtrlOrAlt) {
  struct Case {
    const char* utf8;
    unsigned int state;
    std::u32string characters;
  };
  const Case cases[] = {
      {"a", 0, U"a"},
      {"A", ShiftMask, U"A"},
      {"\xC3\xA9", 0, U"\u00E9"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 0, U"\u65E5\u672C"},  // an input method's whole commit
      {"\xF0\x9F\x98\x80", 0, U"\U0001F600"},
      {"\xE2\x82\xAC", Mod5Mask, U"\u20AC"},  // AltGr
      {"\r", 0, U"\r"},
      {"\b", 0, U"\b"},
      {"\x7F", 0, U""},  // Delete types nothing
      {"a", Mod1Mask, U""},
      {"\x01", ControlMask, U""},
      {"", 0, U""},
      {"\xC3", 0, U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(CharactersOf(c.utf8, c.state), c.characters) << c.utf8;
}

}  // namespace
}  // namespace platform::ui::presenter
