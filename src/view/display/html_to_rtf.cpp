#include "view/display/html_to_rtf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace pellumar {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Credit lines written after the body when the footer is asked for.
constexpr std::array<std::string_view, 2> kFooterLines = {
    "Pellumar 2.0", "Address, name and phone verification by Corvenna Data"};

// Appends the decimal digits of a number.
void AppendNumber(std::string& out, long number) {
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  out.append(digits.data(), end);
}

void RemoveAll(std::string& text, std::string_view chars) {
  std::erase_if(
      text, [chars](char c) { return std::find(chars.begin(), chars.end(), c) != chars.end(); });
}

// Whether a byte starts something a text run does not copy as it stands: a control symbol to
// escape or, when `entities`, an entity to decode.
constexpr std::array<bool, 256> SpecialBytes(bool entities) {
  std::array<bool, 256> special{};
  special['\\'] = special['{'] = special['}'] = true;
  special['&'] = entities;
  return special;
}

// Appends `text`, with the bytes that `special` marks handled by `handle`, which answers how
// many bytes it took; every other byte is copied as it stands.
template <class Handle>
void AppendWith(std::string& out, std::string_view text, const std::array<bool, 256>& special,
                Handle&& handle) {
  while (!text.empty()) {
    const auto plain = std::find_if(text.begin(), text.end(), [&special](char c) {
      return special[static_cast<unsigned char>(c)];
    });
    out.append(text.begin(), plain);
    text.remove_prefix(static_cast<std::size_t>(plain - text.begin()));
    if (!text.empty()) text.remove_prefix(handle(text));
  }
}

// Text for an RTF body or table: backslash and braces become control symbols.
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr std::array<bool, 256> kSymbols = SpecialBytes(false);
  AppendWith(out, text, kSymbols, [&out](std::string_view rest) {
    out += '\\';
    out += rest.front();
    return std::size_t{1};
  });
}

// A text run: escaped as above, with the entities "&nbsp;", "&lt;", "&gt;" and "&amp;" decoded
// in one pass (so "&amp;lt;" stays "&lt;").
void AppendRun(std::string& out, std::string_view run) {
  struct Entity {
    std::string_view name;
    std::string_view rtf;
  };
  static constexpr std::array<Entity, 4> kEntities = {
      {{"&nbsp;", "\\~"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}};
  static constexpr std::array<bool, 256> kSymbolsAndEntities = SpecialBytes(true);
  AppendWith(out, run, kSymbolsAndEntities, [&out](std::string_view rest) {
    if (rest.front() != '&') {
      out += '\\';
      out += rest.front();
      return std::size_t{1};
    }
    for (const Entity& entity : kEntities) {
      if (rest.starts_with(entity.name)) {
        out += entity.rtf;
        return entity.name.size();
      }
    }
    out += '&';
    return std::size_t{1};
  });
}

// The markup with the replacements made in their order, each for every occurrence: `html`
// itself when none applies, else a view of `storage`.
std::string_view Replaced(std::string_view html, std::string& storage) {
  struct Replacement {
    std::string_view find;
    std::string_view with;
    // A character of `find` that markup seldom holds (every tag begins with "<"): the search
    // looks for it, then for the whole text around it.
    std::size_t anchor;

    bool FoundIn(std::string_view text) const {
      for (std::size_t at = text.find(find[anchor], anchor); at != std::string_view::npos;
           at = text.find(find[anchor], at + 1)) {
        if (text.substr(at - anchor).starts_with(find)) return true;
      }
      return false;
    }
  };
  // "&nbsp;" is decoded with the other entities, in the text runs.
  static constexpr std::array<Replacement, 7> kReplacements = {{
      {"/ncsc/lookups/abbr_state.txt", "", 9},  // "k"
      {"</HEAD><br>", "</HEAD>", 2},            // "H"
      {"<STRONG>", "<B>", 6},                   // "G"
      {"</STRONG>", "</B>", 7},                 // "G"
      {"<EM>", "<I>", 2},                       // "M"
      {"</EM>", "</I>", 3},                     // "M"
      {kCrLf, "", 0},
  }};
  std::string_view text = html;
  for (const Replacement& replacement : kReplacements) {
    if (!replacement.FoundIn(text)) continue;
    storage = platform::text::Replace(text, replacement.find, replacement.with);
    text = storage;
  }
  return text;
}

std::int16_t HexPair(std::string_view hex, std::size_t first) {
  if (first >= hex.size()) return 0;
  std::int16_t value = 0;
  for (char c : hex.substr(first, 2)) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      break;
    }
    value = static_cast<std::int16_t>(value * 16 + digit);
  }
  return value;
}

// The table position of `value`, appending it when it is missing.
std::size_t EntryOf(std::vector<std::string>& table, const std::string& value) {
  const auto index = static_cast<std::size_t>(IndexInArray(table, value));
  if (index < table.size() && table[index] == value) return index;
  table.push_back(value);
  return table.size() - 1;
}

// Writes a number as the run-time writes a double: integers without a decimal point, otherwise
// up to 15 significant digits.
std::string NumberText(double value) {
  if (value == 0) return "0";
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.15G", value);
  return buffer.data();
}

// The attribute value that starts at `start` and ends before the first blank from there on, or
// else before the first ">".
std::string ValueToBlankOrEnd(std::string_view tag, std::size_t start) {
  std::size_t end = tag.find(' ', start);
  if (end == std::string_view::npos) end = tag.find('>', start);
  return std::string(
      tag.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Where each attribute key first occurs in a tag, npos where it does not. Each key holds one
// "=", so one walk over the tag's "=" signs finds them all.
struct AttributeKeys {
  static constexpr std::string_view kFace = "FACE=";
  static constexpr std::string_view kSize = "SIZE=";
  static constexpr std::string_view kColor = "COLOR=";
  static constexpr std::string_view kStyle = "STYLE=\"BACKGROUND-COLOR:";
  static constexpr std::string_view kBack = "BACK=";
  static constexpr std::string_view kBgColor = "BGCOLOR=";
  static constexpr std::string_view kHref = "HREF=";

  explicit AttributeKeys(std::string_view tag) {
    for (std::size_t sign = tag.find('='); sign != std::string_view::npos;
         sign = tag.find('=', sign + 1)) {
      Note(tag, sign, kFace, face);
      Note(tag, sign, kSize, size);
      Note(tag, sign, kColor, color);
      Note(tag, sign, kStyle, style);
      Note(tag, sign, kBack, back);
      Note(tag, sign, kBgColor, bgcolor);
      Note(tag, sign, kHref, href);
    }
  }

  std::size_t face = std::string_view::npos;
  std::size_t size = std::string_view::npos;
  std::size_t color = std::string_view::npos;
  std::size_t style = std::string_view::npos;
  std::size_t back = std::string_view::npos;
  std::size_t bgcolor = std::string_view::npos;
  std::size_t href = std::string_view::npos;

 private:
  // Records where `key` starts when its "=" is the one at `sign` and it was not found before.
  static void Note(std::string_view tag, std::size_t sign, std::string_view key, std::size_t& at) {
    const std::size_t offset = key.find('=');
    if (at != std::string_view::npos || sign < offset) return;
    if (tag.substr(sign - offset).starts_with(key)) at = sign - offset;
  }
};

class Converter {
 public:
  std::string Convert(std::string_view html, bool footer_flag) {
    std::string replaced;
    const std::string_view markup = Replaced(html, replaced);
    body_.reserve(markup.size());
    Scan(markup);
    std::string rtf;
    rtf.reserve(body_.size() + 512);  // the tables before the body take a few hundred bytes
    rtf += "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      rtf += "{\\f";
      AppendNumber(rtf, static_cast<long>(i));
      rtf += "\\fnil\\fcharset0 ";
      AppendEscaped(rtf, fonts_[i]);
      rtf += ";}";
    }
    rtf += "}";
    rtf += kCrLf;
    rtf += "{\\colortbl ;";
    for (const std::string& color : colors_) {
      rtf += "\\red";
      AppendNumber(rtf, HexRed(color));
      rtf += "\\green";
      AppendNumber(rtf, HexGreen(color));
      rtf += "\\blue";
      AppendNumber(rtf, HexBlue(color));
      rtf += ";";
    }
    rtf += "}";
    rtf += kCrLf;
    rtf += "\\pard\\plain\\tx0";
    rtf += body_;
    if (footer_flag) {
      rtf += "\\line\\par ";
      for (std::size_t i = 0; i < kFooterLines.size(); ++i) {
        if (i > 0) (rtf += "\\line") += kCrLf;
        rtf += kFooterLines[i];
      }
    }
    rtf += "}";
    return rtf;
  }

 private:
  void Scan(std::string_view html) {
    std::size_t position = 0;
    for (std::size_t round = 0; round < html.size(); ++round) {
      const std::size_t open = html[position] == '<' ? position : html.find('<', position);
      if (open == std::string_view::npos) return;
      const std::size_t close = html.find('>', open);
      if (close == std::string_view::npos) {
        throw platform::text::RuntimeError(platform::text::kInvalidCall, "Tag without its end");
      }
      platform::text::AssignUCase(tag_, html.substr(open, close - open + 1));
      const std::string_view tag = tag_;
      position = close;
      WholeTag(tag);
      const AttributeKeys keys(tag);
      if (tag[1] != '/' && tag.find("FONT") != std::string_view::npos) FontTag(tag, keys);
      BackgroundAndLink(tag, keys);
      const std::size_t next = html.find('<', close + 1);
      if (next == std::string_view::npos) return;
      position = next;
      TextRun(html.substr(close + 1, next - close - 1));
    }
  }

  void WholeTag(std::string_view tag) {
    struct Output {
      std::string_view tag;
      std::string_view rtf;
    };
    static constexpr std::array<Output, 11> kWholeTags = {{
        {"<B>", "\\b1"},
        {"</B>", "\\b0"},
        {"<I>", "\\i1"},
        {"</I>", "\\i0"},
        {"<U>", "\\ul1"},
        {"</U>", "\\ul0"},
        {"<BR>", "\r\n\\par "},
        {"</P>", "\r\n\\par "},
        {"<P>", "\\line\\par "},
        {"<HR>", "\\line\r\n------------------------------------\r\n\\par "},
        {"<TR>", "\\line"},
    }};
    if (tag == "</FONT>") {
      body_ += "\\cf1";
      font_closed_ = true;
      return;
    }
    for (const Output& whole : kWholeTags) {
      if (tag == whole.tag) {
        body_ += whole.rtf;
        return;
      }
    }
  }

  void FontTag(std::string_view tag, const AttributeKeys& keys) {
    font_closed_ = false;
    if (keys.face != std::string_view::npos) {
      face_given_ = true;
      const std::size_t start = keys.face + AttributeKeys::kFace.size();
      std::size_t end = tag.find('"', start + 1);
      if (end == std::string::npos) end = tag.find(' ', start);
      if (end == std::string::npos) end = tag.find('>', start);
      std::string value(tag.substr(start, end - start));
      RemoveAll(value, "\"");
      if (!value.empty()) {
        const std::size_t count = fonts_.size();
        const std::size_t entry = EntryOf(fonts_, value);
        // Entries never move, so the first face added keeps its number.
        if (fonts_.size() > count && !first_face_added_) {
          first_face_added_ = true;
          first_face_word_ = "\\f";
          AppendNumber(first_face_word_, static_cast<long>(entry));
        }
        body_ += "\\f";
        AppendNumber(body_, static_cast<long>(entry));
      }
    } else {
      face_given_ = false;
    }
    if (keys.size != std::string_view::npos) {
      std::string value = ValueToBlankOrEnd(tag, keys.size + AttributeKeys::kSize.size());
      RemoveAll(value, "\"");
      if (!value.empty()) {
        size_word_ = "\\fs";
        AppendNumber(size_word_,
                     platform::text::CInt(platform::text::Val(HtmlFontSizeToRtf(value))));
        size_word_ += ' ';
      }
    }
    if (keys.color != std::string_view::npos) {
      std::string value = ValueToBlankOrEnd(tag, keys.color + AttributeKeys::kColor.size());
      RemoveAll(value, "\"#");
      if (!value.empty()) AppendColorWord("\\cf", value);
    }
  }

  // Appends `word` and the colour's number, the colour entered in the table when missing.
  void AppendColorWord(std::string_view word, const std::string& color) {
    body_ += word;
    AppendNumber(body_, static_cast<long>(EntryOf(colors_, color) + 1));
  }

  void Highlight(std::string value) {
    RemoveAll(value, "\" #");
    if (!value.empty()) AppendColorWord("\\highlight", value);
  }

  void BackgroundAndLink(std::string_view tag, const AttributeKeys& keys) {
    if (keys.style != std::string_view::npos) {
      // Up to the first blank (or ">"), and the seven characters after it within the tag.
      const std::size_t start = keys.style + AttributeKeys::kStyle.size();
      std::size_t end = tag.find(' ', start);
      if (end == std::string::npos) end = tag.find('>', start);
      Highlight(std::string(tag.substr(start, end - start + 7)));
    }
    if (keys.back != std::string_view::npos) {
      Highlight(ValueToBlankOrEnd(tag, keys.back + AttributeKeys::kBack.size()));
    }
    if (keys.bgcolor != std::string_view::npos) {
      Highlight(ValueToBlankOrEnd(tag, keys.bgcolor + AttributeKeys::kBgColor.size()));
    }
    if (keys.href != std::string_view::npos) {
      // After the key and the opening double quote.
      const std::size_t start = keys.href + AttributeKeys::kHref.size() + 1;
      const std::size_t end = start <= tag.size() ? tag.find('"', start) : std::string_view::npos;
      if (end == std::string_view::npos) return;
      const std::string link = platform::text::LCase(tag.substr(start, end - start));
      if (link.empty()) return;
      body_ += "\\ul1";
      AppendColorWord("\\cf", "0000ff");
      body_ += "<";
      AppendEscaped(body_, link);
      body_ += ">\\ul0";
    }
  }

  void TextRun(std::string_view run) {
    if (run.empty()) return;
    if (!face_given_ && font_closed_) body_ += first_face_word_;
    body_ += size_word_;
    AppendRun(body_, run);
  }

  std::vector<std::string> fonts_ = {"Arial Narrow", "Arial Narrow"};
  std::vector<std::string> colors_ = {"000000", "ff0000", "00ff00", "0000ff"};
  std::string size_word_ = "\\fs16 ";  // the size's control word and its blank, for a run
  bool face_given_ = false;
  bool font_closed_ = false;
  bool first_face_added_ = false;
  std::string first_face_word_ = "\\f0";  // selects the first face added, font 0 before one is
  std::string tag_;                       // the tag being read, in upper case
  std::string body_;
};

}  // namespace

std::string HtmlToRtf(std::string_view html, bool footer_flag) {
  try {
    return Converter().Convert(html, footer_flag);
  } catch (const platform::text::RuntimeError&) {
    return {};
  }
}

std::int16_t HexRed(std::string_view hex) { return HexPair(hex, 0); }
std::int16_t HexGreen(std::string_view hex) { return HexPair(hex, 2); }
std::int16_t HexBlue(std::string_view hex) { return HexPair(hex, 4); }

long IndexInArray(const std::vector<std::string>& list, std::string_view value) {
  // The entries are a few short texts, compared in place rather than through the C library.
  const auto it = std::find_if(list.begin(), list.end(), [value](const std::string& entry) {
    if (entry.size() != value.size()) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (entry[i] != value[i]) return false;
    }
    return true;
  });
  return it == list.end() ? 0 : static_cast<long>(it - list.begin());
}

std::string HtmlFontSizeToRtf(std::string_view size) {
  static constexpr std::array<std::string_view, 7> kHtmlSizes = {"15", "20", "24", "27",
                                                                 "36", "48", "72"};
  if (size.size() == 1 && size[0] >= '1' && size[0] <= '7') {
    return std::string(kHtmlSizes[static_cast<std::size_t>(size[0] - '1')]);
  }
  const double tenths = platform::text::RoundHalfEven(platform::text::Val(size) * 10);
  const double half_points = tenths / 10 * 2;
  if (!std::isfinite(half_points)) throw platform::text::RuntimeError(platform::text::kOverflow);
  return NumberText(half_points);
}

bool IsArrayEmpty(const std::vector<std::string>& list) { return list.empty(); }

}  // namespace pellumar
