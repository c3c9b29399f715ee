#pragma once
// Fonts and text measurement. A face name maps to an installed font through fontconfig:
// "Arial" and "MS Sans Serif" -> Liberation Sans, "Arial Narrow" -> Liberation Sans Narrow, any
// other -> DejaVu Sans. A character that font lacks (a Chinese or Japanese one, say) is drawn and
// measured from the first font that has it among those fontconfig sorts for the face; the line
// keeps the face's own height.
// Sizes are points at 96 dots per inch. Faces are loaded once and kept for the process.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/coding.h"
#include "platform/ui/draw/rect.h"

namespace platform::ui::draw {

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const Font&) const = default;
};

// Pixels of a size in points at 96 dpi, rounded to the nearest (8.25 pt -> 11 px).
int PointsToPixels(double points);

// The font family drawn for a face name (letter case does not count).
std::string FamilyFor(std::string_view face_name);

// Width and height in pixels of one line of text in the font, every character counted ("&"
// too), as GetTextExtentPoint32 measures it. The height is the font's line height, also for the
// empty text. Texts are ANSI unless `coding` says otherwise.
Size TextExtent(const Font& font, std::string_view text, text::Coding coding = text::Coding::kAnsi);

// Where each character of one line of text begins, in pixels from the line's start as the line is
// drawn, and last where the line ends: one more edge than the text has characters. The edge
// after a part of the text is that part's width.
std::vector<int> CharacterEdges(const Font& font, std::string_view text,
                                text::Coding coding = text::Coding::kAnsi);

// Pixels by which the font's accented capitals (as "É" in "MONTRÉAL") rise above the top of a
// line drawn in it, where the glyphs' grid fitting lifts them past the font's ascent; 0 when
// they stay inside. A line laid out this much below its box's top shows them whole.
int AccentRoom(const Font& font);

}  // namespace platform::ui::draw
