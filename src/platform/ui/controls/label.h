#pragma once
// Label: a caption drawn in the control's colours. Its access key hands the focus to the next
// control in the tab order. The caption is ANSI unless its owner makes the label a Unicode one
// (Coding kUtf8), as a window of a Unicode program does.

#include <string>
#include <string_view>

#include "platform/text/coding.h"
#include "platform/ui/form/control.h"

namespace platform::ui {

class Label final : public Control {
 public:
  Label(ControlKey key, Form& form, std::string name, int index);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { SetDrawn(caption_, caption); }

  // Whether an "&" in the caption marks an access key (else it shows as it stands).
  bool UseMnemonic() const { return use_mnemonic_; }
  void SetUseMnemonic(bool use) { SetDrawn(use_mnemonic_, use); }

  text::Coding Coding() const { return coding_; }
  void SetCoding(text::Coding coding) { SetDrawn(coding_, coding); }

  char AccessKey() const override { return use_mnemonic_ ? AccessKeyOf(caption_) : '\0'; }
  void Paint(draw::Surface& surface) const override;

 private:
  std::string caption_;
  bool use_mnemonic_ = true;
  text::Coding coding_ = text::Coding::kAnsi;
};

// Draws a caption in the control's font and fore colour (grey text when disabled), word-wrapped,
// with "&" prefixes unless the flags say DT_NOPREFIX. Shared by the controls that show text.
void DrawCaption(draw::Surface& surface, const Control& control, std::string_view caption,
                 const draw::Rect& rect, unsigned flags, text::Coding coding = text::Coding::kAnsi);

}  // namespace platform::ui
