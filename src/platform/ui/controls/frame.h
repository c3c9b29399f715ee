#pragma once
// Frame: a captioned box that holds other controls (their places are relative to its corner).

#include <string>
#include <string_view>

#include "platform/ui/form/control.h"

namespace platform::ui {

class Frame final : public Control {
 public:
  Frame(ControlKey key, Form& form, std::string name, int index);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { SetDrawn(caption_, caption); }

  bool IsContainer() const override { return true; }
  char AccessKey() const override { return AccessKeyOf(caption_); }
  void Paint(draw::Surface& surface) const override;

 private:
  std::string caption_;
};

}  // namespace platform::ui
