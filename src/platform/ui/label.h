#pragma once
// Label: a caption drawn in the control's colours. Its access key hands the focus to the next
// control in the tab order.

#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace platform::ui {

class Label final : public Control {
 public:
  Label(ControlKey key, Form& form, std::string name, int index);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_ = caption; }

  char AccessKey() const override { return AccessKeyOf(caption_); }
  void Paint(draw::Surface& surface) const override;

 private:
  std::string caption_;
};

// Draws a caption in the control's font and fore colour (grey text when disabled), word-wrapped,
// with "&" prefixes unless the flags say DT_NOPREFIX. Shared by the controls that show text.
void DrawCaption(draw::Surface& surface, const Control& control, std::string_view caption,
                 const draw::Rect& rect, unsigned flags);

}  // namespace platform::ui
