#pragma once
// One line of an EditControl shown in a view that scrolls sideways, as the platform's single-line
// edit control shows it (a text box of one line, a drop-down combo's edit part). The view follows
// the caret in whole characters: a caret past the right edge comes two thirds of the way in, yet
// no further than the text's end at the right edge; a caret past the left edge comes a third of
// the way in; text that fits starts at the left. The view's last column is kept for the caret
// after the text's end. A drag of the selection past an edge stretches it one character past
// that edge, and on by one character at a time while the pointer stays there (press_repeat.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/ui/draw/rect.h"
#include "platform/ui/parts/edit_control.h"
#include "platform/ui/parts/press_repeat.h"

namespace platform::ui {

namespace draw {
class Surface;
}  // namespace draw

class Control;

class EditLineView {
 public:
  // `view` answers where the line shows, in the owner's pixels.
  EditLineView(Control& owner, EditControl& edit, std::function<draw::Rect()> view)
      : edit_(edit), view_(std::move(view)), repeat_(owner) {}

  // Pixels the line is scrolled to the left.
  int Scrolled() const { return scrolled_; }
  // Scrolls as the caret asks; the owner calls it after each change of the text, the caret or
  // the view (a text the program sets, with the caret at its start, shows from the left).
  void FollowCaret();
  // The position of the text that `snap` picks for `x`, pixels of the owner.
  std::size_t PositionAt(int x, EditControl::Snap snap = EditControl::Snap::kNearest) const;

  // The mouse at `x`, pixels of the owner, as EditControl takes it; a move matters while the
  // left button is held since a press in the text.
  void MouseDown(std::int16_t button, std::int16_t shift, int x);
  // The second press of a double click: the left button's selects a word, another button's
  // acts as its press.
  void DoubleClick(std::int16_t button, std::int16_t shift, int x);
  void MouseMove(int x);
  void MouseUp(std::int16_t button);

  // Paints the line in the view, scrolled, as low as its accented capitals need
  // (draw::AccentRoom) where the view is tall enough.
  void Paint(draw::Surface& surface) const;

 private:
  // The width of the view less the caret's column.
  int Usable(const draw::Rect& view) const { return view.Width() - 1; }
  // The pixel offset of the character boundary that `snap` picks for the line's pixel `x`.
  int BoundaryAt(int x, EditControl::Snap snap) const;
  // The held drag's step past an edge: the selection one character on, the view following.
  void StepPast();

  EditControl& edit_;
  std::function<draw::Rect()> view_;
  PressRepeat repeat_;
  int scrolled_ = 0;
  bool towards_end_ = true;  // the edge a held drag is past
};

}  // namespace platform::ui
