#pragma once
// The glyph source behind text drawing and measuring: fontconfig picks the font file, FreeType
// renders. Faces, the font that draws each character a face lacks, and rendered glyphs are cached
// for the life of the process; the engine belongs to the user-interface thread.
//
// Glyphs are fitted to the pixel grid vertically only, so a line keeps their advances unrounded,
// in 64ths of a pixel, and draws each glyph where its pen stands, to a quarter of a pixel: the
// spaces between letters and words stay as the font sets them at every size.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/draw/font.h"

namespace platform::ui::draw::detail {

// Quarters of a pixel a glyph is drawn at, right of a whole pixel.
inline constexpr int kGlyphPhases = 4;

// The pen's place on a line, `pen` 64ths of a pixel from its start: the whole pixel the glyph
// there is drawn from and the quarter beyond it.
struct PenPlace {
  int pixel;
  int phase;
};
constexpr PenPlace PlaceOfPen(int pen) {
  const int quarters = (pen + 8) >> 4;
  return {quarters >> 2, quarters & (kGlyphPhases - 1)};
}
// The whole pixels `pen` 64ths of a pixel make, rounded.
constexpr int PixelsOf(int pen) { return (pen + 32) >> 6; }

struct Glyph {
  int advance = 0;  // 64ths of a pixel to the next glyph's origin
  int left = 0;     // bitmap's left edge from the origin
  int top = 0;      // bitmap's top edge above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // width * rows, 0..255
};

struct LineMetrics {
  int ascent = 0;         // baseline below the line's top
  int height = 0;         // line height
  int average_width = 0;  // average character width (tab stops)
};

// A font as the engine renders it: one face at one pixel size.
class FaceSize {
 public:
  virtual ~FaceSize() = default;
  virtual const LineMetrics& Metrics() const = 0;
  // How far the accented capitals rise above the line's top, measured on the first call.
  virtual int AccentRoom() = 0;
  // The glyph of one character drawn `phase` quarters of a pixel right of a whole pixel (its
  // advance is the same at every phase), from the fallback font when this face lacks it (in this
  // face's pixel size), or this face's box when no font has it.
  virtual const Glyph& GlyphOf(char32_t code_point, int phase) = 0;
};

// The cached face for the font. Throws std::runtime_error when no font file can be found.
FaceSize& FaceFor(const Font& font);

// Width of one line of text in whole pixels, every character counted.
int LineWidth(FaceSize& face, std::string_view text, text::Coding coding);

}  // namespace platform::ui::draw::detail
