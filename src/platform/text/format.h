#pragma once
// The run-time's Format of a text with a user-defined numeric format.

#include <string>
#include <string_view>

namespace platform::text {

// `Expression` read as a number, as CDbl reads a text, and shown by the digit placeholders of
// `FormatText`: "#" shows a digit or nothing, but from the first "0" on every placeholder ("0" or
// "#") shows a digit or "0"; a backslash shows the next character as it stands (a lone backslash at
// the end shows nothing); every other character of the format shows as it stands. The number is
// rounded to a whole number (halves away from zero); its digits fill the placeholders from the
// right, and digits beyond the placeholders stand before the first one; zero has no digits. A
// negative number is preceded by "-". A text that is not a number, and a format without a
// placeholder, give `Expression` unchanged.
// Format("2175550100", "(###) ###-####") is "(217) 555-0100", and so is
// Format("2175550100", "\(###\) ###-####"); Format("1", "#0##") is "001".
std::string Format(std::string_view Expression, std::string_view FormatText);

}  // namespace platform::text
