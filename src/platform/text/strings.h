#pragma once
// The run-time's text functions on ANSI (Windows-1252) texts: trimming, case mapping and search.

#include <string>
#include <string_view>

namespace platform::text {

// Without leading (LTrim), trailing (RTrim) or both (Trim) blanks; only the blank (code 32) is
// removed, as the run-time does, never tabs or line ends. The answer is a view into `text`.
std::string_view LTrim(std::string_view text);
std::string_view RTrim(std::string_view text);
std::string_view Trim(std::string_view text);
// Whether `text` is empty or blanks only (Trim leaves nothing).
bool IsBlank(std::string_view text);

// Without leading and trailing blanks, tabs, CR and LF (Trim removes blanks only); a view.
std::string_view TrimWhitespace(std::string_view text);

// Without the pair of double quotes around it, when it begins and ends with one (two quotes
// alone give the empty text; a lone quote stays); a view.
std::string_view Unquoted(std::string_view text);

// The text up to its first line feed (the whole text when it has none), taken off the front of
// `text` together with that line feed; a view. A CR before the line feed stays in the line.
std::string_view TakeLine(std::string_view& text);

// Upper or lower case of every letter of Windows-1252 (ASCII, the accented Latin-1 letters and
// the letter pairs S/s, Z/z caron, OE/oe and Y diaeresis); other bytes are kept.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
// UCase of `text` written over `out`, whose storage is reused.
void AssignUCase(std::string& out, std::string_view text);

// Whether `a` and `b` are equal with letters compared as UCase maps them.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether `text` begins with `prefix`, letters compared as UCase maps them.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

enum class Compare {
  kBinary,  // byte by byte
  kText,    // ignoring case, letters as UCase maps them
};

// The 1-based position of the first occurrence of `find` in `text` at or after position `start`,
// or 0 when there is none. An empty `find` answers `start`; an empty `text`, or a `start` past
// its end, answers 0. Error 5 (invalid call) for a `start` below 1.
long InStr(long start, std::string_view text, std::string_view find,
           Compare compare = Compare::kBinary);

// The text with every occurrence of `find` replaced by `with`, scanning left to right and
// comparing byte by byte (Replace with binary compare); an empty `find` leaves the text as it is.
std::string Replace(std::string_view text, std::string_view find, std::string_view with);

}  // namespace platform::text
