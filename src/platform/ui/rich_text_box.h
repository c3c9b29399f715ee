#pragma once
// RichTextBox: takes RTF (TextRTF) and keeps its plain text and its runs of formatting. Setting
// Text replaces the content with plain text in the format of the first character (the box's
// own font and colour when it was empty). A content change raises Change.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/rtf/rtf_reader.h"

namespace platform::ui {

class RichTextBox final : public Control {
 public:
  RichTextBox(ControlKey key, Form& form, std::string name, int index);

  // Reads the document; a text that is not RTF shows as plain text.
  void SetTextRTF(std::string_view rtf);
  const std::string& Text() const { return content_.text; }
  void SetText(std::string_view text);
  const std::vector<rtf::Run>& Runs() const { return content_.runs; }

  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }

  std::function<void()> on_change;

  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  // The font a run is drawn in.
  draw::Font FontOf(const rtf::CharFormat& format) const;
  void Replace(rtf::RichText content);

  rtf::RichText content_;
  bool locked_ = false;
};

}  // namespace platform::ui
