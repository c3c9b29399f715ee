#pragma once
// Building blocks of the panes' markup: its colours, font pieces, and the escaping that keeps
// outside texts (service answers, contact fields) from being read as markup.

#include <string>
#include <string_view>

#include "platform/xml/escape.h"

namespace pellumar {

// Markup colours.
inline constexpr std::string_view kLabelColor = "#003300";         // labels and normal text
inline constexpr std::string_view kValueColor = "#3333CC";         // values
inline constexpr std::string_view kErrorColor = "#FF0000";         // errors
inline constexpr std::string_view kWarningColor = "#993300";       // warnings
inline constexpr std::string_view kNotRequestedColor = "#999999";  // not requested
inline constexpr std::string_view kPlainColor = "#000000";         // plain text
inline constexpr std::string_view kWhiteColor = "#FFFFFF";

// `text` with "&", "<" and ">" written "&amp;", "&lt;" and "&gt;", which the markup converter
// turns back into the characters.
using platform::xml::EscapeMarkup;

// Appends "<font color=", `color`, ">", `body`, "</font>" to `markup`; with `bold` the body is
// framed by "<b>" and "</b>" inside the font element. `body` is markup: escape outside texts.
void AppendFont(std::string& markup, std::string_view color, std::string_view body,
                bool bold = false);

}  // namespace pellumar
