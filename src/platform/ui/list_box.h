#pragma once
// ListBox: a list of rows, one selectable. Setting ListIndex to another row raises Click; a
// click on a row selects it. Rows show TABs as column gaps.

#include <string>

#include "platform/ui/list_control.h"

namespace platform::ui {

class ListBox final : public ListControl {
 public:
  ListBox(ControlKey key, Form& form, std::string name, int index);

  // The row shown first.
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int index) { top_index_ = index; }
  // Height of one row in pixels, from the font.
  int RowHeight() const;

  void SetListIndex(int index) override;
  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  void Paint(draw::Surface& surface) const override;

 private:
  int top_index_ = 0;
};

}  // namespace platform::ui
