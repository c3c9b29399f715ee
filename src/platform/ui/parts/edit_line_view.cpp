/*
 * Converts pixels of the owner to positions in a one-line EditControl shifted left by `scrolled_`,
 * and keeps `scrolled_` following the caret. Each mouse handler turns x into a text position,
 * hands it to `edit_`, then calls FollowCaret. A drag past an edge also starts `repeat_`, whose
 * calls to StepPast keep moving the selection until the pointer comes back inside or the left
 * button is released. Paint draws the line clipped to the view.
 */
#include "platform/ui/parts/edit_line_view.h"

#include <algorithm>

#include "platform/ui/draw/font.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/control.h"
#include "platform/ui/input/input.h"

namespace platform::ui {

int EditLineView::BoundaryAt(int x, EditControl::Snap snap) const {
  const std::size_t length = edit_.Buffer().Text().size();
  // Goes from line pixel to position and back to pixel, so the result always sits on a character
  // boundary rather than mid-glyph.
  return edit_.OffsetOf(0, edit_.PositionAt(0, length, x, snap));
}

void EditLineView::FollowCaret() {
  const EditBuffer& buffer = edit_.Buffer();
  // A caret at the start shows the line from its start, however wide: nothing to measure (a text
  // the program sets puts it there).
  if (buffer.Caret() == 0) {
    scrolled_ = 0;
    return;
  }
  const int usable = Usable(view_());
  // `total` is the whole text's width; text that fits in the usable width never scrolls.
  const int total = edit_.OffsetOf(0, buffer.Text().size());
  if (total <= usable) {
    scrolled_ = 0;
    return;
  }
  const int caret = edit_.OffsetOf(0, buffer.Caret());
  if (caret < scrolled_) {
    // Brings the caret a third of the way in. For example, with usable 92 and the caret at 100,
    // the goal is 100 - 30 = 70, snapped by kBefore.
    scrolled_ = BoundaryAt(caret - usable / 3, EditControl::Snap::kBefore);
  } else if (caret > scrolled_ + usable) {
    // Puts the caret two thirds in but never past the text's end at the right edge. For example,
    // with usable 92, caret 300 and total 320, min(300 - 62, 320 - 92) gives 228.
    const int goal = std::min(caret - (usable - usable / 3), total - usable);
    scrolled_ = BoundaryAt(goal, EditControl::Snap::kAfter);
  }
}

std::size_t EditLineView::PositionAt(int x, EditControl::Snap snap) const {
  // Subtracts the view's left and adds the scroll, turning a pixel of the owner into a pixel of
  // the line.
  return edit_.PositionAt(0, edit_.Buffer().Text().size(), x - view_().left + scrolled_, snap);
}

void EditLineView::MouseDown(std::int16_t button, std::int16_t shift, int x) {
  edit_.MouseDown(button, shift, PositionAt(x));
  FollowCaret();
}

void EditLineView::DoubleClick(std::int16_t button, std::int16_t shift, int x) {
  if (button != vbLeftButton) {
    MouseDown(button, shift, x);
    return;
  }
  // Snaps to the boundary before x before the word is picked.
  edit_.DoubleClick(PositionAt(x, EditControl::Snap::kBefore));
  FollowCaret();
}

void EditLineView::MouseMove(int x) {
  if (!edit_.Selecting()) return;
  const draw::Rect view = view_();
  // Inside the view any running repeat stops and the selection ends under the pointer.
  if (x >= view.left && x < view.right) {
    repeat_.Stop();
    edit_.MouseMove(PositionAt(x));
    FollowCaret();
    return;
  }
  // One character past the edge the pointer is past.
  const EditBuffer& buffer = edit_.Buffer();
  const std::size_t length = buffer.Text().size();
  const bool towards_end = x >= view.right;
  // The boundary at the edge the pointer passed, then one character further out.
  const std::size_t past =
      towards_end ? buffer.NextPosition(edit_.PositionAt(0, length, scrolled_ + Usable(view),
                                                         EditControl::Snap::kBefore))
                  : buffer.PreviousPosition(
                        edit_.PositionAt(0, length, scrolled_, EditControl::Snap::kAfter));
  edit_.MouseMove(past);
  FollowCaret();
  // The repeat restarts only when it is idle or the direction flips, so moving further past the
  // same edge does not reset its delay.
  if (!repeat_.Running() || towards_end != towards_end_) {
    towards_end_ = towards_end;
    repeat_.Start([this] { StepPast(); });
  }
}

void EditLineView::StepPast() {
  const EditBuffer& buffer = edit_.Buffer();
  const std::size_t caret = buffer.Caret();
  // Steps from the current caret, not from the pointer, one character per tick.
  edit_.MouseMove(towards_end_ ? buffer.NextPosition(caret) : buffer.PreviousPosition(caret));
  FollowCaret();
}

void EditLineView::MouseUp(std::int16_t button) {
  // Only a release of the left button ends the repeat.
  if (button == vbLeftButton) repeat_.Stop();
  edit_.MouseUp(button);
}

void EditLineView::Paint(draw::Surface& surface) const {
  const draw::Rect view = view_();
  const std::size_t length = edit_.Buffer().Text().size();
  const int width = edit_.OffsetOf(0, length);
  // The line stands low enough for its accented capitals to show whole, as far as the view has
  // room; a view lower than the line shows its top.
  const draw::Font& font = edit_.Owner().Font();
  const int line_height = draw::TextExtent(font, "").cy;
  // The height runs from one line up to one line plus its accent room; a shorter view still gets a
  // full line height, clipped by the viewport.
  const int cell = std::clamp(view.Height(), line_height, line_height + draw::AccentRoom(font));
  surface.SetViewport(view);
  // The extra pixel past the text's width leaves room for the caret after the end.
  edit_.PaintLine(surface, 0, length, {-scrolled_, 0, width + 1 - scrolled_, cell});
  surface.ResetViewport();
}

}  // namespace platform::ui
