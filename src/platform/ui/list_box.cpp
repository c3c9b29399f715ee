/*
 * Draws the rows inside a one-pixel frame and maps left clicks to rows. Both use the same row
 * height from the font and the same top_index_ offset. Selection changes go through SetListIndex,
 * which raises Click when the index changes.
 */
#include "platform/ui/list_box.h"

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {

ListBox::ListBox(ControlKey key, Form& form, std::string name, int index)
    : ListControl(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

int ListBox::RowHeight() const { return draw::TextExtent(Font(), "X").cy; }

void ListBox::SetListIndex(int index) {
  const int before = ListIndex();
  Items().SelectIndex(index);
  if (index != before) Raise(on_click);
}

void ListBox::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  if (button == vbLeftButton) {
    // The 1 skips the frame. With rows 16 pixels high and top_index_ 2, y = 20 gives 2 + 19 / 16 =
    // row 3. y = 0 would also give row top_index_ through truncation, which is why y >= 1 is
    // tested.
    const int row = top_index_ + (y - 1) / RowHeight();
    if (y >= 1 && row < ListCount()) SetListIndex(row);
  }
  ListControl::HandleMouseDown(button, shift, x, y);
}

void ListBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  surface.SetFont(Font());
  const int row_height = RowHeight();
  int y = 1;
  // Stops at the last row or at the surface's bottom, whichever comes first.
  for (int row = top_index_; row < ListCount() && y < surface.Height(); ++row) {
    const draw::Rect line{1, y, surface.Width() - 1, y + row_height};
    const bool selected = row == ListIndex();
    if (selected) surface.FillRect(line, draw::GetSysColor(draw::COLOR_HIGHLIGHT));
    surface.SetTextColor(selected ? draw::GetSysColor(draw::COLOR_HIGHLIGHTTEXT)
                                  : draw::ResolveColor(ForeColor()));
    surface.DrawText(List(row), line.Offset(2, 0),
                     draw::DT_LEFT | draw::DT_SINGLELINE | draw::DT_EXPANDTABS | draw::DT_NOPREFIX);
    y += row_height;
  }
}

}  // namespace platform::ui
