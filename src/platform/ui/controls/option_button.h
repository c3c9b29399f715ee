#pragma once
// OptionButton: one choice of a group, the option buttons of one container. Setting Value to
// True clears the others of the group and raises Click when it was False; a click raises Click
// also on the selected button. Tab stops only at the selected button of a group.

#include <string>
#include <string_view>

#include "platform/ui/form/control.h"

namespace platform::ui {

class OptionButton final : public Control {
 public:
  OptionButton(ControlKey key, Form& form, std::string name, int index);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { SetDrawn(caption_, caption); }
  bool Value() const { return value_; }
  void SetValue(bool value);

  char AccessKey() const override { return AccessKeyOf(caption_); }
  bool IsTabTarget() const override;
  bool ClicksOnLeftButtonOnly() const override { return true; }
  void HandleClick() override { Select(); }
  void HandleAccessKey() override { Select(); }
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  void Select();
  template <typename Fn>
  void ForEachInGroup(Fn&& fn) const;

  std::string caption_;
  bool value_ = false;
};

}  // namespace platform::ui
