#pragma once
// ComboBox: a drop-down combo (editable text) or a drop-down list (text only from its items).
// Setting ListIndex raises Click every time, also for the item already selected; setting Text
// of a drop-down combo raises Change. The drop-down itself is not modelled: the keys and code
// choose the items.

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/list_control.h"

namespace platform::ui {

enum ComboStyle : int { vbComboDropdown = 0, vbComboDropdownList = 2 };

class ComboBox final : public ListControl {
 public:
  ComboBox(ControlKey key, Form& form, std::string name, int index,
           int style = vbComboDropdownList);

  int Style() const { return style_; }
  // The drop-down list's text is the selected item's ("" with none).
  const std::string& Text() const { return text_; }
  // A drop-down combo takes any text (and selects the item of that text, if any). A drop-down
  // list selects the item of that text, or raises run-time error 383 when there is none.
  void SetText(std::string_view text);

  void SetListIndex(int index) override;
  void Clear() override;

  std::function<void()> on_change;

  void Paint(draw::Surface& surface) const override;

 private:
  void SetTextRaisingChange(std::string_view text);

  int style_;
  std::string text_;
};

}  // namespace platform::ui
