/*
 * Lays out, paints and moves a caret through rich text held as a string plus runs of character
 * formatting. All content goes through Replace, either directly or from a source that Built()
 * turns into content on first read. Every reader calls Built(), so a pending builder runs once
 * before its content is used. Synced() lays the text out for the current size, decides whether the
 * vertical bar shows and updates the bar. Painting, mouse, wheel and key handling each start from
 * that line list, whose pieces point into content_, so the lines are rebuilt on every call.
 */
#include "platform/ui/controls/rich_text_box.h"

#include <algorithm>
#include <limits>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

// Pixels kept clear left of and above the text, right of it when wrapping, and below the last line
// when sizing the bar.
constexpr int kTextMargin = 2;

// The next piece to lay out from `at`: a line break (CR LF, CR or LF), or a word with the
// blanks after it, never past `end`.
std::size_t PieceEnd(std::string_view text, std::size_t at, std::size_t end) {
  // Requires at < end. A CR followed by LF is one two-character piece, so "a\r\nb" gives the
  // pieces "a", "\r\n" and "b".
  if (text[at] == '\r') return at + 1 < end && text[at + 1] == '\n' ? at + 2 : at + 1;
  if (text[at] == '\n') return at + 1;
  // Trailing blanks stay with their word, so "one two" gives "one " and "two", and a blank's width
  // counts when deciding whether a word fits.
  std::size_t i = at;
  while (i < end && text[i] != ' ' && text[i] != '\r' && text[i] != '\n') ++i;
  while (i < end && text[i] == ' ') ++i;
  return i;
}

}  // namespace

RichTextBox::RichTextBox(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void RichTextBox::SetTextRTF(std::string_view rtf) { Replace(rtf::ReadRtf(rtf)); }

void RichTextBox::SetText(std::string_view text) {
  rtf::RichText content;
  content.text = text;
  rtf::CharFormat format;
  // Built() runs first so that a pending source is built, and the format kept is its first run's.
  if (!Built().runs.empty()) {
    format = content_.runs.front().format;
  } else {
    format.font_name = Font().name;
    // Half points from the box's font size, rounded: 8.25 points gives 16.5 + 0.5, which truncates
    // to 17.
    format.half_points = static_cast<int>(Font().size * 2 + 0.5);
    format.bold = Font().bold;
  }
  // Empty text gets no run, so the next SetText falls back to the box's font.
  if (!text.empty()) content.runs.push_back({0, text.size(), format});
  Replace(std::move(content));
}

void RichTextBox::SetContentSource(std::string source, Builder build) {
  // Setting the source already shown does nothing: no rebuild, no caret or scroll reset and no
  // Change.
  if (ShowsSource(source)) return;
  if (on_change || IsShown()) {
    Replace(build(source));
    // Assigned after Replace, which clears source_, so ShowsSource holds for this source
    // afterwards.
    source_ = std::move(source);
    return;
  }
  // Deferred: only the source and builder are stored, and content_ keeps the old content until
  // Built() replaces it. There is no Invalidate or Change, since the box is hidden and has no
  // handler.
  source_ = std::move(source);
  build_ = std::move(build);
  vertical_.SetPosition(0);
  caret_ = 0;
}

const rtf::RichText& RichTextBox::Built() const {
  // The builder is cleared after one use; source_ is set whenever build_ is, because only the
  // deferred path sets build_ and Replace clears both.
  if (build_) {
    content_ = build_(*source_);
    build_ = nullptr;
  }
  return content_;
}

void RichTextBox::Replace(rtf::RichText content) {
  // Content still waiting for its source counts as other content, unless it can be told.
  if (on_change || IsShown()) Built();
  // When the box is hidden and has no handler, a pending builder is not built here and alone makes
  // `changed` true, so content that was never built costs no build.
  const bool changed = build_ || content.text != content_.text || content.runs != content_.runs;
  build_ = nullptr;
  source_.reset();
  content_ = std::move(content);
  // Unchanged content keeps the caret and the scroll position and raises no Change, though source_
  // is still cleared.
  if (!changed) return;
  vertical_.SetPosition(0);
  caret_ = 0;
  Invalidate();
  // Raised after content_ is stored, so a handler that reads Text() sees the new text.
  if (on_change) on_change();
}

draw::Font RichTextBox::FontOf(const rtf::CharFormat& format) const {
  draw::Font font = Font();
  // An empty font name keeps the box's font; size and style always come from the run.
  if (!format.font_name.empty()) font.name = format.font_name;
  font.size = format.Points();
  font.bold = format.bold;
  font.italic = format.italic;
  font.underline = format.underline;
  return font;
}

void RichTextBox::SetScrollBars(int setting) {
  if (setting < vbSBNone || setting > vbBoth) {
    throw text::RuntimeError(380, "Invalid property value: ScrollBars " + std::to_string(setting));
  }
  SetDrawn(scroll_bars_, setting);
}

std::vector<RichTextBox::Line> RichTextBox::LayOut(int right) const {
  const std::string_view text = Built().text;
  // There is always at least one line, at the top margin, so empty text still has a line for the
  // caret.
  std::vector<Line> lines(1, Line{kTextMargin, 0, 0, 0, {}});
  int x = kTextMargin;
  // A new line from `start`, after one of `height` at least.
  const auto next_line = [&](int height, std::size_t start) {
    Line& line = lines.back();
    // A line break passes its own height, so an empty line between two breaks keeps the font's
    // height. The new line starts at height 0 and stays there when the text ends in a break.
    line.height = std::max(line.height, height);
    lines.push_back(Line{line.top + line.height, 0, start, start, {}});
    x = kTextMargin;
  };
  // Pieces never cross a run's end, so a word whose format changes mid-word becomes two pieces and
  // may wrap between them.
  for (const rtf::Run& run : content_.runs) {
    const draw::Font font = FontOf(run.format);
    const std::size_t end = std::min(run.start + run.length, text.size());
    for (std::size_t at = run.start; at < end;) {
      const std::size_t start = at;
      const std::size_t next = PieceEnd(text, at, end);
      const std::string_view piece = text.substr(at, next - at);
      at = next;
      const draw::Size extent = draw::TextExtent(font, piece);
      // A break ends its line without joining it: the line's end stays before the break, and the
      // next line starts after it.
      if (piece.front() == '\r' || piece.front() == '\n') {
        next_line(extent.cy, next);
        continue;
      }
      // A piece wraps only when the line already holds something, so a word wider than the box
      // runs past the right edge. For example, with right = 100 and x = 70, a 35-pixel piece
      // reaches 105 and starts a new line.
      if (x > kTextMargin && x + extent.cx > right) next_line(0, start);
      Line& line = lines.back();
      // The piece points into content_'s runs and text, so it is valid only until the content is
      // replaced.
      line.pieces.push_back({&run, piece, x});
      line.height = std::max(line.height, extent.cy);
      // The end includes trailing blanks, so a wrapped line's end equals the next line's start.
      line.end = next;
      x += extent.cx;
    }
  }
  return lines;
}

std::vector<RichTextBox::Line> RichTextBox::Synced() const {
  const int w = Parent().ToPixels(Width());
  const int h = Parent().ToPixels(Height());
  // The first layout, at full width, only decides whether the bar is needed.
  std::vector<Line> lines = LayOut(w - kTextMargin);
  const auto bottom = [&lines] { return lines.back().top + lines.back().height; };
  vertical_shown_ = (scroll_bars_ & vbVertical) != 0 && bottom() + kTextMargin > h;
  // The text is laid out again, narrower, leaving room for the bar and the frame pixel; the
  // decision to show the bar is not revisited.
  if (vertical_shown_) lines = LayOut(w - 1 - ScrollBar::kThickness - kTextMargin);
  const int line_step = draw::TextExtent(Font(), "X").cy;
  vertical_.SetRange(bottom() + kTextMargin, h, line_step);
  vertical_.Place(vertical_shown_ ? draw::Rect{w - 1 - ScrollBar::kThickness, 1, w - 1, h - 1}
                                  : draw::Rect{});
  // Without a bar the view stays at the top.
  if (!vertical_shown_) vertical_.SetPosition(0);
  return lines;
}

RichTextBox::Place RichTextBox::PlaceOf(const std::vector<Line>& lines,
                                        std::size_t position) const {
  std::size_t index = 0;
  while (index + 1 < lines.size() && lines[index + 1].start <= position) ++index;
  int x = kTextMargin;
  for (const Piece& piece : lines[index].pieces) {
    // Pieces are views into content_.text, so the pointer difference is the piece's position in
    // the text.
    const auto offset = static_cast<std::size_t>(piece.text.data() - content_.text.data());
    const draw::Font font = FontOf(piece.run->format);
    if (position < offset + piece.text.size()) {
      return {index, piece.x + draw::TextExtent(font, piece.text.substr(0, position - offset)).cx};
    }
    // Past every piece the place is the line's right edge, or the margin on a line with no pieces:
    // position 7 in "one two\r\nthree four" lands after "two".
    x = piece.x + draw::TextExtent(font, piece.text).cx;
  }
  return {index, x};
}

std::size_t RichTextBox::LineAt(const std::vector<Line>& lines, int y) {
  std::size_t index = 0;
  while (index + 1 < lines.size() && y >= lines[index].top + lines[index].height) ++index;
  return index;
}

std::size_t RichTextBox::PositionOnLine(const std::vector<Line>& lines, std::size_t line,
                                        int x) const {
  const Line& shown = lines[line];
  // A line that wraps ends where the next starts; the caret stays before its last blank.
  const bool wraps = line + 1 < lines.size() && lines[line + 1].start == shown.end;
  // An end equal to the next line's start would make PlaceOf put the caret on the next line.
  const std::size_t last = wraps && shown.end > shown.start ? shown.end - 1 : shown.end;
  for (const Piece& piece : shown.pieces) {
    const auto offset = static_cast<std::size_t>(piece.text.data() - content_.text.data());
    const std::vector<int> edges = draw::CharacterEdges(FontOf(piece.run->format), piece.text);
    for (std::size_t i = 0; i < piece.text.size(); ++i) {
      // Characters are bounded by edges[i] and edges[i + 1], so x left of a character's middle
      // lands before it: just right of the "f" in "four" gives the place before "o".
      if (x < piece.x + (edges[i] + edges[i + 1]) / 2) return std::min(offset + i, last);
    }
  }
  // An x right of every character, such as INT_MAX from End, gives the caret's end of the line.
  return last;
}

void RichTextBox::MoveCaret(const std::vector<Line>& lines, std::size_t position) {
  caret_ = std::min(position, content_.text.size());
  Invalidate();
  if (!vertical_shown_) return;
  const Line& line = lines[PlaceOf(lines, caret_).line];
  const int view = Parent().ToPixels(Height()) - kTextMargin;
  // Scroll positions are a line's top less the margin, so the first line sits at 0 and the view
  // always starts on a line.
  if (line.top - kTextMargin < vertical_.Position()) {
    vertical_.SetPosition(line.top - kTextMargin);
  } else if (line.top + line.height > vertical_.Position() + view) {
    // The first line whose top at the view's top brings the caret's line into view.
    const int needed = line.top + line.height - view;
    for (const Line& top : lines) {
      // For example, with a 58-pixel view and the caret's line at top 74 and height 16, needed is
      // 32, and the first line with top - 2 >= 32 becomes the view's top.
      if (top.top - kTextMargin >= needed) {
        vertical_.SetPosition(top.top - kTextMargin);
        break;
      }
    }
  }
}

int RichTextBox::ScrollTop() const {
  // Lays out first so that the bar matches the current size and content.
  Synced();
  return vertical_.Position();
}

bool RichTextBox::HasVerticalBar() const {
  Synced();
  return vertical_shown_;
}

void RichTextBox::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  const std::vector<Line> lines = Synced();
  if (button == vbLeftButton) {
    if (vertical_.MouseDown(x, y)) return;
    // Adding the scroll position turns y into content pixels; x needs nothing, because the text
    // never scrolls sideways.
    MoveCaret(lines, PositionOnLine(lines, LineAt(lines, y + vertical_.Position()), x));
  }
  Control::HandleMouseDown(button, shift, x, y);
}

void RichTextBox::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  vertical_.MouseMove(x, y);
  Control::HandleMouseMove(buttons, shift, x, y);
}

void RichTextBox::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  if (button == vbLeftButton) vertical_.MouseUp();
  Control::HandleMouseUp(button, shift, x, y);
}

bool RichTextBox::HandleMouseWheel(int notches) {
  Synced();
  if (!vertical_shown_) return false;
  // A positive notch scrolls up: with 3 lines of 16 pixels per notch, -1 scrolls 48 pixels down.
  vertical_.ScrollBy(-notches * kWheelScrollLines * draw::TextExtent(Font(), "X").cy);
  return true;
}

void RichTextBox::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  // Acts on the code that RaiseKey returns after the KeyDown handler, not on the key pressed.
  key_code = RaiseKey(on_key_down, key_code, shift);
  const std::vector<Line> lines = Synced();
  const std::string& text = content_.text;
  const bool ctrl = (shift & vbCtrlMask) != 0;
  const Place place = PlaceOf(lines, caret_);
  const Line& line = lines[place.line];
  // Moves the view and the caret a page of `pixels` down (up when negative).
  const auto page_by = [&](int pixels) {
    if (vertical_shown_) vertical_.ScrollBy(pixels);
    // Takes the line `pixels` below the caret line's top, at the caret's x, so the caret moves
    // with the view.
    MoveCaret(lines, PositionOnLine(lines, LineAt(lines, line.top + pixels), place.x));
  };
  const int step = draw::TextExtent(Font(), "X").cy;
  // A page is the bar's page less one line, and at least one line: a page of 100 with 16-pixel
  // lines steps 84.
  const int page = std::max(step, vertical_.Page() - step);
  switch (key_code) {
    case vbKeyLeft:
      if (caret_ == 0) break;
      MoveCaret(lines,
                caret_ >= 2 && text.compare(caret_ - 2, 2, "\r\n") == 0 ? caret_ - 2 : caret_ - 1);
      break;
    case vbKeyRight:
      if (caret_ == text.size()) break;
      MoveCaret(lines, caret_ + (text.compare(caret_, 2, "\r\n") == 0 ? 2 : 1));
      break;
    case vbKeyUp:
      // Keeps the caret's x: Up from the end of "three four" lands on 7, the end of the shorter
      // "one two".
      if (place.line > 0) MoveCaret(lines, PositionOnLine(lines, place.line - 1, place.x));
      break;
    case vbKeyDown:
      if (place.line + 1 < lines.size()) {
        MoveCaret(lines, PositionOnLine(lines, place.line + 1, place.x));
      }
      break;
    case vbKeyHome: MoveCaret(lines, ctrl ? 0 : line.start); break;
    case vbKeyEnd:
      MoveCaret(lines, ctrl ? text.size()
                            : PositionOnLine(lines, place.line, std::numeric_limits<int>::max()));
      break;
    case vbKeyPageUp: page_by(-page); break;
    case vbKeyPageDown: page_by(page); break;
    default: break;
  }
}

void RichTextBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const std::vector<Line> lines = Synced();
  const int scrolled = vertical_.Position();
  const int right = surface.Width() - 1 - (vertical_shown_ ? ScrollBar::kThickness : 0);
  surface.SetViewport({1, 1, right, surface.Height() - 1});
  for (const Line& line : lines) {
    const int y = line.top - scrolled - 1;
    // Lines run downward in order, so lines above the view are skipped and the first line below it
    // ends the loop.
    if (y + line.height <= 0) continue;
    if (y >= surface.Height()) break;
    for (const Piece& piece : line.pieces) {
      const rtf::CharFormat& format = piece.run->format;
      surface.SetFont(FontOf(format));
      surface.SetTextColor(format.color ? *format.color : draw::ResolveColor(ForeColor()));
      if (format.highlight) {
        const draw::Size extent = surface.TextExtent(piece.text);
        surface.FillRect(draw::Rect::FromXywh(piece.x - 1, y, extent.cx, extent.cy),
                         *format.highlight);
      }
      surface.TextOut(piece.x - 1, y, piece.text);
    }
  }
  if (HasKeyboard()) {
    const Place caret = PlaceOf(lines, caret_);
    const Line& line = lines[caret.line];
    const int y = line.top - scrolled - 1;
    // An empty line, such as the last one after a final break, has height 0, so the caret takes
    // one line of the box's font.
    const int height = line.height > 0 ? line.height : draw::TextExtent(Font(), "X").cy;
    surface.Line(caret.x - 1, y, caret.x - 1, y + height, draw::ResolveColor(ForeColor()));
  }
  // The viewport is reset before the bar paints, so the bar is not clipped to the text area.
  surface.ResetViewport();
  vertical_.Paint(surface);
}

}  // namespace platform::ui
