/*
 * TextBox edits text through edit_, which holds the buffer, the caret and the selection. A single
 * line is laid out and scrolled by line_. Multi-line text is split into Lines, which are wrapped
 * at blanks unless there is a horizontal bar. Synced recomputes the scroll bars' ranges and places
 * from the current text and size, and every use of a bar's position calls it first. After each
 * edit, key or drag, ScrollToCaret keeps the caret in view. SelStart and SelLength count
 * characters in the buffer's coding, while the buffer works in byte offsets.
 */
#include "platform/ui/controls/text_box.h"

#include <algorithm>

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

constexpr int kIndent = 2;  // the text's distance from the left edge

// The line that holds the character position: the last one starting at or before it.
std::size_t LineOf(const std::vector<TextBox::Line>& lines, std::size_t at) {
  std::size_t line = 0;
  while (line + 1 < lines.size() && lines[line + 1].start <= at) ++line;
  return line;
}

}  // namespace

TextBox::TextBox(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void TextBox::SetText(std::string_view text) {
  const bool caret_moves = edit_.Buffer().SelectionEnd() != 0;  // to the start
  // SetText reports whether the text changed. If it did not change, only the caret moved, so the
  // box repaints and scrolls without raising Change.
  if (edit_.Buffer().SetText(text)) {
    Invalidate();
    Edited();
  } else if (caret_moves) {
    Invalidate();
    ScrollToCaret();
  }
}

void TextBox::SetCoding(text::Coding coding) {
  edit_.Buffer().SetCoding(coding);
  Invalidate();
}

void TextBox::Edited() {
  // Scrolling comes before Change, so a Change handler sees the caret already in view.
  ScrollToCaret();
  if (on_change) on_change();
}

int TextBox::SelStart() const {
  // The byte offset is turned into a character count. For example, if a character takes two bytes,
  // a selection that starts after one such character has offset 2 and SelStart 1.
  const std::string_view before =
      std::string_view(Text()).substr(0, edit_.Buffer().SelectionStart());
  return static_cast<int>(text::CharacterCount(Coding(), before));
}

void TextBox::SetSelStart(int start) {
  if (start < 0) throw text::RuntimeError(380, "Invalid property value: SelStart");
  // The character index becomes a byte offset; false places the caret without extending the
  // selection.
  edit_.Buffer().MoveCaret(
      text::OffsetOfCharacter(Coding(), Text(), static_cast<std::size_t>(start)), false);
  Invalidate();
  ScrollToCaret();
}

int TextBox::SelLength() const {
  return static_cast<int>(text::CharacterCount(Coding(), edit_.Buffer().SelectedText()));
}

void TextBox::SetSelLength(int length) {
  if (length < 0) throw text::RuntimeError(380, "Invalid property value: SelLength");
  EditBuffer& buffer = edit_.Buffer();
  const std::size_t start = buffer.SelectionStart();
  // The length in characters is measured from the selection's start, and the resulting byte count
  // is added to that start.
  buffer.Select(start,
                start + text::OffsetOfCharacter(Coding(), std::string_view(Text()).substr(start),
                                                static_cast<std::size_t>(length)));
  Invalidate();
}

void TextBox::SetSelText(std::string_view text) {
  Invalidate();
  // If the selected text was not changed, there is no Change, but the caret is still brought into
  // view.
  if (edit_.Buffer().SetSelectedText(text)) {
    Edited();
  } else {
    ScrollToCaret();
  }
}

void TextBox::SetMultiLine(bool multi_line) {
  if (multi_line == MultiLine()) return;
  edit_.Buffer().SetMultiLine(multi_line);
  Invalidate();
}

void TextBox::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  // Multi-line boxes move the caret by laid-out lines here. All other keys, and every key in a
  // single-line box, go to edit_.
  if (!MoveCaretByLine(key_code, (shift & vbShiftMask) != 0, (shift & vbCtrlMask) != 0)) {
    edit_.KeyDown(key_code, shift);
  }
  ScrollToCaret();
}

void TextBox::HandleChar(char32_t character) { edit_.Type(character, RaiseKeyPress(character)); }

void TextBox::SetScrollBars(int setting) {
  // Only vbSBNone to vbBoth are allowed, and the value is then read as bits, vbVertical and
  // vbHorizontal.
  if (setting < vbSBNone || setting > vbBoth) {
    throw text::RuntimeError(380, "Invalid property value: ScrollBars " + std::to_string(setting));
  }
  SetDrawn(scroll_bars_, setting);
}

int TextBox::DefaultMousePointer(int x, int y) const {
  // The I-beam shows only over the text area, not over the border or the bars.
  return TextArea().Contains(x, y) ? vbIbeam : vbDefault;
}

bool TextBox::HasVerticalBar() const { return MultiLine() && (scroll_bars_ & vbVertical) != 0; }

bool TextBox::HasHorizontalBar() const { return MultiLine() && (scroll_bars_ & vbHorizontal) != 0; }

int TextBox::LineHeight() const { return draw::TextExtent(Font(), "X").cy; }

draw::Rect TextBox::LineView() const {
  return {kIndent, 1, Parent().ToPixels(Width()) - kIndent, Parent().ToPixels(Height()) - 1};
}

draw::Rect TextBox::TextArea() const {
  const int w = Parent().ToPixels(Width());
  const int h = Parent().ToPixels(Height());
  // The border's right column and any bar are excluded. For example, an 80 x 20 box without bars
  // gives {2, 1, 79, 19}.
  return {kIndent, 1, w - 1 - (HasVerticalBar() ? ScrollBar::kThickness : 0),
          h - 1 - (HasHorizontalBar() ? ScrollBar::kThickness : 0)};
}

std::vector<TextBox::Line> TextBox::Lines() const {
  const std::string& text = Text();
  // A single-line box always has one line, holding the whole text.
  if (!MultiLine()) return {{0, text.size()}};
  const bool wrap = !HasHorizontalBar();
  const int width = TextArea().Width();
  const auto width_of = [&](std::size_t from, std::size_t to) { return edit_.OffsetOf(from, to); };
  std::vector<Line> lines;
  std::size_t at = 0;
  while (true) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    // Greedy breaking at blanks; a word wider than the box keeps a line of its own.
    std::size_t start = at;
    // Widths are in pixels (OffsetOf); with a horizontal bar, paragraphs are never wrapped.
    while (wrap && width_of(start, end) > width) {
      std::size_t fit = std::string::npos;
      // This finds the last blank before which the text still fits. The blank itself is dropped,
      // and the next line starts after it.
      for (std::size_t k = text.find(' ', start); k < end; k = text.find(' ', k + 1)) {
        if (width_of(start, k) > width) break;
        fit = k;
      }
      // If even the first word is too wide, the break goes at the first blank. If there is no
      // blank before the paragraph's end, the rest stays on one line.
      if (fit == std::string::npos) fit = text.find(' ', start);
      if (fit == std::string::npos || fit >= end) break;
      lines.push_back({start, fit - start});
      start = fit + 1;
    }
    // An empty paragraph, or text ending in a line break, still adds a zero-length line, which
    // gives the caret a place to stand.
    lines.push_back({start, end - start});
    if (end == text.size()) break;
    // "\r\n" counts as one break, and so does a lone "\r" or "\n".
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<TextBox::Line> TextBox::Synced() const {
  std::vector<Line> lines = Lines();
  const int w = Parent().ToPixels(Width());
  const int h = Parent().ToPixels(Height());
  const draw::Rect area = TextArea();
  constexpr int kBar = ScrollBar::kThickness;
  // Page is the number of whole lines that fit, at least 1.
  vertical_.SetRange(static_cast<int>(lines.size()), std::max(1, area.Height() / LineHeight()));
  vertical_.Place(HasVerticalBar() ? draw::Rect{w - 1 - kBar, 1, w - 1, area.bottom}
                                   : draw::Rect{});
  int widest = 0;
  if (HasHorizontalBar()) {
    // The widest line is measured only when there is a horizontal bar; otherwise the range is just
    // kIndent.
    for (const Line& line : lines) {
      widest = std::max(widest, edit_.OffsetOf(line.start, line.start + line.length));
    }
  }
  // The range is the text's full width, a page is the visible width, and a small step is the width
  // of "x".
  horizontal_.SetRange(widest + kIndent, area.Width(), draw::TextExtent(Font(), "x").cx);
  horizontal_.Place(HasHorizontalBar() ? draw::Rect{1, h - 1 - kBar, area.right, h - 1}
                                       : draw::Rect{});
  return lines;
}

int TextBox::FirstVisibleLine() const {
  Synced();
  return vertical_.Position();
}

int TextBox::HorizontalOffset() const {
  if (!MultiLine()) return line_.Scrolled();
  Synced();
  return horizontal_.Position();
}

void TextBox::ScrollToCaret() {
  if (!MultiLine()) {
    line_.FollowCaret();
    return;
  }
  const std::vector<Line> lines = Synced();
  const std::size_t caret = edit_.Buffer().Caret();
  const auto line = static_cast<int>(LineOf(lines, caret));
  if (line < vertical_.Position()) {
    vertical_.SetPosition(line);
  } else if (line >= vertical_.Position() + vertical_.Page()) {
    vertical_.SetPosition(line - vertical_.Page() + 1);
  }
  const int x = edit_.OffsetOf(lines[static_cast<std::size_t>(line)].start, caret);
  const int width = TextArea().Width();
  if (x < horizontal_.Position()) {
    horizontal_.SetPosition(x);
  } else if (x >= horizontal_.Position() + width - 1) {
    horizontal_.SetPosition(x - width + 2);
  }
}

bool TextBox::MoveCaretByLine(std::int16_t key_code, bool extend, bool ctrl) {
  // It returns false for single-line boxes and for keys it does not handle, so the caller passes
  // them to edit_.
  if (!MultiLine()) return false;
  const std::vector<Line> lines = Synced();
  const std::size_t caret = edit_.Buffer().Caret();
  const std::size_t line = LineOf(lines, caret);
  const int x = edit_.OffsetOf(lines[line].start, caret);
  // Page keys move at least one line, even in a box too short to show one.
  const int page = std::max(1, vertical_.Page());
  // Where another line lies under the caret, or that line's end when it is shorter.
  const auto on_line = [&](int target) {
    const Line& to =
        lines[static_cast<std::size_t>(std::clamp(target, 0, static_cast<int>(lines.size()) - 1))];
    return edit_.PositionAt(to.start, to.length, x);
  };
  const int here = static_cast<int>(line);
  switch (key_code) {
    // With Ctrl, Home and End go to the start or end of the whole text rather than the line.
    case vbKeyHome: edit_.MoveCaret(ctrl ? 0 : lines[line].start, extend); break;
    case vbKeyEnd:
      edit_.MoveCaret(ctrl ? Text().size() : lines[line].start + lines[line].length, extend);
      break;
    case vbKeyUp: edit_.MoveCaret(on_line(here - 1), extend); break;
    case vbKeyDown: edit_.MoveCaret(on_line(here + 1), extend); break;
    case vbKeyPageUp: edit_.MoveCaret(on_line(here - page), extend); break;
    case vbKeyPageDown: edit_.MoveCaret(on_line(here + page), extend); break;
    default: return false;
  }
  ScrollToCaret();
  return true;
}

std::size_t TextBox::PositionAt(int x, int y, EditControl::Snap snap) const {
  if (!MultiLine()) return line_.PositionAt(x, snap);
  const std::vector<Line> lines = Synced();
  const draw::Rect area = TextArea();
  // The row is counted from the top of the text area plus the lines scrolled past, then clamped
  // into the lines. x is made relative to the start of the text, scrolling included.
  const int row = vertical_.Position() + (y - area.top) / LineHeight();
  const Line& line =
      lines[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(lines.size()) - 1))];
  return edit_.PositionAt(line.start, line.length, x - area.left + horizontal_.Position(), snap);
}

bool TextBox::PressesScrollBar(std::int16_t button, int x, int y) {
  if (!MultiLine() || button != vbLeftButton) return false;
  // Synced places the bars before the hit test. A press taken by a bar does not move the caret and
  // does not raise MouseDown.
  Synced();
  return vertical_.MouseDown(x, y) || horizontal_.MouseDown(x, y);
}

void TextBox::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  if (PressesScrollBar(button, x, y)) return;
  if (!MultiLine()) {
    line_.MouseDown(button, shift, x);
  } else {
    edit_.MouseDown(button, shift, PositionAt(x, y));
  }
  Control::HandleMouseDown(button, shift, x, y);
}

void TextBox::HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) {
  if (PressesScrollBar(button, x, y)) return;
  if (!MultiLine()) {
    line_.DoubleClick(button, shift, x);
  } else if (button == vbLeftButton) {
    // With the left button, a double click goes to edit_.DoubleClick; any other button acts as a
    // plain press.
    edit_.DoubleClick(PositionAt(x, y, EditControl::Snap::kBefore));
    ScrollToCaret();
  } else {
    edit_.MouseDown(button, shift, PositionAt(x, y));
  }
  Control::HandleDoubleClick(button, shift, x, y);
}

void TextBox::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  // The bars follow every move, so they can follow the pointer while one is pressed.
  vertical_.MouseMove(x, y);
  horizontal_.MouseMove(x, y);
  if ((buttons & vbLeftButton) != 0) {
    if (!MultiLine()) {
      line_.MouseMove(x);
    } else {
      edit_.MouseMove(PositionAt(x, y));
      ScrollToCaret();
    }
  }
  Control::HandleMouseMove(buttons, shift, x, y);
}

void TextBox::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  if (button == vbLeftButton) {
    vertical_.MouseUp();
    horizontal_.MouseUp();
  }
  line_.MouseUp(button);
  Control::HandleMouseUp(button, shift, x, y);
}

bool TextBox::HandleMouseWheel(int notches) {
  // It returns false when the box is single-line or there is nothing to scroll. Positive notches
  // scroll up by kWheelScrollLines lines each.
  if (!MultiLine()) return false;
  Synced();
  if (!vertical_.CanScroll()) return false;
  vertical_.ScrollBy(-notches * kWheelScrollLines);
  return true;
}

void TextBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  if (!MultiLine()) {
    line_.Paint(surface);
    return;
  }
  const std::vector<Line> lines = Synced();
  const draw::Rect area = TextArea();
  const int line_height = LineHeight();
  const int first = vertical_.Position();
  const int left = -horizontal_.Position();
  // The viewport clips lines to the text area. Line y values are measured from the area's top, and
  // x is shifted left by the horizontal scroll.
  surface.SetViewport(area);
  for (std::size_t line = static_cast<std::size_t>(first);
       line < lines.size() && (static_cast<int>(line) - first) * line_height < area.Height();
       ++line) {
    const int y = (static_cast<int>(line) - first) * line_height;
    const Line& shown = lines[line];
    const int width = edit_.OffsetOf(shown.start, shown.start + shown.length);
    edit_.PaintLine(surface, shown.start, shown.length,
                    {left, y, left + width + 1, y + line_height});
  }
  surface.ResetViewport();
  vertical_.Paint(surface);
  horizontal_.Paint(surface);
  if (HasVerticalBar() && HasHorizontalBar()) {
    // When both bars show, the square between them is filled with the button-face colour.
    surface.FillRect({area.right, area.bottom, surface.Width() - 1, surface.Height() - 1},
                     draw::GetSysColor(draw::COLOR_BTNFACE));
  }
}

}  // namespace platform::ui
