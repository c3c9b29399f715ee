#pragma once
// Markup to rich text: turns the panes' HTML-like markup into the RTF document a rich-text pane
// takes. A single-pass tag scanner with its own font and colour tables, not an HTML parser.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellumar {

// The RTF document for `html`. With `footer_flag` the credit lines follow the body. Answers the
// empty text when the conversion fails: a "<" without a ">" after it, or a SIZE= value whose
// doubled size does not fit 16 bits. Text runs decode "&nbsp;" (to a no-break space), "&lt;",
// "&gt;" and "&amp;", so callers escape outside texts with the last three.
std::string HtmlToRtf(std::string_view html, bool footer_flag);

// The value of characters 1-2, 3-4 or 5-6 of `hex` read as a hexadecimal number (either case);
// reading stops at the first character that is not a hex digit; a missing pair, or one beginning
// with such a character, gives 0.
std::int16_t HexRed(std::string_view hex);
std::int16_t HexGreen(std::string_view hex);
std::int16_t HexBlue(std::string_view hex);

// The position, from 0, of the first element equal to `value` (case counts); 0 when there is
// none or the list is empty.
long IndexInArray(const std::vector<std::string>& list, std::string_view value);

// HTML font size to RTF half-points: "1".."7" -> "15", "20", "24", "27", "36", "48", "72"; any
// other text -> its numeric value (Val; 0 for none) rounded to one decimal, halves to even, times
// two ("10" -> "20", "12.5" -> "25"). Error 6 (overflow) for a number beyond a double's range.
std::string HtmlFontSizeToRtf(std::string_view size);

// True when the list has no bounds, which for a vector is: no element.
bool IsArrayEmpty(const std::vector<std::string>& list);

}  // namespace pellumar
