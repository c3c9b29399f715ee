#pragma once
// CheckBox: a captioned box with Value unticked, ticked or greyed. Setting Value to a new value
// raises Click, whether code or the user sets it; a click, a Space release after a Space press
// and the access key tick and untick it.

#include <string>
#include <string_view>

#include "platform/ui/form/control.h"

namespace platform::ui {

enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox final : public Control {
 public:
  CheckBox(ControlKey key, Form& form, std::string name, int index);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { SetDrawn(caption_, caption); }
  int Value() const { return value_; }
  // Run-time error 380 for a value other than 0, 1 and 2.
  void SetValue(int value);

  char AccessKey() const override { return AccessKeyOf(caption_); }
  bool ClicksOnLeftButtonOnly() const override { return true; }
  void HandleClick() override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleKeyUp(std::int16_t key_code, std::int16_t shift) override;
  void HandleAccessKey() override { Toggle(); }
  void HandleLostFocus() override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  void Toggle() { SetValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

  std::string caption_;
  int value_ = vbUnchecked;
  bool space_down_ = false;
};

// Draws the box or circle of a check box or option button and its caption beside it.
void DrawChoice(draw::Surface& surface, const Control& control, std::string_view caption,
                bool round, int value);

}  // namespace platform::ui
