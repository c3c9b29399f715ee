#pragma once
// TextBox: an editable text with a caret and a selection. Setting Text to a different text
// raises Change, as every edit does. Typing replaces the selection; Backspace and Delete
// remove; Left, Right, Home and End move the caret and, with Shift, stretch the selection. A
// multi-line box takes Enter as CR LF, breaks its lines at CR LF and, unless it has a
// horizontal scroll bar, wraps words at its width; there Home and End go to the line's start
// and end, Ctrl+Home and Ctrl+End to the text's, Up and Down to the next line, Page Up and Page
// Down a page. A locked box takes no edits, and MaxLength (0: none) limits what typing can add.
//
// A multi-line box shows the scroll bars ScrollBars asks for (greyed while there is nothing to
// scroll): the vertical one scrolls by lines, the horizontal one by pixels; the mouse works
// them, the wheel scrolls three lines a notch, and the view follows the caret.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/scroll_bar.h"

namespace platform::ui {

class TextBox final : public Control {
 public:
  TextBox(ControlKey key, Form& form, std::string name, int index);

  const std::string& Text() const { return text_; }
  // The caret goes to the start, the selection is emptied.
  void SetText(std::string_view text);

  // Caret position and selection, in characters; SelStart beyond the text goes to its end.
  int SelStart() const { return static_cast<int>(sel_start_); }
  void SetSelStart(int start);
  int SelLength() const { return static_cast<int>(sel_length_); }
  // Run-time error 380 for a negative length; a length beyond the text stops at its end.
  void SetSelLength(int length);
  std::string SelText() const { return text_.substr(sel_start_, sel_length_); }
  // Replaces the selection; the caret goes after the new text.
  void SetSelText(std::string_view text);

  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length) { max_length_ = length; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line) { SetDrawn(multi_line_, multi_line); }
  // One of ScrollBarsSetting; it matters for a multi-line box only.
  int ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(int setting);

  // The first line shown and the pixels scrolled to the left (multi-line boxes).
  int FirstVisibleLine() const;
  int HorizontalOffset() const;
  // The lines the text is laid out in: where each starts in the text and its length.
  struct Line {
    std::size_t start;
    std::size_t length;
  };
  std::vector<Line> Lines() const;

  std::function<void()> on_change;

  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) override;
  bool HandleMouseWheel(int notches) override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleKeyPress(std::int16_t key_ascii) override;
  // The I-beam over the text, the arrow over the border and the scroll bars.
  int DefaultMousePointer(int x, int y) const override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  // Replaces the selection by `text` (cut to MaxLength when typed) and raises Change.
  void ReplaceSelection(std::string_view text, bool typed);
  void MoveCaret(std::size_t to, bool extend);
  std::size_t Caret() const { return caret_at_start_ ? sel_start_ : sel_start_ + sel_length_; }
  // A multi-line box's caret keys; false for a key they leave to the single-line handling.
  bool MoveCaretByLine(std::int16_t key_code, bool extend, bool ctrl);
  bool HasVerticalBar() const;
  bool HasHorizontalBar() const;
  // Where the lines show, in the control's pixels.
  draw::Rect TextArea() const;
  int LineHeight() const;
  // Lays the lines out and brings both scroll bars up to date with them.
  std::vector<Line> Synced() const;
  // Scrolls just enough for the caret to show.
  void ScrollToCaret();

  std::string text_;
  std::size_t sel_start_ = 0;
  std::size_t sel_length_ = 0;
  bool caret_at_start_ = false;  // the caret is at the selection's start (a leftward stretch)
  int max_length_ = 0;
  bool locked_ = false;
  bool multi_line_ = false;
  int scroll_bars_ = vbSBNone;
  mutable ScrollBar vertical_{ScrollBar::Orientation::kVertical, *this};
  mutable ScrollBar horizontal_{ScrollBar::Orientation::kHorizontal, *this};
};

}  // namespace platform::ui
