#include "platform/text/strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
}

TEST(Strings, InStrFindsFromStart) {
  const struct {
    long start;
    const char* text;
    const char* find;
    Compare compare;
    long position;
  } cases[] = {
      {1, "abcabc", "bc", Compare::kBinary, 2}, {3, "abcabc", "bc", Compare::kBinary, 5},
      {1, "abcabc", "BC", Compare::kBinary, 0}, {1, "abcabc", "BC", Compare::kText, 2},
      {1, "x\xE9y", "\xC9", Compare::kText, 2}, {2, "abc", "", Compare::kBinary, 2},
      {4, "abc", "", Compare::kBinary, 0},      {1, "", "", Compare::kBinary, 0},
      {1, "ab", "abc", Compare::kBinary, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InStr(c.start, c.text, c.find, c.compare), c.position)
        << c.start << " " << c.text << " " << c.find;
  }
  EXPECT_THAT([] { InStr(0, "abc", "a"); }, ::testing::Throws<RuntimeError>(::testing::Property(
                                                &RuntimeError::Number, kInvalidCall)));
}

}  // namespace
}  // namespace platform::text
