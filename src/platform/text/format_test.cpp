#include "platform/text/format.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Format, ShowsTheNumberThroughTheDigitPlaceholders) {
  const struct {
    const char* expression;
    const char* format;
    const char* shown;
  } cases[] = {
      {"2175550100", "(###) ###-####", "(217) 555-0100"},
      {"2175550100", "###-###-####", "217-555-0100"},
      {"5550100", "(###) ###-####", "() 555-0100"},
      {"12175550100", "###-###-####", "1217-555-0100"},  // more digits than placeholders
      {"42", "0000", "0042"},
      {"42", "#0#0", "042"},
      {"7", "#0-#", "0-7"},
      // From the first "0" on, every placeholder shows a digit or "0".
      {"1", "000###", "000001"},
      {"1", "#00##00#0", "00000001"},
      {"42", "0##", "042"},
      {"1", "0#-##", "00-01"},
      {"0", "#0#", "00"},
      {"-1", "##0##", "-001"},
      {"12345", "0##", "12345"},
      {"0", "###", ""},
      {"0", "#0", "0"},
      {"-42", "(###)", "-(42)"},
      {"2.5", "#", "3"},
      {"-2.5", "#", "-3"},
      {"1.49", "##", "1"},
      {" 2175550100 ", "###-####", "217555-0100"},
      {"1,234", "#-###", "1-234"},
      {"12", "a#b#c", "a1b2c"},
      {"123456789012345678", "#", "123456789012345680"},  // as a double holds it
      // A backslash shows the next character as it stands, placeholders included.
      {"2175550100", "\\(###\\) ###-####", "(217) 555-0100"},
      {"12", "\\##\\0#", "#102"},
      {"5", "#\\\\", "5\\"},
      {"42", "##\\", "42"},   // a backslash at the end shows nothing
      {"1", "\\00#", "001"},  // an escaped "0" is no placeholder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.expression, c.format), c.shown) << c.expression << " / " << c.format;
  }
}

TEST(Format, LeavesATextThatIsNotANumberOrAFormatWithoutPlaceholders) {
  const struct {
    const char* expression;
    const char* format;
  } cases[] = {
      {"217-555-0100", "###-###-####"},
      {"217 555 0100", "###-###-####"},
      {"(217) 555-0100", "###"},
      {"abc", "###"},
      {"", "###"},
      {"1e999", "#"},
      {"2175550100", ""},
      {"2175550100", "-- ()"},
      {"2175550100", "\\#\\0"},  // escaped placeholders are no placeholders
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.expression, c.format), c.expression) << c.expression << " / " << c.format;
  }
}

}  // namespace
}  // namespace platform::text
