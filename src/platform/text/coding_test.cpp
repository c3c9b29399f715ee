/*
 * Checks the coding functions against hand-worked texts in both codings: reading characters
 * forward and back and finding them by number, writing characters and converting whole texts,
 * comparing prefixes ignoring case, and replacing malformed UTF-8. Each test lists its cases in a
 * local struct and loops over them.
 */
#include "platform/text/coding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace platform::text {
namespace {

// "a", "é" (2 bytes), "日" (3 bytes), an emoji (4 bytes), "z".
constexpr std::string_view kUtf8 = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80z";
// "a", "é", "€" (0x80), "z".
constexpr std::string_view kAnsi = "a\xE9\x80z";

TEST(Coding, CharactersAreReadOneByOneInEitherCoding) {
  struct Case {
    Coding coding;
    std::string_view text;
    std::vector<char32_t> characters;
    std::vector<std::size_t> starts;  // where each character starts, then the size
  };
  const Case cases[] = {
      {Coding::kUtf8,
       kUtf8,
       {U'a', U'\u00E9', U'\u65E5', U'\U0001F600', U'z'},
       {0, 1, 3, 6, 10, 11}},
      {Coding::kAnsi, kAnsi, {U'a', U'\u00E9', U'\u20AC', U'z'}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> read;
    std::vector<std::size_t> starts{0};
    // Records the offset after each character, so `starts` ends with the text's size, as the
    // expected list does.
    for (std::size_t at = 0; at < c.text.size();) {
      read.push_back(NextCharacter(c.coding, c.text, at));
      starts.push_back(at);
    }
    EXPECT_EQ(read, c.characters);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(CharacterCount(c.coding, c.text), c.characters.size());
    // Each start must be found both forward by number and backward from the next start.
    for (std::size_t n = 0; n < c.starts.size(); ++n) {
      EXPECT_EQ(OffsetOfCharacter(c.coding, c.text, n), c.starts[n]) << n;
      if (n > 0) {
        EXPECT_EQ(PreviousCharacterStart(c.coding, c.text, c.starts[n]), c.starts[n - 1]);
      }
    }
    // A number past the last character clamps to the size in either coding.
    EXPECT_EQ(OffsetOfCharacter(c.coding, c.text, 99), c.text.size());
    EXPECT_EQ(PreviousCharacterStart(c.coding, c.text, 0), 0u);
  }
}

TEST(Coding, CharactersAreWrittenInTheCodingTheAnsiCodePageMarkingWhatItLacks) {
  std::string utf8;
  std::string ansi;
  for (const char32_t c : {U'a', U'\u00E9', U'\u65E5', U'\U0001F600', U'\u20AC'}) {
    AppendCharacter(utf8, Coding::kUtf8, c);
    AppendCharacter(ansi, Coding::kAnsi, c);
  }
  EXPECT_EQ(utf8, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xE2\x82\xAC");
  // 日 and the emoji, lacking a code page byte, become "?", and € becomes byte 0x80.
  EXPECT_EQ(ansi, "a\xE9??\x80");
  // The "?" placeholders come back as plain "?", so the round trip from UTF-8 loses those two
  // characters.
  EXPECT_EQ(ToUtf8(Coding::kAnsi, ansi), "a\xC3\xA9??\xE2\x82\xAC");
  EXPECT_EQ(FromUtf8(Coding::kAnsi, utf8), ansi);
  EXPECT_EQ(FromUtf8(Coding::kUtf8, utf8), utf8);
  EXPECT_EQ(ToUtf8(Coding::kUtf8, utf8), utf8);
}

TEST(Coding, APrefixIgnoringCaseComparesTheCodePagesLettersAsUCaseMapsThem) {
  struct Case {
    Coding coding;
    std::string_view text;
    std::string_view prefix;
    bool starts;
  };
  // é/É and Œ/œ are code page letters and match ignoring case; 東 matches only itself; Cyrillic м
  // is outside the code page, so it must equal М exactly and fails; an empty prefix matches and a
  // longer one does not.
  const Case cases[] = {
      {Coding::kUtf8,
       "Montr\xC3\xA9"
       "al",
       "MONTR\xC3\x89", true},
      {Coding::kUtf8, "\xC5\x92uvre", "\xC5\x93U", true},  // the code page's OE pair
      {Coding::kUtf8, "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1", true},
      {Coding::kUtf8, "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE5\x8C\x97", false},
      {Coding::kUtf8, "\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC", false},  // Cyrillic: exact
      {Coding::kUtf8, "ab", "abc", false},
      {Coding::kUtf8, "ab", "", true},
      {Coding::kAnsi,
       "Montr\xE9"
       "al",
       "MONTR\xC9", true},
      {Coding::kAnsi, "??", "\x80", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartsWithIgnoringCase(c.coding, c.text, c.prefix), c.starts)
        << c.text << " / " << c.prefix;
  }
}

TEST(Coding, MalformedUtf8BecomesReplacementCharacters) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  struct Case {
    std::string_view utf8;
    std::string valid;
  };
  // Each byte of an overlong or surrogate sequence becomes its own U+FFFD, while a stray
  // continuation byte takes one and the valid 日 after it is kept.
  const Case cases[] = {
      {"ok", "ok"},
      {"a\xC3", "a" + kReplacement},
      {"\xC0\xAFx", kReplacement + kReplacement + "x"},
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
      {"\x80\xE6\x97\xA5", kReplacement + "\xE6\x97\xA5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.utf8), c.valid) << c.utf8;
    EXPECT_EQ(FromUtf8(Coding::kUtf8, c.utf8), c.valid) << c.utf8;
  }
  EXPECT_EQ(EncodeUtf8(0xD800).View(), kReplacement) << "a surrogate is no character";
  EXPECT_EQ(EncodeUtf8(0x110000).View(), kReplacement);
}

}  // namespace
}  // namespace platform::text
