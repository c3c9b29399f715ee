#pragma once
// ListBox: a list of rows, one selectable. Setting ListIndex to another row raises Click and
// scrolls that row into view; a click on a row selects it. Rows show TABs as column gaps. When
// the rows do not fit, a vertical scroll bar shows at the right; it scrolls by mouse, and the
// wheel scrolls three rows a notch. Page Up and Page Down move the selection a page.

#include <string>

#include "platform/ui/parts/list_control.h"
#include "platform/ui/parts/scroll_bar.h"

namespace platform::ui {

class ListBox final : public ListControl {
 public:
  ListBox(ControlKey key, Form& form, std::string name, int index);

  // The row shown first; setting it scrolls, no further than the last page.
  int TopIndex() const;
  void SetTopIndex(int index);
  // Height of one row in pixels, from the font.
  int RowHeight() const;
  // The rows that show whole at once (at least one).
  int VisibleRows() const;
  bool HasScrollBar() const;
  // Scrolls just enough for the row to show whole.
  void ScrollIntoView(int row);
  // Where a row shows, in pixels from the control's corner (outside the box when scrolled away).
  draw::Rect RowBounds(int row) const;

  void SetListIndex(int index) override;
  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  // The second press of a double click selects (or scrolls) as any press does.
  void HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) override;
  bool HandleMouseWheel(int notches) override;
  void Paint(draw::Surface& surface) const override;

 protected:
  int PageRows() const override { return VisibleRows(); }

 private:
  // A press: on the scroll bar it scrolls, on a row (left button) it selects the row.
  void Press(std::int16_t button, int x, int y);
  // Brings the scroll bar up to date with the rows and the size.
  const ScrollBar& Synced() const;

  mutable ScrollBar scroll_{ScrollBar::Orientation::kVertical, *this};
};

}  // namespace platform::ui
