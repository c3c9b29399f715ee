#pragma once
// modHEX: texts as hex text, two upper-case hexadecimal digits per ANSI byte with a separator
// between the pairs ("abc" with a blank: "61 62 63"), and back.

#include <string>
#include <string_view>

namespace pellumar::modHEX {

// The pairs of the text's bytes with the separator between them; "" for an empty text.
std::string StrToHex(std::string_view Text, std::string_view Separator);

// The bytes whose pairs stand every SeparatorLength + 2 characters from the start (a text of
// exactly two characters is one pair whatever the separator length). What stands between the
// pairs is not examined, nor are up to SeparatorLength + 1 characters after the last pair (a line
// end, say); with a separator length of 0, a last odd character is a pair cut short. Error 9
// (subscript out of range) for a digit position holding anything but 0-9 or A-F, or a pair cut
// short; error 5 (invalid call) for a negative SeparatorLength.
std::string HexToStr(std::string_view Text, long SeparatorLength);

}  // namespace pellumar::modHEX
