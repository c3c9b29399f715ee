#include "platform/text/strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/runtime_error.h"

namespace platform::text {
namespace {

TEST(Strings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\ta\r\n"), "\ta\r\n");
}

TEST(Strings, TrimWhitespaceRemovesBlanksTabsAndLineEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {" \t\r\na b\r\n\t ", "a b"}, {"a\tb", "a\tb"}, {" \r\n", ""}, {"", ""}, {"x", "x"},
      {"\va\f", "\va\f"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimWhitespace(c.text), c.trimmed) << c.text;
}

TEST(Strings, UnquotedDropsOnePairOfDoubleQuotes) {
  const struct {
    const char* text;
    const char* unquoted;
  } cases[] = {
      {"\" a \"", " a "}, {"\"\"", ""},           {"\"", "\""},   {"\"a", "\"a"},
      {"a\"", "a\""},     {"\"\"a\"\"", "\"a\""}, {"'a'", "'a'"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Unquoted(c.text), c.unquoted) << c.text;
}

TEST(Strings, TakeLineTakesTheTextLineByLine) {
  const struct {
    const char* text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"a\r\nb\n\nc", {"a\r", "b", "", "c"}},
      {"a\n", {"a"}},  // a final line feed starts no further line
      {"\n", {""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string_view text = c.text;
    std::vector<std::string_view> lines;
    while (!text.empty()) lines.push_back(TakeLine(text));
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Strings, CaseIgnoringComparisonsFoldLettersAsUCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
    bool starts_with;
  } cases[] = {
      {"Content-Type", "content-type", true, true},
      {"abc", "ab", false, true},
      {"ab", "abc", false, false},
      {"", "", true, true},
      {"x", "", false, true},
      {"\xE9t\xE9", "\xC9T\xC9", true, true},  // e acute
      {"\x9A\xFF", "\x8A\x9F", true, true},    // s caron, y diaeresis
      {"\xDF", "SS", false, false},            // sharp s has no upper case
      {"a-b", "A_B", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(StartsWithIgnoringCase(c.a, c.b), c.starts_with) << c.a << " " << c.b;
  }
}

TEST(Strings, CaseMapsEveryWindows1252Letter) {
  const struct {
    const char* lower;
    const char* upper;
  } pairs[] = {
      {"abz", "ABZ"},
      {"\xE0\xE9\xFE", "\xC0\xC9\xDE"},          // a grave, e acute, thorn
      {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // s caron, oe, z caron, y diaeresis
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(UCase(p.lower), p.upper);
    EXPECT_EQ(LCase(p.upper), p.lower);
  }
  // Not letter pairs: digits, sharp s, micro, multiplication and division signs.
  const std::string kept = "1-_\xDF\xB5\xD7\xF7";
  EXPECT_EQ(UCase(kept), kept);
  EXPECT_EQ(LCase(kept), kept);
  // Written over a text with storage of its own, longer or shorter.
  for (std::string out : {std::string("previous text, longer"), std::string()}) {
    AssignUCase(out, "\xE0z1");
    EXPECT_EQ(out, "\xC0Z1");
  }
}

TEST(Strings, InStrFindsFromStart) {
  const struct {
    long start;
    std::string_view text;
    std::string_view find;
    Compare compare;
    long position;
  } cases[] = {
      {1, "abcabc", "bc", Compare::kBinary, 2},
      {3, "abcabc", "bc", Compare::kBinary, 5},
      {1, "abcabc", "BC", Compare::kBinary, 0},
      {1, "abcabc", "BC", Compare::kText, 2},
      {1, "x\xE9y", "\xC9", Compare::kText, 2},
      {2, "abc", "", Compare::kBinary, 2},
      {4, "abc", "", Compare::kBinary, 0},
      {1, "", "", Compare::kBinary, 0},
      {1, "ab", "abc", Compare::kBinary, 0},
      // Text compare: the first letter in either case, the rest folded as UCase folds.
      {1, "s x sERVER ErroR", "Server Error", Compare::kText, 5},
      {1, "sSsERVER", "server", Compare::kText, 3},
      {1, "<a/><ErrorString>", "<errorstring>", Compare::kText, 5},
      {1, "abcXYZ", "xyz", Compare::kText, 4},
      {1, "xyz", "XYZ", Compare::kText, 1},
      {1, "xxs", "SER", Compare::kText, 0},
      {4, "abcabc", "ABC", Compare::kText, 4},
      {5, "abcabc", "BCD", Compare::kText, 0},
      {1, "x\x9A\x9C\xFF", "\x8A\x8C\x9F", Compare::kText, 2},  // S caron, OE, Y diaeresis
      {1, "\xDF", "SS", Compare::kText, 0},                     // sharp s has no capital
      {1, "\xF7", "\xD7", Compare::kText, 0},                   // division and multiplication signs
      {1, std::string_view("a\0b", 3), std::string_view("A\0B", 3), Compare::kText, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InStr(c.start, c.text, c.find, c.compare), c.position)
        << c.start << " " << c.text << " " << c.find;
  }
  EXPECT_THAT([] { InStr(0, "abc", "a"); }, ::testing::Throws<RuntimeError>(::testing::Property(
                                                &RuntimeError::Number, kInvalidCall)));
}

// Every text of up to five characters from a few letters in both cases and a sign, searched
// from each start for every such text of up to three: found where the upper-cased text holds
// the upper-cased one.
TEST(Strings, InStrTextCompareFindsWhereUCaseTextsMatch) {
  constexpr std::string_view kAlphabet = "sS\x9A\x8A<";
  const auto texts_up_to = [&](std::size_t length) {
    std::vector<std::string> texts{""};
    for (std::size_t n = 0; n < texts.size(); ++n) {
      if (texts[n].size() == length) continue;
      for (char c : kAlphabet) texts.push_back(texts[n] + c);
    }
    return texts;
  };
  const std::vector<std::string> finds = texts_up_to(3);
  for (const std::string& text : texts_up_to(5)) {
    const std::string upper_text = UCase(text);
    for (const std::string& find : finds) {
      for (long start = 1; start <= static_cast<long>(text.size()); ++start) {
        const std::size_t at = upper_text.find(UCase(find), static_cast<std::size_t>(start - 1));
        const long expected = at == std::string::npos ? 0 : static_cast<long>(at) + 1;
        ASSERT_EQ(InStr(start, text, find, Compare::kText), expected)
            << start << " [" << text << "] [" << find << "]";
      }
    }
  }
}

TEST(StringsTest, ReplaceChangesEveryOccurrenceLeftToRight) {
  struct Case {
    std::string_view text, find, with, expected;
  };
  const Case cases[] = {
      {"a-b-c", "-", " ", "a b c"}, {"aaa", "aa", "b", "ba"}, {"abc", "", "x", "abc"},
      {"", "a", "b", ""},           {"aAa", "a", "x", "xAx"}, {"a&b", "&", " and ", "a and b"},
      {"--", "-", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Replace(c.text, c.find, c.with), c.expected) << c.text << " " << c.find;
  }
}

}  // namespace
}  // namespace platform::text
