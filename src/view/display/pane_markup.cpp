#include "view/display/pane_markup.h"

namespace pellumar {

std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

void AppendFont(std::string& markup, std::string_view color, std::string_view body, bool bold) {
  markup += "<font color=";
  markup += color;
  markup += '>';
  if (bold) markup += "<b>";
  markup += body;
  if (bold) markup += "</b>";
  markup += "</font>";
}

}  // namespace pellumar
