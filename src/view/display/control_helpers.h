#pragma once
// Small helpers the control's procedures share: font boldness, the plain pane document and the
// message box that ends a procedure on an error (ShowingErrors).

#include <string>
#include <string_view>

#include "platform/ui/form/control.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/html_to_rtf.h"
#include "view/display/result_reset.h"
#include "view/state/control_texts.h"

namespace pellumar {

// Sets the Bold attribute of the control's font, keeping the rest of the font.
inline void SetFontBold(platform::ui::Control& control, bool bold) {
  platform::ui::draw::Font font = control.Font();
  font.bold = bold;
  control.SetFont(font);
}

// The rich-text document of a pane that shows `value` in black (escaped, so the value is shown
// as it stands).
inline std::string PlainPaneRtf(const ControlTexts& texts, std::string_view value) {
  return HtmlToRtf(ResetPaneMarkup(texts, value), false);
}

using platform::ui::ShowingErrors;

}  // namespace pellumar
