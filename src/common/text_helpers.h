#pragma once
// Splitting texts into pieces and finding words in order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellumar {

// The answer of Splitter: pieces numbered from 1, never fewer than one element (a single empty
// one when the text held no piece).
class PieceList {
 public:
  explicit PieceList(std::vector<std::string> pieces);

  // The number of the last element.
  long UBound() const { return static_cast<long>(pieces_.size()); }
  // Element 1 to UBound(); error 9 (subscript out of range) for any other number.
  const std::string& Item(long index) const;

  auto begin() const { return pieces_.begin(); }
  auto end() const { return pieces_.end(); }

 private:
  std::vector<std::string> pieces_;
};

// The longest text Splitter splits, the separator it appends included: positions are 16-bit.
inline constexpr std::size_t kLongestSplitText = 32766;

// Appends SplitLetter to the caller's SplitString (which keeps it) and answers the non-empty
// pieces between separators, in order; empty pieces are dropped. The separator is compared
// exactly, case included; an empty one leaves the text whole. Error 6 (overflow) when the
// extended text has 32767 characters or more (after the separator was appended).
PieceList Splitter(std::string& SplitString, std::string_view SplitLetter);

// Finds the blank-separated words of Words in Text in order, ignoring case, each search starting
// at the previous word's match (so a word may be found at or inside it). Answers the position
// just after the last word's match (1-based), or 0 when a word is missing or Words holds none.
// Error 6 (overflow) for a Words text of 32766 characters or more.
std::int32_t FindWordsInOrder(std::string_view Words, std::string_view Text);

}  // namespace pellumar
