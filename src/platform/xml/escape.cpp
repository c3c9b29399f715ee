#include "platform/xml/escape.h"

#include <algorithm>

namespace platform::xml {
namespace {

// Where an escaped text stands.
enum class Place {
  kContent,     // element content of markup
  kAttribute,   // a quoted value
  kXmlContent,  // element content of an XML document read back by a parser
};

// What `c` is written as in `place`; empty when it stands as it is.
constexpr std::string_view Replacement(char c, Place place) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return place == Place::kAttribute ? "&quot;" : "";
    case '\'': return place == Place::kAttribute ? "&#39;" : "";
    case '\r': return place == Place::kXmlContent ? "&#13;" : "";
    case '\t':
    case '\n': return "";
    default: return place == Place::kXmlContent && static_cast<unsigned char>(c) < 0x20 ? " " : "";
  }
}

void AppendEscaped(std::string& out, std::string_view text, Place place) {
  while (!text.empty()) {
    const auto plain = std::find_if(text.begin(), text.end(),
                                    [place](char c) { return !Replacement(c, place).empty(); });
    out.append(text.begin(), plain);
    if (plain == text.end()) return;
    out.append(Replacement(*plain, place));
    text.remove_prefix(static_cast<std::size_t>(plain - text.begin()) + 1);
  }
}

std::string Escaped(std::string_view text, Place place) {
  std::string escaped;
  escaped.reserve(text.size());
  AppendEscaped(escaped, text, place);
  return escaped;
}

}  // namespace

std::string EscapeMarkup(std::string_view text) { return Escaped(text, Place::kContent); }

std::string EscapeMarkupAttribute(std::string_view text) {
  return Escaped(text, Place::kAttribute);
}

void AppendXmlContent(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Place::kXmlContent);
}

}  // namespace platform::xml
