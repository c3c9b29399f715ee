#include "view/display/html_to_rtf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace pellumar {
namespace {

using platform::text::UCase;

constexpr std::string_view kCrLf = "\r\n";

// Credit lines written after the body when the footer is asked for.
constexpr std::array<std::string_view, 2> kFooterLines = {
    "Pellumar 2.0", "Address, name and phone verification by Corvenna Data"};

void ReplaceAll(std::string& text, std::string_view find, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out.append(with);
    from = at + find.size();
  }
  out.append(text, from);
  text = std::move(out);
}

void RemoveAll(std::string& text, std::string_view chars) {
  std::erase_if(text, [chars](char c) { return chars.find(c) != std::string_view::npos; });
}

// Text for an RTF body or table: backslash and braces become control symbols.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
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
  for (std::size_t i = 0; i < run.size();) {
    const auto entity = std::find_if(kEntities.begin(), kEntities.end(), [&](const Entity& e) {
      return run.substr(i).starts_with(e.name);
    });
    if (entity != kEntities.end()) {
      out += entity->rtf;
      i += entity->name.size();
    } else {
      AppendEscaped(out, run.substr(i, 1));
      ++i;
    }
  }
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
std::string ValueToBlankOrEnd(const std::string& tag, std::size_t start) {
  std::size_t end = tag.find(' ', start);
  if (end == std::string::npos) end = tag.find('>', start);
  return tag.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class Converter {
 public:
  std::string Convert(std::string html, bool footer_flag) {
    for (const auto& [find, with] : kReplacements) ReplaceAll(html, find, with);
    Scan(html);
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
      AppendEscaped(rtf, fonts_[i]);
      rtf += ";}";
    }
    rtf += "}";
    rtf += kCrLf;
    rtf += "{\\colortbl ;";
    for (const std::string& color : colors_) {
      rtf += "\\red" + std::to_string(HexRed(color)) + "\\green" + std::to_string(HexGreen(color)) +
             "\\blue" + std::to_string(HexBlue(color)) + ";";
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
  struct Replacement {
    std::string_view find;
    std::string_view with;
  };
  // "&nbsp;" is decoded with the other entities, in the text runs.
  static constexpr std::array<Replacement, 7> kReplacements = {{
      {"/ncsc/lookups/abbr_state.txt", ""},
      {"</HEAD><br>", "</HEAD>"},
      {"<STRONG>", "<B>"},
      {"</STRONG>", "</B>"},
      {"<EM>", "<I>"},
      {"</EM>", "</I>"},
      {kCrLf, ""},
  }};

  void Scan(const std::string& html) {
    std::size_t position = 0;
    for (std::size_t round = 0; round < html.size(); ++round) {
      const std::size_t open = html.find('<', position);
      if (open == std::string::npos) return;
      const std::size_t close = html.find('>', open);
      if (close == std::string::npos) {
        throw platform::text::RuntimeError(platform::text::kInvalidCall, "Tag without its end");
      }
      const std::string tag = UCase(std::string_view(html).substr(open, close - open + 1));
      position = close;
      WholeTag(tag);
      if (tag.find("FONT") != std::string::npos && tag[1] != '/') FontTag(tag);
      BackgroundAndLink(tag);
      const std::size_t next = html.find('<', close + 1);
      if (next == std::string::npos) return;
      position = next;
      TextRun(std::string_view(html).substr(close + 1, next - close - 1));
    }
  }

  void WholeTag(const std::string& tag) {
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
      if (tag == whole.tag) body_ += whole.rtf;
    }
  }

  void FontTag(const std::string& tag) {
    font_closed_ = false;
    if (const std::size_t face = tag.find("FACE="); face != std::string::npos) {
      face_given_ = true;
      const std::size_t start = face + 5;
      std::size_t end = tag.find('"', start + 1);
      if (end == std::string::npos) end = tag.find(' ', start);
      if (end == std::string::npos) end = tag.find('>', start);
      std::string value = tag.substr(start, end - start);
      RemoveAll(value, "\"");
      if (!value.empty()) {
        const std::size_t count = fonts_.size();
        const std::size_t entry = EntryOf(fonts_, value);
        if (fonts_.size() > count && first_face_.empty()) first_face_ = value;
        body_ += "\\f" + std::to_string(entry);
      }
    } else {
      face_given_ = false;
    }
    if (const std::size_t size = tag.find("SIZE="); size != std::string::npos) {
      std::string value = ValueToBlankOrEnd(tag, size + 5);
      RemoveAll(value, "\"");
      if (!value.empty()) {
        size_ = platform::text::CInt(platform::text::Val(HtmlFontSizeToRtf(value)));
      }
    }
    if (const std::size_t color = tag.find("COLOR="); color != std::string::npos) {
      std::string value = ValueToBlankOrEnd(tag, color + 6);
      RemoveAll(value, "\"#");
      if (!value.empty()) body_ += "\\cf" + std::to_string(EntryOf(colors_, value) + 1);
    }
  }

  void Highlight(std::string value) {
    RemoveAll(value, "\" #");
    if (!value.empty()) body_ += "\\highlight" + std::to_string(EntryOf(colors_, value) + 1);
  }

  void BackgroundAndLink(const std::string& tag) {
    constexpr std::string_view kStyle = "STYLE=\"BACKGROUND-COLOR:";
    if (const std::size_t style = tag.find(kStyle); style != std::string::npos) {
      // Up to the first blank (or ">"), and the seven characters after it within the tag.
      const std::size_t start = style + kStyle.size();
      std::size_t end = tag.find(' ', start);
      if (end == std::string::npos) end = tag.find('>', start);
      Highlight(tag.substr(start, end - start + 7));
    }
    for (std::string_view key : {std::string_view("BACK="), std::string_view("BGCOLOR=")}) {
      if (const std::size_t at = tag.find(key); at != std::string::npos) {
        Highlight(ValueToBlankOrEnd(tag, at + key.size()));
      }
    }
    if (const std::size_t href = tag.find("HREF="); href != std::string::npos) {
      const std::size_t start = href + 6;
      const std::size_t end = start <= tag.size() ? tag.find('"', start) : std::string::npos;
      if (end == std::string::npos) return;
      const std::string link = platform::text::LCase(tag.substr(start, end - start));
      if (link.empty()) return;
      body_ += "\\ul1\\cf" + std::to_string(EntryOf(colors_, "0000ff") + 1) + "<";
      AppendEscaped(body_, link);
      body_ += ">\\ul0";
    }
  }

  void TextRun(std::string_view run) {
    if (run.empty()) return;
    if (!face_given_ && font_closed_) {
      body_ += "\\f" + std::to_string(IndexInArray(fonts_, first_face_));
    }
    body_ += "\\fs" + std::to_string(size_) + " ";
    AppendRun(body_, run);
  }

  std::vector<std::string> fonts_ = {"Arial Narrow", "Arial Narrow"};
  std::vector<std::string> colors_ = {"000000", "ff0000", "00ff00", "0000ff"};
  int size_ = 16;
  bool face_given_ = false;
  bool font_closed_ = false;
  std::string first_face_;
  std::string body_;
};

}  // namespace

std::string HtmlToRtf(std::string_view html, bool footer_flag) {
  try {
    return Converter().Convert(std::string(html), footer_flag);
  } catch (const platform::text::RuntimeError&) {
    return {};
  }
}

std::int16_t HexRed(std::string_view hex) { return HexPair(hex, 0); }
std::int16_t HexGreen(std::string_view hex) { return HexPair(hex, 2); }
std::int16_t HexBlue(std::string_view hex) { return HexPair(hex, 4); }

long IndexInArray(const std::vector<std::string>& list, std::string_view value) {
  const auto it = std::find(list.begin(), list.end(), value);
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
