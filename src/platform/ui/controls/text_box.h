#pragma once
// TextBox: an editable text with a caret and a selection, edited with the keys, the mouse and
// the clipboard as EditControl says. Setting Text to a different text raises Change, as every
// edit does. A multi-line box takes Enter as CR LF, breaks its lines at CR LF and, unless it has
// a horizontal scroll bar, wraps words at its width; there Home and End go to the line's start
// and end, Ctrl+Home and Ctrl+End to the text's, Up and Down to the next line, Page Up and Page
// Down a page. A locked box takes no edits, and MaxLength (0: none) limits what typing and
// pasting can add.
//
// A box holds ANSI text unless its owner makes it a Unicode one (Coding kUtf8), as a window of
// the platform is either: a Unicode box holds UTF-8 and takes any character, an ANSI box puts "?"
// for a character typed or pasted that the code page lacks. Its texts, set and read, are in its
// coding; positions and lengths count characters.
//
// A single-line box scrolls its line sideways to keep the caret in view (edit_line_view.h).
// A multi-line box shows the scroll bars ScrollBars asks for (greyed while there is nothing to
// scroll): the vertical one scrolls by lines, the horizontal one by pixels; the mouse works
// them, the wheel scrolls three lines a notch, and the view follows the caret.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/coding.h"
#include "platform/ui/form/control.h"
#include "platform/ui/parts/edit_control.h"
#include "platform/ui/parts/edit_line_view.h"
#include "platform/ui/parts/scroll_bar.h"

namespace platform::ui {

class TextBox final : public Control {
 public:
  TextBox(ControlKey key, Form& form, std::string name, int index);

  const std::string& Text() const { return edit_.Buffer().Text(); }
  // The caret goes to the start, the selection is emptied.
  void SetText(std::string_view text);
  text::Coding Coding() const { return edit_.Buffer().Coding(); }
  // The text converts to the new coding.
  void SetCoding(text::Coding coding);

  // Caret position and selection, in characters; SelStart beyond the text goes to its end.
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  // Run-time error 380 for a negative length; a length beyond the text stops at its end.
  void SetSelLength(int length);
  std::string SelText() const { return std::string(edit_.Buffer().SelectedText()); }
  // Replaces the selection; the caret goes after the new text.
  void SetSelText(std::string_view text);

  int MaxLength() const { return edit_.Buffer().MaxLength(); }
  void SetMaxLength(int length) { edit_.Buffer().SetMaxLength(length); }
  bool Locked() const { return edit_.Buffer().ReadOnly(); }
  void SetLocked(bool locked) { edit_.Buffer().SetReadOnly(locked); }
  bool MultiLine() const { return edit_.Buffer().MultiLine(); }
  void SetMultiLine(bool multi_line);
  // One of ScrollBarsSetting; it matters for a multi-line box only.
  int ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(int setting);

  // The first line shown (multi-line boxes) and the pixels scrolled to the left.
  int FirstVisibleLine() const;
  int HorizontalOffset() const;
  // The lines the text is laid out in: where each starts in the text and its length (bytes).
  struct Line {
    std::size_t start;
    std::size_t length;
  };
  std::vector<Line> Lines() const;

  std::function<void()> on_change;

  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  // The left button's double click selects the word under the pointer.
  void HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) override;
  bool HandleMouseWheel(int notches) override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleChar(char32_t character) override;
  // The I-beam over the text, the arrow over the border and the scroll bars.
  int DefaultMousePointer(int x, int y) const override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  // After each change of the text: the view follows the caret, Change is raised.
  void Edited();
  // A multi-line box's caret keys; false for a key they leave to the single-line handling.
  bool MoveCaretByLine(std::int16_t key_code, bool extend, bool ctrl);
  // The position of the text that `snap` picks for a point of the box.
  std::size_t PositionAt(int x, int y, EditControl::Snap snap = EditControl::Snap::kNearest) const;
  // A press of a multi-line box's scroll bars, which are no part of the text.
  bool PressesScrollBar(std::int16_t button, int x, int y);
  bool HasVerticalBar() const;
  bool HasHorizontalBar() const;
  // Where the lines of a multi-line box show, and the line of a single-line one, in the
  // control's pixels.
  draw::Rect TextArea() const;
  draw::Rect LineView() const;
  int LineHeight() const;
  // Lays the lines out and brings both scroll bars up to date with them.
  std::vector<Line> Synced() const;
  // Scrolls just enough for the caret to show.
  void ScrollToCaret();

  EditControl edit_{*this, [this] { Edited(); }};
  EditLineView line_{*this, edit_, [this] { return LineView(); }};
  int scroll_bars_ = vbSBNone;
  mutable ScrollBar vertical_{ScrollBar::Orientation::kVertical, *this};
  mutable ScrollBar horizontal_{ScrollBar::Orientation::kHorizontal, *this};
};

}  // namespace platform::ui
