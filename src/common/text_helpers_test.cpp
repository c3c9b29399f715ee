/*
 * Tests Splitter's pieces, the separator it adds to the caller's text, Item's 1-based numbering
 * and the 16-bit length limit, and FindWordsInOrder's positions when words are found, missing,
 * overlapping, padded with blanks, written in ANSI letters of either case, or absent.
 */
#include "common/text_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using testing_support::RaisesError;

// Cases cover doubled, leading and trailing separators, an empty text and one of separators only
// (both give one empty piece), case-sensitive matching, a two-character separator, and an empty
// separator that leaves the text whole.
TEST(Splitter, AnswersTheNonEmptyPiecesAndExtendsTheCallersText) {
  const struct {
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a|b||c", "|", {"a", "b", "c"}},
      {"|a|", "|", {"a"}},
      {" x  y ", " ", {"x", "y"}},
      {"", ",", {""}},
      {"|||", "|", {""}},
      {"aXbxc", "x", {"aXb", "c"}},
      {"12-34", "-", {"12", "34"}},
      {"a<>b<><>c", "<>", {"a", "b", "c"}},
      {"a b", "", {"a b"}},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    const PieceList pieces = Splitter(text, c.separator);
    // The caller's text keeps the separator that Splitter appended.
    EXPECT_EQ(text, std::string(c.text) + c.separator);
    EXPECT_EQ(pieces.UBound(), static_cast<long>(c.pieces.size())) << c.text;
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces) << c.text;
  }
}

TEST(Splitter, ItemsAreNumberedFromOne) {
  std::string text = "AC|NC";
  const PieceList pieces = Splitter(text, "|");
  EXPECT_EQ(pieces.Item(1), "AC");
  EXPECT_EQ(pieces.Item(2), "NC");
  EXPECT_THAT([&] { pieces.Item(0); }, RaisesError(platform::text::kSubscriptOutOfRange));
  EXPECT_THAT([&] { pieces.Item(3); }, RaisesError(platform::text::kSubscriptOutOfRange));
}

// 32765 characters plus the separator make 32766, which is the limit and still splits; one
// character more overflows, and FindWordsInOrder adds 1 to the length of Words in the same way.
TEST(Splitter, PositionsAre16Bit) {
  std::string fits(32765, 'a');
  EXPECT_EQ(Splitter(fits, "|").UBound(), 1);
  std::string too_long(32766, 'a');
  EXPECT_THAT([&] { Splitter(too_long, "|"); }, RaisesError(platform::text::kOverflow));
  EXPECT_THAT([] { FindWordsInOrder(std::string(32766, 'a'), "a"); },
              RaisesError(platform::text::kOverflow));
}

// "ab b" in "ab" finds ab at 1, then b searched from 1 is found at 2, giving 2 + 1 = 3; "c b"
// gives 0 because b is searched from c's position 3.
TEST(FindWordsInOrder, AnswersThePositionAfterTheLastWord) {
  const struct {
    const char* words;
    const char* text;
    std::int32_t position;
  } cases[] = {
      {"b c", "abcd", 4}, {"c b", "abcd", 0},      {"B", "abc", 3},
      {"a a", "a", 2},    {"ab b", "ab", 3},       {"|", "AC|NC|", 4},
      {"-", "12345", 0},  {"  b   c ", "abcd", 4}, {"\xC9T\xC9", "l'\xE9t\xE9", 6},
      {"", "abc", 0},     {"   ", "abc", 0},       {"x", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindWordsInOrder(c.words, c.text), c.position) << c.words << " in " << c.text;
  }
}

}  // namespace
}  // namespace pellumar
