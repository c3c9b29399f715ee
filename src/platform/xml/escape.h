#pragma once
// Escaping that keeps an outside text from being read as markup (XML or HTML).

#include <string>
#include <string_view>

namespace platform::xml {

// `text` with "&", "<" and ">" written "&amp;", "&lt;" and "&gt;": element content.
std::string EscapeMarkup(std::string_view text);

// `text` escaped as above, and with '"' and "'" written "&quot;" and "&#39;": a value that can
// stand between quotes of either kind.
std::string EscapeMarkupAttribute(std::string_view text);

// Appends `text` to `out` as element content of an XML document that a parser reads back:
// escaped as EscapeMarkup does, a carriage return as "&#13;" (so it survives the parser's
// line-end normalisation), and the other control characters XML 1.0 cannot carry (those below
// the blank but tab and line feed) as blanks.
void AppendXmlContent(std::string& out, std::string_view text);

}  // namespace platform::xml
