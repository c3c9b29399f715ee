#include "platform/text/ansi.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Ansi, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(Ansi, ConvertsKnownCharacters) {
  struct Case {
    std::string ansi;
    std::string utf8;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"\x80", "\xE2\x82\xAC"},          // euro sign
      {"\xE9", "\xC3\xA9"},              // e acute
      {"\x9F", "\xC5\xB8"},              // Y diaeresis
      {"\x81", "\xC2\x81"},              // undefined byte keeps its C1 control
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
  }
}

TEST(Ansi, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");          // CJK character
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80x"), "?x");    // emoji
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");                // truncated sequence
  EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??");             // overlong encoding
  EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80"), "???");        // surrogate
}

TEST(Ansi, ExactConversionRefusesWhatWouldBecomeAQuestionMark) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsiExactly(AnsiToUtf8(all)), all);
  EXPECT_EQ(Utf8ToAnsiExactly("why?"), "why?");
  EXPECT_EQ(Utf8ToAnsiExactly("pf\xC3\xA4"), "pf\xE4");
  for (const char* utf8 :
       {"pf\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
    EXPECT_EQ(Utf8ToAnsiExactly(utf8), std::nullopt) << utf8;
  }
}

}  // namespace
}  // namespace platform::text
