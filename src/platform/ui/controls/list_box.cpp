/*
 * Draws and hit-tests rows inside a one-pixel border, with a vertical scroll bar whose position is
 * the top row. Synced recomputes the bar's range and place from the current row count and size
 * before each use, so adding rows or resizing needs no other update. This is also why scroll_ is
 * mutable: const methods such as TopIndex and Paint sync it.
 */
#include "platform/ui/controls/list_box.h"

#include <algorithm>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

ListBox::ListBox(ControlKey key, Form& form, std::string name, int index)
    : ListControl(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

int ListBox::RowHeight() const { return draw::TextExtent(Font(), "X").cy; }

int ListBox::VisibleRows() const {
  // The 2 is the top and bottom border: a height of 100 with rows of 13 gives 98 / 13 = 7 rows.
  return std::max(1, (Parent().ToPixels(Height()) - 2) / RowHeight());
}

bool ListBox::HasScrollBar() const { return ListCount() > VisibleRows(); }

const ScrollBar& ListBox::Synced() const {
  const int w = Parent().ToPixels(Width());
  const int h = Parent().ToPixels(Height());
  scroll_.SetRange(ListCount(), VisibleRows());
  // The bar sits inside the right border, kThickness wide; an empty rect takes it off the control
  // when all rows fit.
  scroll_.Place(HasScrollBar() ? draw::Rect{w - 1 - ScrollBar::kThickness, 1, w - 1, h - 1}
                               : draw::Rect{});
  return scroll_;
}

int ListBox::TopIndex() const { return Synced().Position(); }

void ListBox::SetTopIndex(int index) {
  // Syncs first so the bar knows the current row count before the position is set.
  Synced();
  // Repaints only when SetPosition reports a change.
  if (scroll_.SetPosition(index)) Invalidate();
}

void ListBox::ScrollIntoView(int row) {
  const int top = TopIndex();
  if (row < top) {
    SetTopIndex(row);
  } else if (row >= top + VisibleRows()) {
    // With 7 rows showing, row 14 makes the top row 8, so rows 8 to 14 show and row 14 is the last
    // of them.
    SetTopIndex(row - VisibleRows() + 1);
  }
}

draw::Rect ListBox::RowBounds(int row) const {
  // The right edge leaves room for the border and, when shown, the scroll bar.
  const int right = Parent().ToPixels(Width()) - 1 - (HasScrollBar() ? ScrollBar::kThickness : 0);
  // Rows above the top row get negative y and fall outside the box.
  return {1, 1 + (row - TopIndex()) * RowHeight(), right, 1 + (row - TopIndex() + 1) * RowHeight()};
}

void ListBox::SetListIndex(int index) {
  const int before = ListIndex();
  Items().SelectIndex(index);
  // It scrolls even when the index is unchanged, so setting the current row again brings it back
  // into view; -1 scrolls nothing.
  if (index >= 0) ScrollIntoView(index);
  // Only a change repaints and raises Click.
  if (index == before) return;
  Invalidate();
  Raise(on_click);
}

void ListBox::Press(std::int16_t button, int x, int y) {
  Synced();
  // Presses with other buttons, and presses the scroll bar takes, select nothing.
  if (button != vbLeftButton || scroll_.MouseDown(x, y)) return;
  // With rows 13 high, y 30 gives (30 - 1) / 13 = 2 rows below the top row.
  const int row = TopIndex() + (y - 1) / RowHeight();
  // The y >= 1 check is needed because on the top border (y 0) (0 - 1) / 13 truncates to 0 and
  // would pick the top row.
  if (y >= 1 && row < ListCount()) SetListIndex(row);
}

void ListBox::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  Press(button, x, y);
  ListControl::HandleMouseDown(button, shift, x, y);
}

void ListBox::HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) {
  Press(button, x, y);
  ListControl::HandleDoubleClick(button, shift, x, y);
}

void ListBox::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  scroll_.MouseMove(x, y);
  ListControl::HandleMouseMove(buttons, shift, x, y);
}

void ListBox::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  if (button == vbLeftButton) scroll_.MouseUp();
  ListControl::HandleMouseUp(button, shift, x, y);
}

bool ListBox::HandleMouseWheel(int notches) {
  if (!Synced().CanScroll()) return false;
  // One notch toward the user (-1) moves the top row down by kWheelScrollLines; false reports that
  // the list had nothing to scroll.
  scroll_.ScrollBy(-notches * kWheelScrollLines);
  return true;
}

void ListBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  surface.SetFont(Font());
  const int row_height = RowHeight();
  const int top = TopIndex();
  // The loop also stops once a row would start below the surface; a row that shows only in part is
  // drawn and clipped.
  for (int row = top; row < ListCount() && 1 + (row - top) * row_height < surface.Height(); ++row) {
    const draw::Rect line = RowBounds(row);
    const bool selected = row == ListIndex();
    if (selected) surface.FillRect(line, draw::GetSysColor(draw::COLOR_HIGHLIGHT));
    surface.SetTextColor(selected ? draw::GetSysColor(draw::COLOR_HIGHLIGHTTEXT)
                                  : draw::ResolveColor(ForeColor()));
    surface.DrawText(List(row), line.Offset(2, 0),
                     draw::DT_LEFT | draw::DT_SINGLELINE | draw::DT_EXPANDTABS | draw::DT_NOPREFIX);
  }
  // The scroll bar is painted last, over the rows.
  Synced().Paint(surface);
}

}  // namespace platform::ui
