/*
 * PieceScanner walks a text from separator to separator and hands out only the non-empty pieces.
 * Splitter appends the separator to the caller's text, checks the length limit, counts the pieces
 * in a first pass to size the vector, then collects them in a second pass into a PieceList, which
 * turns an empty result into a single empty element. FindWordsInOrder scans the words on blanks
 * and chains case-insensitive InStr searches, each starting at the previous match.
 */
#include "common/text_helpers.h"

#include <optional>

#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;

// extended_length includes the appended separator; anything above kLongestSplitText raises error
// 6.
void CheckSplitLength(std::size_t extended_length) {
  if (extended_length > kLongestSplitText) throw RuntimeError(platform::text::kOverflow);
}

// The non-empty pieces of a text between separators, one after the other; the end of the text
// closes the last piece.
class PieceScanner {
 public:
  PieceScanner(std::string_view text, std::string_view separator)
      : rest_(text), separator_(separator) {}

  std::optional<std::string_view> Next() {
    while (!done_) {
      // An empty separator is never searched for, so the whole text becomes one piece instead of
      // the scan looping on empty matches.
      const std::size_t at = separator_.empty() ? std::string_view::npos : rest_.find(separator_);
      std::string_view piece = rest_.substr(0, at);
      if (at == std::string_view::npos) {
        done_ = true;
      } else {
        // Skips past the whole separator: with "a<>b" and "<>" the rest becomes "b".
        rest_.remove_prefix(at + separator_.size());
      }
      // Empty pieces, from doubled, leading or trailing separators, are skipped by going round the
      // loop again.
      if (!piece.empty()) return piece;
    }
    return std::nullopt;
  }

 private:
  std::string_view rest_;
  std::string_view separator_;
  bool done_ = false;
};

}  // namespace

PieceList::PieceList(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {
  // Keeps UBound at 1 or more, so Item(1) is always valid.
  if (pieces_.empty()) pieces_.emplace_back();
}

const std::string& PieceList::Item(long index) const {
  if (index < 1 || index > UBound()) throw RuntimeError(platform::text::kSubscriptOutOfRange);
  return pieces_[static_cast<std::size_t>(index - 1)];
}

PieceList Splitter(std::string& SplitString, std::string_view SplitLetter) {
  SplitString += SplitLetter;
  CheckSplitLength(SplitString.size());
  std::size_t count = 0;
  // The counting pass only sizes the reservation; both passes scan the same text with the same
  // separator, so they find the same pieces.
  for (PieceScanner counter(SplitString, SplitLetter); counter.Next();) ++count;
  std::vector<std::string> pieces;
  pieces.reserve(count);
  PieceScanner scanner(SplitString, SplitLetter);
  while (const auto piece = scanner.Next()) pieces.emplace_back(*piece);
  return PieceList(std::move(pieces));
}

std::int32_t FindWordsInOrder(std::string_view Words, std::string_view Text) {
  // Adds 1 as if a separator were appended, so a Words text of 32766 characters already overflows.
  CheckSplitLength(Words.size() + 1);
  PieceScanner words(Words, " ");
  long position = 1;
  std::size_t last_length = 0;
  while (const auto word = words.Next()) {
    // Searches from the previous match, not past it, so "a a" in "a" finds both words at position
    // 1.
    position = platform::text::InStr(position, Text, *word, platform::text::Compare::kText);
    if (position == 0) return 0;
    last_length = word->size();
  }
  // When Words holds no word at all (empty or only blanks), the answer is 0 rather than 1.
  if (last_length == 0) return 0;
  // For "b c" in "abcd": b is found at 2, then c at 3, so the answer is 3 + 1 = 4.
  return static_cast<std::int32_t>(position + static_cast<long>(last_length));
}

}  // namespace pellumar
