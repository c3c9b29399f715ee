#pragma once
// X's STRING type is Latin-1: what a window name or a selection of that type carries. Internal to
// the presenter.

#include <string>
#include <string_view>

#include "platform/text/coding.h"

namespace platform::ui::presenter {

// The Latin-1 of a UTF-8 text, "?" for a character past U+00FF.
inline std::string Latin1Of(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = text::NextCharacter(text::Coding::kUtf8, utf8, at);
    latin1 += c < 0x100 ? static_cast<char>(c) : '?';
  }
  return latin1;
}

// The UTF-8 of a Latin-1 text.
inline std::string Utf8OfLatin1(std::string_view latin1) {
  std::string utf8;
  for (const char byte : latin1) {
    text::AppendCharacter(utf8, text::Coding::kUtf8, static_cast<unsigned char>(byte));
  }
  return utf8;
}

}  // namespace platform::ui::presenter
