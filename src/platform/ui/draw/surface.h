#pragma once
// The drawing surface: an RGBA picture that keeps what was drawn until it is drawn over, with the
// state of a device context (fore and text colours, font, viewport) and the drawing calls the
// controls use. Coordinates are pixels, (0, 0) at the top left; rectangles exclude their right and
// bottom edges. Drawing outside the surface, the viewport or the window region is clipped.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/draw/color.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/draw/region.h"

namespace platform::ui::draw {

// Flags of DrawText, as the original numbers them.
enum DrawTextFlags : unsigned {
  DT_LEFT = 0x0,
  DT_TOP = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,  // with DT_SINGLELINE only
  DT_BOTTOM = 0x8,   // with DT_SINGLELINE only
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_NOPREFIX = 0x800,
};

// GetPixel's answer for a point outside the surface.
inline constexpr std::uint32_t kInvalidColor = 0xFFFFFFFF;

class Surface {
 public:
  // A surface of the size, filled with the colour.
  Surface(int width, int height, Color background = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changes the size and fills the whole new picture with the colour.
  void Resize(int width, int height, Color background);

  // --- Device-context state ---
  // The fore colour is the colour of lines and also becomes the text colour (ForeColor).
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color color);
  // The text colour alone (SetTextColor); the fore colour stays.
  Color TextColor() const { return text_color_; }
  void SetTextColor(Color color) { text_color_ = color; }
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_ = font; }
  void SetFontBold(bool bold) { font_.bold = bold; }

  // Moves the origin of every drawing call to the rectangle's top-left corner and clips drawing
  // to the rectangle (surface coordinates); a control drawn on its form's surface uses this.
  void SetViewport(const Rect& rect);
  void ResetViewport();

  // The window region (surface coordinates): nothing is drawn outside it, and HitTest answers
  // false outside it. std::nullopt removes it (the whole surface).
  void SetWindowRegion(std::optional<Region> region);
  const std::optional<Region>& WindowRegion() const { return window_region_; }
  // True when (x, y), in surface coordinates, lies on the surface and inside the window region.
  bool HitTest(int x, int y) const;

  // --- Drawing ---
  // Fills the whole viewport with the colour (clearing the surface).
  void Clear(Color color);
  // FillRect: every pixel of the rectangle.
  void FillRect(const Rect& rect, Color color);
  // FrameRect: a one-pixel border inside the rectangle.
  void FrameRect(const Rect& rect, Color color);
  // Makes the colour the fore colour, then draws from (x1, y1) towards (x2, y2), leaving the end
  // pixel undrawn (MoveToEx + LineTo).
  void Line(int x1, int y1, int x2, int y2, Color color);
  void SetPixel(int x, int y, Color color);
  // The colour at (x, y) in viewport coordinates; kInvalidColor outside the surface.
  std::uint32_t GetPixel(int x, int y) const;
  // DrawFocusRect: inverts every other pixel of the rectangle's border; drawing the same
  // rectangle again restores the picture.
  void DrawFocusRect(const Rect& rect);

  // DrawText in the text colour and the font. Without DT_NOPREFIX a single "&" underlines the
  // next character and "&&" shows one "&". Without DT_SINGLELINE, CR LF and LF break lines, and
  // DT_WORDBREAK also breaks between words that do not fit the width. Answers the height drawn.
  // Texts are ANSI unless `coding` says otherwise.
  int DrawText(std::string_view text, const Rect& rect, unsigned flags,
               text::Coding coding = text::Coding::kAnsi);
  // The size DrawText would take for the text in a rectangle of the given width.
  Size MeasureText(std::string_view text, int width, unsigned flags,
                   text::Coding coding = text::Coding::kAnsi) const;
  // TextOut: one line at (x, y), its top-left corner, no prefixes. Answers the width drawn.
  int TextOut(int x, int y, std::string_view ansi_text);
  // One line of text in the current font, every character counted.
  Size TextExtent(std::string_view text, text::Coding coding = text::Coding::kAnsi) const {
    return draw::TextExtent(font_, text, coding);
  }

  // Copies another surface's picture with its top-left corner at (x, y), through the source's
  // window region and this surface's clipping.
  void DrawSurface(const Surface& source, int x, int y);
  // Takes the source's pixels from its point (x, y) on, one for each pixel of this surface; the
  // pixels that fall outside the source keep their colour. Ignores viewports and regions.
  void CopyFrom(const Surface& source, int x, int y);

  // The picture, row by row: each pixel's bytes are red, green, blue, alpha (alpha 255).
  const std::vector<std::uint8_t>& Rgba() const { return rgba_; }

 private:
  struct TextLine;

  bool Visible(int sx, int sy) const;                     // surface coordinates
  void PutAt(int sx, int sy, Color color);                // surface coordinates, clipped
  void Blend(int sx, int sy, Color color, int coverage);  // surface coordinates, clipped
  // Byte offset of a pixel given in surface coordinates on the surface.
  std::size_t Offset(int sx, int sy) const {
    return 4 * (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(sx));
  }
  std::vector<TextLine> LayOut(std::string_view text, text::Coding coding, int width,
                               unsigned flags) const;
  // Draws one laid-out line with its top-left corner at (x, y), viewport coordinates.
  void PaintLine(const TextLine& line, int x, int y, unsigned flags);

  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  Color fore_color_ = kBlack;
  Color text_color_ = kBlack;
  Font font_;
  int origin_x_ = 0;
  int origin_y_ = 0;
  Rect clip_;  // surface coordinates
  std::optional<Region> window_region_;
};

}  // namespace platform::ui::draw
