/*
 * Implements a software device context on an RGBA byte buffer. Every drawing call takes viewport
 * coordinates and adds origin_x_ and origin_y_ to reach surface coordinates. Pixels then pass
 * Visible, which tests clip_ and the optional window region, before PutAt writes them or Blend
 * mixes them. Text goes through LayOut, which decodes, handles "&" prefixes, breaks lines and
 * measures them. PaintLine then blends glyph coverage and underlines. DrawText, MeasureText and
 * TextOut share that layout.
 */
#include "platform/ui/draw/surface.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/ui/draw/font_engine.h"

namespace platform::ui::draw {

// One line of text after prefixes, breaks and wrapping: the characters to show, which of them
// are underlined as access letters, and the width in pixels.
struct Surface::TextLine {
  // chars and access always grow together, one flag per character, so PaintLine can index both
  // with the same i.
  std::u32string chars;
  std::vector<bool> access;
  int width = 0;
};

namespace {

constexpr int kTabStopChars = 8;

// Advance of one character at the pen's place `pen` from the line's start, in 64ths of a pixel:
// an expanded tab's goes to the next tab stop, a whole pixel.
int AdvanceOf(detail::FaceSize& face, char32_t c, int pen, unsigned flags) {
  if (c == U'\t' && (flags & DT_EXPANDTABS) != 0) {
    // A tab stop is eight average character widths in pixels, and at least 1 so the division below
    // never divides by zero.
    const int stop = std::max(1, face.Metrics().average_width * kTabStopChars);
    // The result moves the pen to the next stop after its current pixel. For example, with a stop
    // of 56 and a pen at pixel 100, the pen goes to 112 pixels, and the advance is 112 * 64 minus
    // pen.
    return (detail::PixelsOf(pen) / stop + 1) * stop * 64 - pen;
  }
  return face.GlyphOf(c, 0).advance;
}

int WidthOf(detail::FaceSize& face, std::u32string_view chars, unsigned flags) {
  int pen = 0;
  // Each advance depends on the pen before it, because tabs do, so the sum runs in order from the
  // start of the text given.
  for (const char32_t c : chars) pen += AdvanceOf(face, c, pen, flags);
  return detail::PixelsOf(pen);
}

}  // namespace

// The size is set to zero first, so the members Resize reads through ResetViewport and Clear are
// defined.
Surface::Surface(int width, int height, Color background) : width_(0), height_(0) {
  Resize(width, height, background);
}

void Surface::Resize(int width, int height, Color background) {
  // Negative sizes become 0, which gives an empty buffer and an empty clip.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  // The old clip and origin may no longer fit the new size, so the viewport goes back to the whole
  // surface.
  ResetViewport();
  // The window region is held back while clearing so that Clear paints every pixel, then it is put
  // back unchanged.
  const std::optional<Region> region = std::exchange(window_region_, std::nullopt);
  Clear(background);
  window_region_ = region;
}

void Surface::SetForeColor(Color color) {
  fore_color_ = color;
  text_color_ = color;
}

void Surface::SetViewport(const Rect& rect) {
  origin_x_ = rect.left;
  origin_y_ = rect.top;
  // Clipping to the surface's bounds here keeps every pixel that passes Visible inside rgba_, so
  // Offset never goes out of range.
  clip_ = Intersect(rect, {0, 0, width_, height_});
}

void Surface::ResetViewport() { SetViewport({0, 0, width_, height_}); }

void Surface::SetWindowRegion(std::optional<Region> region) { window_region_ = std::move(region); }

bool Surface::HitTest(int x, int y) const {
  // Unlike Visible, this ignores the viewport and checks only the surface and the window region.
  return x >= 0 && y >= 0 && x < width_ && y < height_ &&
         (!window_region_ || window_region_->Contains(x, y));
}

bool Surface::Visible(int sx, int sy) const {
  return clip_.Contains(sx, sy) && (!window_region_ || window_region_->Contains(sx, sy));
}

void Surface::PutAt(int sx, int sy, Color color) {
  if (!Visible(sx, sy)) return;
  std::uint8_t* p = &rgba_[Offset(sx, sy)];
  p[0] = static_cast<std::uint8_t>(RedOf(color));
  p[1] = static_cast<std::uint8_t>(GreenOf(color));
  p[2] = static_cast<std::uint8_t>(BlueOf(color));
  p[3] = 255;
}

void Surface::Blend(int sx, int sy, Color color, int coverage) {
  if (coverage <= 0 || !Visible(sx, sy)) return;
  std::uint8_t* p = &rgba_[Offset(sx, sy)];
  const int channels[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
  for (int i = 0; i < 3; ++i) {
    // This is a rounded integer mix in 0 to 255. For example, colour 255 over 0 at coverage 128
    // gives (32640 + 127) / 255 = 128.
    const int mixed = channels[i] * coverage + p[i] * (255 - coverage);
    p[i] = static_cast<std::uint8_t>((mixed + 127) / 255);
  }
  p[3] = 255;
}

void Surface::Clear(Color color) {
  // The clip is turned back into viewport coordinates, so FillRect's offset puts it exactly on
  // clip_.
  FillRect({clip_.left - origin_x_, clip_.top - origin_y_, clip_.right - origin_x_,
            clip_.bottom - origin_y_},
           color);
}

void Surface::FillRect(const Rect& rect, Color color) {
  // area is already inside clip_, and so inside the surface. A crossed area makes both loops do
  // nothing.
  const Rect area = Intersect(rect.Offset(origin_x_, origin_y_), clip_);
  // With a region, each pixel has to be tested, so the slower PutAt path is used.
  if (window_region_) {  // clipped pixel by pixel
    for (int sy = area.top; sy < area.bottom; ++sy) {
      for (int sx = area.left; sx < area.right; ++sx) PutAt(sx, sy, color);
    }
    return;
  }
  const std::array<std::uint8_t, 4> pixel = {static_cast<std::uint8_t>(RedOf(color)),
                                             static_cast<std::uint8_t>(GreenOf(color)),
                                             static_cast<std::uint8_t>(BlueOf(color)), 255};
  for (int sy = area.top; sy < area.bottom; ++sy) {
    // Pixels of a row lie next to each other in rgba_, so one pointer walks the row four bytes at
    // a time.
    std::uint8_t* row = &rgba_[Offset(area.left, sy)];
    for (int sx = area.left; sx < area.right; ++sx, row += pixel.size()) {
      std::copy(pixel.begin(), pixel.end(), row);
    }
  }
}

void Surface::FrameRect(const Rect& rect, Color color) {
  if (rect.IsEmpty()) return;
  // The four strips overlap at the corners, which a plain fill can repaint without harm. A
  // one-pixel-high or one-pixel-wide rectangle is covered by the first pair alone.
  FillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
  FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void Surface::Line(int x1, int y1, int x2, int y2, Color color) {
  SetForeColor(color);
  // Bresenham's line, stopping before the end point.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  // This is Bresenham's line with a combined error term. For (0,0) to (3,1) it puts (0,0), (1,0)
  // and (2,1), and stops on reaching (3,1). Equal end points draw nothing.
  int error = dx + dy;
  int x = x1;
  int y = y1;
  while (x != x2 || y != y2) {
    PutAt(x + origin_x_, y + origin_y_, color);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

void Surface::SetPixel(int x, int y, Color color) { PutAt(x + origin_x_, y + origin_y_, color); }

std::uint32_t Surface::GetPixel(int x, int y) const {
  const int sx = x + origin_x_;
  const int sy = y + origin_y_;
  // Only the surface's edges are tested, not the clip or the region, so pixels outside the
  // viewport can still be read.
  if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return kInvalidColor;
  const std::uint8_t* p = &rgba_[Offset(sx, sy)];
  return Rgb(p[0], p[1], p[2]);
}

void Surface::DrawFocusRect(const Rect& rect) {
  if (rect.IsEmpty()) return;
  auto invert = [&](int x, int y) {
    const int sx = x + origin_x_;
    const int sy = y + origin_y_;
    // Every other pixel from the top-left corner; the same rectangle again restores them.
    if ((x - rect.left + y - rect.top) % 2 != 0 || !Visible(sx, sy)) return;
    std::uint8_t* p = &rgba_[Offset(sx, sy)];
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(255 - p[i]);
  };
  for (int x = rect.left; x < rect.right; ++x) {
    invert(x, rect.top);
    // A one-row rectangle skips its bottom pass, because inverting the same pixel twice would
    // cancel it.
    if (rect.bottom - 1 > rect.top) invert(x, rect.bottom - 1);
  }
  // The side loops skip the top and bottom rows because the corners were already inverted above.
  for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
    invert(rect.left, y);
    if (rect.right - 1 > rect.left) invert(rect.right - 1, y);
  }
}

std::vector<Surface::TextLine> Surface::LayOut(std::string_view text, text::Coding coding,
                                               int width, unsigned flags) const {
  detail::FaceSize& face = detail::FaceFor(font_);
  const bool single = (flags & DT_SINGLELINE) != 0;
  // Layout always starts with one line, so empty text still yields one empty line. TextOut relies
  // on this when it calls front().
  std::vector<TextLine> lines(1);
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = text::NextCharacter(coding, text, at);
    bool access = false;
    // A lone CR also breaks a line, and CR LF counts as a single break. In single-line mode both
    // are kept as characters.
    if (!single && (c == U'\r' || c == U'\n')) {
      if (c == U'\r' && at < text.size() && text[at] == '\n') ++at;
      lines.emplace_back();
      continue;
    }
    if (c == U'&' && (flags & DT_NOPREFIX) == 0) {
      // "&&" yields an "&" without the access flag, and "&x" yields x flagged for underlining.
      if (at == text.size()) break;  // a final single "&" shows nothing
      c = text::NextCharacter(coding, text, at);
      access = c != U'&';
    }
    lines.back().chars += c;
    lines.back().access.push_back(access);
  }
  if (!single && (flags & DT_WORDBREAK) != 0) {
    std::vector<TextLine> wrapped;
    for (TextLine& line : lines) {
      // Greedy breaking at blanks; a word wider than the rectangle keeps a line of its own.
      std::size_t start = 0;
      while (true) {
        std::size_t end = line.chars.size();
        // Only a remainder wider than the rectangle is split. Otherwise end stays at the line's
        // end and the whole rest becomes one piece.
        if (WidthOf(face, std::u32string_view(line.chars).substr(start), flags) > width) {
          std::size_t fit = std::u32string::npos;
          for (std::size_t k = start; k < line.chars.size(); ++k) {
            if (line.chars[k] != U' ') continue;
            // The scan stops at the first blank whose preceding text no longer fits, so fit ends
            // as the last blank that still fits.
            if (WidthOf(face, std::u32string_view(line.chars).substr(start, k - start), flags) >
                width) {
              break;
            }
            fit = k;
          }
          // If not even the first word fits, the line breaks at the first blank after it. If there
          // is no blank, the whole rest stays as one line.
          if (fit == std::u32string::npos) fit = line.chars.find(U' ', start);
          if (fit != std::u32string::npos) end = fit;
        }
        TextLine piece;
        piece.chars = line.chars.substr(start, end - start);
        piece.access.assign(line.access.begin() + static_cast<std::ptrdiff_t>(start),
                            line.access.begin() + static_cast<std::ptrdiff_t>(end));
        wrapped.push_back(std::move(piece));
        if (end >= line.chars.size()) break;
        // The blank at the break is dropped, and the next piece starts after it.
        start = end + 1;
      }
    }
    lines = std::move(wrapped);
  }
  // Widths are measured after wrapping, so each piece's tabs are counted from that piece's start.
  for (TextLine& line : lines) line.width = WidthOf(face, line.chars, flags);
  return lines;
}

void Surface::PaintLine(const TextLine& line, int x, int y, unsigned flags) {
  detail::FaceSize& face = detail::FaceFor(font_);
  const detail::LineMetrics& metrics = face.Metrics();
  // y is the top of the line, and adding the ascent gives the baseline that glyph offsets are
  // measured from.
  const int baseline = y + origin_y_ + metrics.ascent;
  const int underline_y = baseline + 1;
  const int left = x + origin_x_;
  int pen = 0;
  for (std::size_t i = 0; i < line.chars.size(); ++i) {
    const char32_t c = line.chars[i];
    const int advance = AdvanceOf(face, c, pen, flags);
    // A tab only moves the pen and paints no glyph, though it can still be underlined.
    if (c != U'\t') {
      // The pen in 64ths is split into a whole pixel and a phase, and the glyph is looked up for
      // that phase.
      const detail::PenPlace place = detail::PlaceOfPen(pen);
      const detail::Glyph& glyph = face.GlyphOf(c, place.phase);
      const int origin = left + place.pixel;
      for (int gy = 0; gy < glyph.rows; ++gy) {
        for (int gx = 0; gx < glyph.width; ++gx) {
          Blend(origin + glyph.left + gx, baseline - glyph.top + gy, text_color_,
                glyph.coverage[static_cast<std::size_t>(gy * glyph.width + gx)]);
        }
      }
    }
    // The character's cell in whole pixels, for its lines.
    const int from = left + detail::PixelsOf(pen);
    const int to = left + detail::PixelsOf(pen + advance);
    if (line.access[i] || font_.underline) {
      for (int ux = from; ux < to; ++ux) Blend(ux, underline_y, text_color_, 255);
    }
    if (font_.strikethrough) {
      for (int ux = from; ux < to; ++ux) {
        Blend(ux, baseline - metrics.ascent / 3, text_color_, 255);
      }
    }
    pen += advance;
  }
}

int Surface::DrawText(std::string_view text, const Rect& rect, unsigned flags,
                      text::Coding coding) {
  const std::vector<TextLine> lines = LayOut(text, coding, rect.Width(), flags);
  const int line_height = detail::FaceFor(font_).Metrics().height;
  const int total = line_height * static_cast<int>(lines.size());
  int y = rect.top;
  if ((flags & DT_SINGLELINE) != 0) {
    if ((flags & DT_VCENTER) != 0) {
      // Vertical alignment applies only in single-line mode. With multiple lines, text always
      // starts at the rectangle's top.
      y = rect.top + (rect.Height() - line_height) / 2;
    } else if ((flags & DT_BOTTOM) != 0) {
      y = rect.bottom - line_height;
    }
  }
  const Rect saved_clip = clip_;
  // Text is clipped to its rectangle, in surface coordinates, on top of the current clip. The old
  // clip is restored afterwards.
  clip_ = Intersect(clip_, rect.Offset(origin_x_, origin_y_));
  for (const TextLine& line : lines) {
    int x = rect.left;
    if ((flags & DT_CENTER) != 0) {
      // Each line is aligned on its own width. For example, width 100 and a line of 41 give x =
      // left + 29.
      x = rect.left + (rect.Width() - line.width) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
      x = rect.right - line.width;
    }
    PaintLine(line, x, y, flags);
    y += line_height;
  }
  clip_ = saved_clip;
  // The answer is the height of all lines laid out, even where the clip cut some of them off.
  return total;
}

Size Surface::MeasureText(std::string_view text, int width, unsigned flags,
                          text::Coding coding) const {
  const std::vector<TextLine> lines = LayOut(text, coding, width, flags);
  int widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  // This returns the widest line and the line count times the line height, matching what DrawText
  // would lay out and return.
  return {widest, detail::FaceFor(font_).Metrics().height * static_cast<int>(lines.size())};
}

int Surface::TextOut(int x, int y, std::string_view ansi_text) {
  const std::vector<TextLine> lines =
      LayOut(ansi_text, text::Coding::kAnsi, 0, DT_SINGLELINE | DT_NOPREFIX);
  PaintLine(lines.front(), x, y, DT_SINGLELINE | DT_NOPREFIX);
  return lines.front().width;
}

void Surface::DrawSurface(const Surface& source, int x, int y) {
  // Only the source's pixels that land inside the clip.
  const int dx = x + origin_x_;
  const int dy = y + origin_y_;
  // The destination area is the source's rectangle placed at (x, y) and cut to this surface's
  // clip.
  const Rect area = Intersect({dx, dy, dx + source.width_, dy + source.height_}, clip_);
  for (int sy = area.top; sy < area.bottom; ++sy) {
    for (int sx = area.left; sx < area.right; ++sx) {
      // Source pixels outside the source's window region are skipped. Those that pass still go
      // through this surface's clip and region in PutAt.
      if (!source.HitTest(sx - dx, sy - dy)) continue;
      const std::uint8_t* p = &source.rgba_[source.Offset(sx - dx, sy - dy)];
      // Only the colour is taken, so the copied pixel gets alpha 255 from PutAt.
      PutAt(sx, sy, Rgb(p[0], p[1], p[2]));
    }
  }
}

void Surface::CopyFrom(const Surface& source, int x, int y) {
  const int left = std::max(0, -x);
  // Columns run over destination pixels whose source column x + u lies inside the source. For
  // example, x = -3 with a width of 10 and a source width of 8 gives columns 3 to 9, reading
  // source columns 0 to 6.
  const int right = std::min(width_, source.width_ - x);
  const int top = std::max(0, -y);
  const int bottom = std::min(height_, source.height_ - y);
  // When left is not below right, nothing is copied, so a source entirely off to one side never
  // produces a negative length.
  for (int v = top; left < right && v < bottom; ++v) {
    const std::uint8_t* from = &source.rgba_[source.Offset(x + left, y + v)];
    // Whole rows of bytes are copied, alpha included, without going through the clip or any
    // region.
    std::copy(from, from + 4 * (right - left), &rgba_[Offset(left, v)]);
  }
}

}  // namespace platform::ui::draw
