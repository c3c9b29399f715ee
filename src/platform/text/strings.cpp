/*
 * Trims, maps case and searches single-byte texts. Two 256-entry tables, built at compile time
 * from the letter pairs, give each byte's upper or lower form. UCase, LCase and AssignUCase
 * rewrite texts through these tables, and the ignoring-case comparisons match bytes by their upper
 * form. InStr uses a byte-by-byte find or FindIgnoringCase, which jumps with memchr between the
 * places where the first character stands in either case. The trimming functions, Unquoted and
 * TakeLine return views, so the caller's text must outlive them.
 */
#include "platform/text/strings.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text/runtime_error.h"

namespace platform::text {
namespace {

using CaseTable = std::array<unsigned char, 256>;

// Upper-case letters of Windows-1252 paired with their lower-case forms.
constexpr bool IsUpperWithLower(int byte) {
  // 0xD7 is left out of the range, so it maps to itself in both tables.
  return (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) ||
         byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9F;
}

constexpr int LowerOf(int upper) {
  // Most pairs lie 0x20 apart ('A' 0x41 to 'a' 0x61); the named exceptions lie 0x10 apart or end
  // at 0xFF.
  if (upper == 0x9F) return 0xFF;                                            // Y diaeresis
  if (upper == 0x8A || upper == 0x8C || upper == 0x8E) return upper + 0x10;  // S, OE, Z
  return upper + 0x20;
}

constexpr CaseTable MakeUpperTable() {
  CaseTable table{};
  // The table starts as identity, so every byte without a pair maps to itself; the loop below then
  // points each lower form back at its upper one.
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 0; b < 256; ++b) {
    if (IsUpperWithLower(b)) table[LowerOf(b)] = static_cast<unsigned char>(b);
  }
  return table;
}

constexpr CaseTable MakeLowerTable() {
  CaseTable table{};
  for (int b = 0; b < 256; ++b) {
    // Only the upper bytes move here; lower forms keep their identity entries, so LCase leaves 'a'
    // as 'a'.
    table[b] = static_cast<unsigned char>(IsUpperWithLower(b) ? LowerOf(b) : b);
  }
  return table;
}

constexpr CaseTable kUpper = MakeUpperTable();
constexpr CaseTable kLower = MakeLowerTable();

std::string Map(std::string_view text, const CaseTable& table) {
  std::string mapped(text);
  // The cast to unsigned char keeps bytes above 0x7F from indexing the table with a negative
  // value.
  for (char& c : mapped) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return mapped;
}

// Compares two characters as UCase maps them; an object, so that the algorithms inline it.
constexpr auto kSameIgnoringCase = [](char a, char b) {
  // Two bytes match when they map to the same upper form, so 'a' and 'A' match; bytes without a
  // pair must be equal.
  return kUpper[static_cast<unsigned char>(a)] == kUpper[static_cast<unsigned char>(b)];
};

// The position of the first occurrence of `find` (not empty) in `text`, letters compared as UCase
// maps them; npos when there is none. The places to compare are where `find`'s first character
// stands in either case, each case found by memchr.
std::size_t FindIgnoringCase(std::string_view text, std::string_view find) {
  constexpr std::size_t kNone = std::string_view::npos;
  // This also keeps `end` below from wrapping around when `find` is longer.
  if (find.size() > text.size()) return kNone;
  // For a text of 5 and a `find` of 2, `end` is 4, so places 0 to 3 are searched.
  const std::size_t end = text.size() - find.size() + 1;  // past the last place with room
  const auto next = [text, end](char c, std::size_t from) {
    // memchr looks only before `end`, so a place it finds always leaves room for the rest of
    // `find`.
    const void* at = from < end ? std::memchr(text.data() + from, c, end - from) : nullptr;
    return at == nullptr ? kNone
                         : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
  };
  const unsigned char upper = kUpper[static_cast<unsigned char>(find.front())];
  const char cases[2] = {static_cast<char>(upper), static_cast<char>(kLower[upper])};
  // For a first character without a pair both cases are equal, so the second list starts at npos
  // and only one list is walked.
  std::size_t at[2] = {next(cases[0], 0), cases[1] == cases[0] ? kNone : next(cases[1], 0)};
  const std::string_view rest = find.substr(1);
  for (;;) {
    // Taking the nearer candidate tries places in text order: in "xAbab" with "ab", place 1 comes
    // before place 3 and matches at once.
    const int k = at[1] < at[0] ? 1 : 0;
    if (at[k] == kNone) return kNone;
    if (std::equal(rest.begin(), rest.end(), text.begin() + at[k] + 1, kSameIgnoringCase)) {
      return at[k];
    }
    // Only the list just tried moves on; the other keeps its pending place.
    at[k] = next(cases[k], at[k] + 1);
  }
}

}  // namespace

std::string_view LTrim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Only the blank is removed; a text that is empty or all blanks gives an empty view.
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view RTrim(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) { return RTrim(LTrim(text)); }

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string_view TrimWhitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  // The length runs from the first to the last kept character inclusive: " a b\n" gives first 1
  // and last 3, so the result is "a b".
  return text.substr(first, text.find_last_not_of(kWhitespace) + 1 - first);
}

std::string_view Unquoted(std::string_view text) {
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  // Without a line feed, substr takes the whole text and all of it is consumed; otherwise the line
  // feed is dropped from both the line and the rest ("ab\ncd" gives "ab" and leaves "cd").
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

std::string UCase(std::string_view text) { return Map(text, kUpper); }

std::string LCase(std::string_view text) { return Map(text, kLower); }

void AssignUCase(std::string& out, std::string_view text) {
  // Each byte is written by transform after the resize, so nothing of out's old contents remains.
  out.resize(text.size());
  std::transform(text.begin(), text.end(), out.begin(),
                 [](char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form answers false for texts of different lengths.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), kSameIgnoringCase);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length check answers false early for a text shorter than the prefix.
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

long InStr(long start, std::string_view text, std::string_view find, Compare compare) {
  // A start below 1 is an error even when the text is empty.
  if (start < 1) throw RuntimeError(kInvalidCall);
  const auto from = static_cast<std::size_t>(start - 1);
  if (text.empty() || from >= text.size()) return 0;
  // This comes after the range check, so InStr(2, "ab", "") is 2 but InStr(3, "ab", "") is 0.
  if (find.empty()) return start;
  const std::string_view rest = text.substr(from);
  const std::size_t found =
      compare == Compare::kBinary ? rest.find(find) : FindIgnoringCase(rest, find);
  // `found` counts from the start of `rest`: InStr(2, "abcab", "ab") finds 2 in "bcab" and answers
  // 4.
  return found == std::string_view::npos ? 0 : start + static_cast<long>(found);
}

std::string Replace(std::string_view text, std::string_view find, std::string_view with) {
  // An empty `find` would match at every place without ever advancing.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    out.append(text.substr(from, at - from)).append(with);
    // The search resumes after the replaced occurrence, so occurrences never overlap and `with` is
    // never searched: Replace("aaa", "aa", "b") is "ba".
    from = at + find.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace platform::text
