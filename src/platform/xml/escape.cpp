#include "platform/xml/escape.h"

namespace platform::xml {
namespace {

std::string Escaped(std::string_view text, bool quotes) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += quotes ? "&quot;" : "\""; break;
      case '\'': escaped += quotes ? "&#39;" : "'"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeMarkup(std::string_view text) { return Escaped(text, /*quotes=*/false); }

std::string EscapeMarkupAttribute(std::string_view text) {
  return Escaped(text, /*quotes=*/true);
}

}  // namespace platform::xml
