/*
 * A text box control that keeps its text as ANSI bytes and tracks the selection as a start, a
 * length and which end the caret is on. Every edit goes through ReplaceSelection and every caret
 * move through MoveCaret. In multi-line mode, Lines breaks the text at line ends and, when there
 * is no horizontal bar, wraps it at blanks. Synced recomputes those lines and refits both scroll
 * bars each time, so scrolling, hit-testing and painting call it before they read a bar position.
 * ScrollToCaret then brings the caret into view.
 */
#include "platform/ui/text_box.h"

#include <algorithm>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace platform::ui {
namespace {

constexpr int kMargin = 2;  // the text's distance from the left edge

// The line that holds the character position: the last one starting at or before it.
std::size_t LineOf(const std::vector<TextBox::Line>& lines, std::size_t at) {
  std::size_t line = 0;
  while (line + 1 < lines.size() && lines[line + 1].start <= at) ++line;
  return line;
}

}  // namespace

TextBox::TextBox(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  // The back colour is a system-colour reference to COLOR_WINDOW rather than a fixed RGB value.
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void TextBox::SetText(std::string_view text) {
  // The selection is reset even when the text is unchanged. Change is raised only for a different
  // text.
  if (sel_start_ != 0 || sel_length_ != 0) Invalidate();  // the caret moves
  sel_start_ = 0;
  sel_length_ = 0;
  caret_at_start_ = false;
  if (text == text_) return;
  text_ = text;
  Invalidate();
  ScrollToCaret();
  if (on_change) on_change();
}

void TextBox::SetSelStart(int start) {
  if (start < 0) throw text::RuntimeError(380, "Invalid property value: SelStart");
  sel_start_ = std::min(static_cast<std::size_t>(start), text_.size());
  sel_length_ = 0;
  caret_at_start_ = false;
  Invalidate();
  ScrollToCaret();
}

void TextBox::SetSelLength(int length) {
  if (length < 0) throw text::RuntimeError(380, "Invalid property value: SelLength");
  // The length is capped at the bytes after SelStart, which is never past the end, so the
  // subtraction cannot wrap.
  sel_length_ = std::min(static_cast<std::size_t>(length), text_.size() - sel_start_);
  Invalidate();
}

void TextBox::SetSelText(std::string_view text) {
  Invalidate();
  ReplaceSelection(text, false);
}

void TextBox::ReplaceSelection(std::string_view text, bool typed) {
  if (typed && max_length_ > 0) {
    // Room is MaxLength less the bytes that stay after the selection goes, floored at 0. For
    // example, MaxLength 5 and "abcd" with 2 bytes selected leaves room 3, so typing "xyzw"
    // inserts "xyz". SelText set from code skips this limit.
    const std::size_t room =
        static_cast<std::size_t>(max_length_) -
        std::min(static_cast<std::size_t>(max_length_), text_.size() - sel_length_);
    text = text.substr(0, room);
    // With no room and nothing selected, nothing is done. A selection is still deleted.
    if (text.empty() && sel_length_ == 0) return;
  }
  // The comparison is made before the replacement, so retyping the selected text moves the caret
  // but raises no Change.
  const bool changed = text != std::string_view(text_).substr(sel_start_, sel_length_);
  text_.replace(sel_start_, sel_length_, text);
  sel_start_ += text.size();
  sel_length_ = 0;
  caret_at_start_ = false;
  ScrollToCaret();
  if (changed && on_change) on_change();
}

void TextBox::MoveCaret(std::size_t to, bool extend) {
  to = std::min(to, text_.size());
  if (!extend) {
    sel_start_ = to;
    sel_length_ = 0;
    caret_at_start_ = false;
    return;
  }
  // The anchor is the fixed end: the selection's other end from the caret. For example, start 3
  // and length 2 with the caret at the end give anchor 3. Extending to 1 gives start 1 and length
  // 2 with the caret at the start, and the anchor stays at 3.
  const std::size_t anchor = caret_at_start_ ? sel_start_ + sel_length_ : sel_start_;
  sel_start_ = std::min(anchor, to);
  sel_length_ = std::max(anchor, to) - sel_start_;
  caret_at_start_ = to < anchor;
}

void TextBox::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  const bool extend = (shift & vbShiftMask) != 0;
  // Multi-line boxes handle Home, End, the arrows up and down and the page keys here. A
  // single-line box falls through to the switch.
  if (MoveCaretByLine(key_code, extend, (shift & vbCtrlMask) != 0)) return;
  const std::size_t caret = Caret();
  switch (key_code) {
    case vbKeyLeft:
      // Left without Shift collapses a selection to its start instead of moving one byte.
      if (!extend && sel_length_ > 0) {
        MoveCaret(sel_start_, false);
      } else {
        MoveCaret(caret == 0 ? 0 : caret - 1, extend);
      }
      break;
    case vbKeyRight:
      if (!extend && sel_length_ > 0) {
        MoveCaret(sel_start_ + sel_length_, false);
      } else {
        MoveCaret(caret + 1, extend);
      }
      break;
    case vbKeyHome: MoveCaret(0, extend); break;
    case vbKeyEnd: MoveCaret(text_.size(), extend); break;
    case vbKeyDelete:
      // Locked blocks editing but not caret movement.
      if (locked_) break;
      // With nothing selected, the byte after the caret is selected and then deleted. At the end
      // of the text the empty replacement changes nothing and raises no Change.
      if (sel_length_ == 0 && sel_start_ < text_.size()) sel_length_ = 1;
      ReplaceSelection("", false);
      break;
    default: break;
  }
  ScrollToCaret();
}

void TextBox::HandleKeyPress(std::int16_t key_ascii) {
  key_ascii = RaiseKeyPress(key_ascii);
  if (locked_ || key_ascii == 0) return;
  if (key_ascii == vbKeyBack) {
    // Backspace selects the byte before the caret and deletes it. At position 0 with no selection
    // nothing changes.
    if (sel_length_ == 0 && sel_start_ > 0) {
      --sel_start_;
      sel_length_ = 1;
    }
    ReplaceSelection("", false);
  } else if (key_ascii == vbKeyReturn) {
    if (multi_line_) ReplaceSelection("\r\n", true);
  } else if (key_ascii >= 32 && key_ascii <= 255) {
    const char typed = static_cast<char>(key_ascii);
    ReplaceSelection(std::string_view(&typed, 1), true);
  }
}

void TextBox::SetScrollBars(int setting) {
  if (setting < vbSBNone || setting > vbBoth) {
    throw text::RuntimeError(380, "Invalid property value: ScrollBars " + std::to_string(setting));
  }
  SetDrawn(scroll_bars_, setting);
}

int TextBox::DefaultMousePointer(int x, int y) const {
  return TextArea().Contains(x, y) ? vbIbeam : vbDefault;
}

// The bars exist only in multi-line mode, so a single-line box always keeps the full text area.
bool TextBox::HasVerticalBar() const { return multi_line_ && (scroll_bars_ & vbVertical) != 0; }

bool TextBox::HasHorizontalBar() const { return multi_line_ && (scroll_bars_ & vbHorizontal) != 0; }

int TextBox::LineHeight() const { return draw::TextExtent(Font(), "X").cy; }

draw::Rect TextBox::TextArea() const {
  const int w = Parent().ToPixels(Width());
  const int h = Parent().ToPixels(Height());
  // The area lies inside the one-pixel frame, with the left margin and any scroll bar taken off.
  return {kMargin, 1, w - 1 - (HasVerticalBar() ? ScrollBar::kThickness : 0),
          h - 1 - (HasHorizontalBar() ? ScrollBar::kThickness : 0)};
}

std::vector<TextBox::Line> TextBox::Lines() const {
  // A single-line box has exactly one line holding the whole text.
  if (!multi_line_) return {{0, text_.size()}};
  const bool wrap = !HasHorizontalBar();
  const int width = TextArea().Width();
  const auto width_of = [&](std::size_t from, std::size_t to) {
    return draw::TextExtent(Font(), std::string_view(text_).substr(from, to - from)).cx;
  };
  std::vector<Line> lines;
  std::size_t at = 0;
  while (true) {
    // CR LF, a lone CR and a lone LF each end a line. For example, "ab\r\ncd\ne" gives lines
    // {0,2}, {4,2} and {7,1}.
    std::size_t end = text_.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text_.size();
    // Greedy breaking at blanks; a word wider than the box keeps a line of its own.
    std::size_t start = at;
    // The inner loop keeps the last blank whose text before it fits. The blank itself belongs to
    // no line, since the next line starts after it.
    while (wrap && width_of(start, end) > width) {
      std::size_t fit = std::string::npos;
      for (std::size_t k = text_.find(' ', start); k < end; k = text_.find(' ', k + 1)) {
        if (width_of(start, k) > width) break;
        fit = k;
      }
      // When no blank fits, the line breaks at the first blank, so an overlong word stands alone.
      // A blank found only past this line's end means the rest stays whole.
      if (fit == std::string::npos) fit = text_.find(' ', start);
      if (fit == std::string::npos || fit >= end) break;
      lines.push_back({start, fit - start});
      start = fit + 1;
    }
    lines.push_back({start, end - start});
    // Text ending in a line end gets a final empty line, so a caret after it has a line to sit on.
    if (end == text_.size()) break;
    at = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<TextBox::Line> TextBox::Synced() const {
  std::vector<Line> lines = Lines();
  const int w = Parent().ToPixels(Width());
  const int h = Parent().ToPixels(Height());
  const draw::Rect area = TextArea();
  constexpr int kBar = ScrollBar::kThickness;
  // The page is the whole lines that fit, at least 1.
  vertical_.SetRange(static_cast<int>(lines.size()), std::max(1, area.Height() / LineHeight()));
  vertical_.Place(HasVerticalBar() ? draw::Rect{w - 1 - kBar, 1, w - 1, area.bottom}
                                   : draw::Rect{});
  int widest = 0;
  // Line widths are measured only when the horizontal bar is shown; otherwise the range is just
  // the margin.
  if (HasHorizontalBar()) {
    for (const Line& line : lines) {
      widest = std::max(
          widest,
          draw::TextExtent(Font(), std::string_view(text_).substr(line.start, line.length)).cx);
    }
  }
  // The horizontal range is the widest line plus the margin, the page is the area width, and the
  // small step is the width of "x".
  horizontal_.SetRange(widest + kMargin, area.Width(), draw::TextExtent(Font(), "x").cx);
  horizontal_.Place(HasHorizontalBar() ? draw::Rect{1, h - 1 - kBar, area.right, h - 1}
                                       : draw::Rect{});
  return lines;
}

int TextBox::FirstVisibleLine() const {
  Synced();
  return vertical_.Position();
}

int TextBox::HorizontalOffset() const {
  Synced();
  return horizontal_.Position();
}

void TextBox::ScrollToCaret() {
  if (!multi_line_) return;
  const std::vector<Line> lines = Synced();
  const std::size_t caret = Caret();
  const auto line = static_cast<int>(LineOf(lines, caret));
  if (line < vertical_.Position()) {
    vertical_.SetPosition(line);
  } else if (line >= vertical_.Position() + vertical_.Page()) {
    vertical_.SetPosition(line - vertical_.Page() + 1);
  }
  const Line& at = lines[static_cast<std::size_t>(line)];
  const std::string_view before_caret = std::string_view(text_).substr(at.start, caret - at.start);
  const int x = draw::TextExtent(Font(), before_caret).cx;
  const int width = TextArea().Width();
  // The caret's x is kept within the visible width. For example, at width 100, position 0 and x
  // 120, the position becomes 22 and the caret draws at 98.
  if (x < horizontal_.Position()) {
    horizontal_.SetPosition(x);
  } else if (x >= horizontal_.Position() + width - 1) {
    horizontal_.SetPosition(x - width + 2);
  }
}

bool TextBox::MoveCaretByLine(std::int16_t key_code, bool extend, bool ctrl) {
  if (!multi_line_) return false;
  const std::vector<Line> lines = Synced();
  const std::size_t caret = Caret();
  const std::size_t line = LineOf(lines, caret);
  const std::size_t column = caret - lines[line].start;
  // Page Up and Page Down move by the visible line count, at least one line.
  const int page = std::max(1, vertical_.Page());
  // The same column on another line, or that line's end when it is shorter.
  const auto on_line = [&](int target) {
    const Line& to =
        lines[static_cast<std::size_t>(std::clamp(target, 0, static_cast<int>(lines.size()) - 1))];
    // The column is a byte count. A shorter target line puts the caret at its end, and Up on the
    // first line stays on it.
    return to.start + std::min(column, to.length);
  };
  const int here = static_cast<int>(line);
  switch (key_code) {
    // Ctrl+Home and Ctrl+End go to the ends of the whole text instead of the line.
    case vbKeyHome: MoveCaret(ctrl ? 0 : lines[line].start, extend); break;
    case vbKeyEnd:
      MoveCaret(ctrl ? text_.size() : lines[line].start + lines[line].length, extend);
      break;
    case vbKeyUp: MoveCaret(on_line(here - 1), extend); break;
    case vbKeyDown: MoveCaret(on_line(here + 1), extend); break;
    case vbKeyPageUp: MoveCaret(on_line(here - page), extend); break;
    case vbKeyPageDown: MoveCaret(on_line(here + page), extend); break;
    // Left, Right and Delete are left to HandleKeyDown's switch.
    default: return false;
  }
  ScrollToCaret();
  return true;
}

void TextBox::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  // The bars are placed for the current size before they are hit-tested.
  Synced();
  if (button == vbLeftButton && (vertical_.MouseDown(x, y) || horizontal_.MouseDown(x, y))) {
    return;  // the scroll bars are no part of the text
  }
  Control::HandleMouseDown(button, shift, x, y);
}

void TextBox::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  // Both bars see every move, so a drag started on a bar follows the mouse.
  vertical_.MouseMove(x, y);
  horizontal_.MouseMove(x, y);
  Control::HandleMouseMove(buttons, shift, x, y);
}

void TextBox::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  if (button == vbLeftButton) {
    vertical_.MouseUp();
    horizontal_.MouseUp();
  }
  Control::HandleMouseUp(button, shift, x, y);
}

bool TextBox::HandleMouseWheel(int notches) {
  if (!multi_line_) return false;
  Synced();
  if (!vertical_.CanScroll()) return false;
  // A positive notch count scrolls up by kWheelScrollLines lines per notch.
  vertical_.ScrollBy(-notches * kWheelScrollLines);
  return true;
}

void TextBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  if (!multi_line_) {
    const draw::Rect inside{2, 1, surface.Width() - 2, surface.Height() - 1};
    DrawCaption(surface, *this, text_, inside, draw::DT_NOPREFIX | draw::DT_SINGLELINE);
    if (HasFocus()) {
      // The caret: a one-pixel bar after the text before it.
      const int x = 2 + surface.TextExtent(std::string_view(text_).substr(0, Caret())).cx;
      surface.Line(x, 2, x, surface.Height() - 2, draw::ResolveColor(ForeColor()));
    }
    return;
  }
  const std::vector<Line> lines = Synced();
  const draw::Rect area = TextArea();
  const int line_height = LineHeight();
  const int first = vertical_.Position();
  const int left = -horizontal_.Position();
  surface.SetFont(Font());
  surface.SetTextColor(IsEnabledEffectively() ? draw::ResolveColor(ForeColor())
                                              : draw::GetSysColor(draw::COLOR_GRAYTEXT));
  // Drawing is clipped to the text area, and y runs from the area's top.
  surface.SetViewport(area);
  const std::size_t caret_line = LineOf(lines, Caret());
  // Drawing starts at the first visible line and stops at the first line whose top lies below the
  // area; the last line may be cut off.
  for (std::size_t line = static_cast<std::size_t>(first);
       line < lines.size() && (static_cast<int>(line) - first) * line_height < area.Height();
       ++line) {
    const int y = (static_cast<int>(line) - first) * line_height;
    const std::string_view shown =
        std::string_view(text_).substr(lines[line].start, lines[line].length);
    surface.DrawText(shown, {left, y, left + surface.TextExtent(shown).cx + 1, y + line_height},
                     draw::DT_LEFT | draw::DT_SINGLELINE | draw::DT_NOPREFIX);
    if (HasFocus() && line == caret_line) {
      const int x = left + surface.TextExtent(shown.substr(0, Caret() - lines[line].start)).cx;
      surface.Line(x, y + 1, x, y + line_height - 1, draw::ResolveColor(ForeColor()));
    }
  }
  surface.ResetViewport();
  vertical_.Paint(surface);
  horizontal_.Paint(surface);
  // With both bars shown, the corner between them is filled so it is not left blank.
  if (HasVerticalBar() && HasHorizontalBar()) {
    surface.FillRect({area.right, area.bottom, surface.Width() - 1, surface.Height() - 1},
                     draw::GetSysColor(draw::COLOR_BTNFACE));
  }
}

}  // namespace platform::ui
