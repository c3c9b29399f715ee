#pragma once
// Reads RTF as the rich-text box takes it: the plain text and its runs of character formatting.
// Reads groups, the font and colour tables, \pard \plain \fN \fsN \cfN \highlightN \b \i \ul
// \ulnone \par \line \tab, the symbols \\ \{ \} \~, \'hh and \uN; unknown control words and
// destinations are skipped. It never fails: a text that is not RTF is taken as plain text, and
// malformed RTF gives whatever text could be read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/draw/color.h"

namespace platform::ui::rtf {

struct CharFormat {
  std::string font_name;             // from the font table; empty when the document names no font
  int half_points = 24;              // \fsN; RTF's default is 12 points
  std::optional<draw::Color> color;  // \cfN; nullopt is the automatic (window text) colour
  std::optional<draw::Color> highlight;  // \highlightN; nullopt is no highlight
  bool bold = false;
  bool italic = false;
  bool underline = false;

  double Points() const { return half_points / 2.0; }
  bool operator==(const CharFormat&) const = default;
};

// A stretch of the plain text with one format. Runs cover the text in order, without gaps, and
// neighbouring runs differ in format.
struct Run {
  std::size_t start = 0;  // byte position in the plain text, from 0
  std::size_t length = 0;
  CharFormat format;

  bool operator==(const Run&) const = default;
};

struct RichText {
  // ANSI code-page text; each \par and \line is CR LF, \tab a tab, \~ the no-break space 0xA0.
  std::string text;
  std::vector<Run> runs;
};

// Reads an RTF document. Text that does not begin with "{\rtf" comes back as one plain run.
RichText ReadRtf(std::string_view rtf);

}  // namespace platform::ui::rtf
