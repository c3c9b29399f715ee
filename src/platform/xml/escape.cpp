#include "platform/xml/escape.h"

#include <algorithm>
#include <array>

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

// The bytes that `place` replaces.
using Replaced = std::array<bool, 256>;
constexpr Replaced ReplacedIn(Place place) {
  Replaced replaced{};
  for (int b = 0; b < 256; ++b) replaced[b] = !Replacement(static_cast<char>(b), place).empty();
  return replaced;
}

template <Place place>
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr Replaced kReplaced = ReplacedIn(place);
  while (!text.empty()) {
    const auto plain = std::find_if(
        text.begin(), text.end(), [](char c) { return kReplaced[static_cast<unsigned char>(c)]; });
    out.append(text.begin(), plain);
    if (plain == text.end()) return;
    out.append(Replacement(*plain, place));
    text.remove_prefix(static_cast<std::size_t>(plain - text.begin()) + 1);
  }
}

template <Place place>
std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  AppendEscaped<place>(escaped, text);
  return escaped;
}

}  // namespace

std::string EscapeMarkup(std::string_view text) { return Escaped<Place::kContent>(text); }

std::string EscapeMarkupAttribute(std::string_view text) {
  return Escaped<Place::kAttribute>(text);
}

void AppendXmlContent(std::string& out, std::string_view text) {
  AppendEscaped<Place::kXmlContent>(out, text);
}

}  // namespace platform::xml
