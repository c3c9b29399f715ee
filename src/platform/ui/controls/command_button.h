#pragma once
// CommandButton: a captioned push button. A left click, a Space release after a Space press,
// Enter and the access key raise Click; a double click clicks twice.

#include <string>
#include <string_view>

#include "platform/ui/form/control.h"

namespace platform::ui {

class CommandButton final : public Control {
 public:
  CommandButton(ControlKey key, Form& form, std::string name, int index);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { SetDrawn(caption_, caption); }

  char AccessKey() const override { return AccessKeyOf(caption_); }
  bool ClicksOnLeftButtonOnly() const override { return true; }
  bool IsButton() const override { return true; }
  void HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleKeyUp(std::int16_t key_code, std::int16_t shift) override;
  void HandleAccessKey() override { HandleClick(); }
  void HandleLostFocus() override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  std::string caption_;
  bool space_down_ = false;
};

}  // namespace platform::ui
