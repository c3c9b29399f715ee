#pragma once
// The editing that the text box and the combo box's edit part share, as the platform's edit
// control does it: an EditBuffer worked by the keys, the characters typed, the mouse and the
// clipboard. Left, Right, Home and End move the caret (Ctrl+Left and Ctrl+Right by word), with
// Shift stretching the selection; Delete deletes; Ctrl+X and Shift+Delete cut, Ctrl+C and
// Ctrl+Insert copy, Ctrl+V and Shift+Insert paste, Ctrl+Z undoes. A left press puts the caret where
// it is pressed (with Shift, stretches the selection there) and a drag selects; a double click
// selects the word under the pointer (EditBuffer::WordAround). A selection the user makes becomes
// the primary selection, which a middle press pastes where it is pressed. Pasted
// text takes the path typed text does (the limit, the coding's rule, Change). Copying out of a
// read-only buffer works; nothing changes it, nor a disabled control.
//
// The owner lays out the lines and paints them with PaintLine; it is told of every change of the
// text the user makes, and raises Change then.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/ui/draw/rect.h"
#include "platform/ui/input/clipboard.h"
#include "platform/ui/parts/edit_buffer.h"

namespace platform::ui {

namespace draw {
class Surface;
}  // namespace draw

class Control;

class EditControl {
 public:
  // `edited` runs after each change of the text by the user.
  EditControl(Control& owner, std::function<void()> edited)
      : owner_(owner), edited_(std::move(edited)) {}

  const Control& Owner() const { return owner_; }
  EditBuffer& Buffer() { return buffer_; }
  const EditBuffer& Buffer() const { return buffer_; }

  // A key of the edit control (the caret keys of one line, Delete, the clipboard's and undo's);
  // false for another key, which is the owner's.
  bool KeyDown(std::int16_t key_code, std::int16_t shift);
  // Moves the caret as a caret key does; a selection stretched so becomes the primary one.
  void MoveCaret(std::size_t to, bool extend);
  // A character typed, once KeyPress has left `key_ascii` (0: cancelled; another character:
  // that one is typed instead).
  void Type(char32_t character, std::int16_t key_ascii);
  // The mouse, at a position of the text.
  void MouseDown(std::int16_t button, std::int16_t shift, std::size_t position);
  // The second press of a left double click, on the character that starts at `character`.
  void DoubleClick(std::size_t character);
  void MouseMove(std::size_t position);
  void MouseUp(std::int16_t button);
  // Whether the left button is held since a press in the text (a drag selects).
  bool Selecting() const { return selecting_; }

  // Which position PositionAt answers for a point: the one nearest to it, the last one at or
  // before it, or the first one at or after it.
  enum class Snap { kNearest, kBefore, kAfter };
  // The position in the line [from, from + length) at `x`, pixels from the line's start.
  std::size_t PositionAt(std::size_t from, std::size_t length, int x,
                         Snap snap = Snap::kNearest) const;
  // Pixels from the line's start to `position` in the line that starts at `from`.
  int OffsetOf(std::size_t from, std::size_t position) const;
  // Paints the line [from, from + length) in `line`, at its left and bottom (a line at least as
  // tall as the font's): the text in the owner's font and colour (grey while disabled), and,
  // while the owner has the keyboard, the selection highlighted and the caret, as tall as `line`.
  void PaintLine(draw::Surface& surface, std::size_t from, std::size_t length,
                 const draw::Rect& line) const;

 private:
  Clipboard& TheClipboard() const;
  void Edited(bool changed);
  void Cut();
  void Copy() const;
  void Paste(Clipboard::Selection selection);
  // A selection the user made becomes the primary selection.
  void OfferSelection() const;

  Control& owner_;
  std::function<void()> edited_;
  EditBuffer buffer_;
  bool selecting_ = false;  // the left button is held since a press in the text
};

}  // namespace platform::ui
