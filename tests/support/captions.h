#pragma once
// Checks that a window cuts no caption short: every label, check box, option button, command
// button, frame and tab of a form must hold its caption in the place its control gives it,
// drawn in the control's font.

#include <string>
#include <vector>

#include "platform/text/ansi.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/form.h"

namespace testing_support {

// "NAME: caption" for every control of the form whose caption does not fit.
inline std::vector<std::string> CaptionsCutShort(const platform::ui::Form& form) {
  namespace ui = platform::ui;
  namespace draw = platform::ui::draw;
  std::vector<std::string> cut;
  draw::Surface measure(1, 1);
  for (const auto& owned : form.Controls()) {
    const ui::Control& c = *owned;
    measure.SetFont(c.Font());
    const draw::Rect box = c.PixelBounds();
    // The caption on one line within `room` pixels, or wrapped within the whole box.
    const auto fits_line = [&](const std::string& caption, int room) {
      return measure.MeasureText(caption, room, draw::DT_SINGLELINE).cx <= room;
    };
    std::vector<std::string> misfits;
    if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
      const unsigned flags =
          label->UseMnemonic() ? draw::DT_WORDBREAK : draw::DT_WORDBREAK | draw::DT_NOPREFIX;
      const draw::Size size = measure.MeasureText(label->Caption(), box.Width(), flags);
      if (size.cx > box.Width() || size.cy > box.Height()) misfits.push_back(label->Caption());
    } else if (const auto* check = dynamic_cast<const ui::CheckBox*>(&c)) {
      if (!fits_line(check->Caption(), box.Width() - 18)) misfits.push_back(check->Caption());
    } else if (const auto* option = dynamic_cast<const ui::OptionButton*>(&c)) {
      if (!fits_line(option->Caption(), box.Width() - 18)) misfits.push_back(option->Caption());
    } else if (const auto* button = dynamic_cast<const ui::CommandButton*>(&c)) {
      if (!fits_line(button->Caption(), box.Width() - 6)) misfits.push_back(button->Caption());
    } else if (const auto* frame = dynamic_cast<const ui::Frame*>(&c)) {
      if (!fits_line(frame->Caption(), box.Width() - 12)) misfits.push_back(frame->Caption());
    } else if (const auto* tabs = dynamic_cast<const ui::TabControl*>(&c)) {
      for (int page = 0; page < tabs->Tabs(); ++page) {
        if (!fits_line(tabs->TabCaption(page), tabs->TabBounds(page).Width() - 4)) {
          misfits.push_back(tabs->TabCaption(page));
        }
      }
    }
    const std::string name =
        c.Index() < 0 ? c.Name() : c.Name() + "(" + std::to_string(c.Index()) + ")";
    for (const std::string& caption : misfits) {
      cut.push_back(name + ": " + platform::text::AnsiToUtf8(caption));
    }
  }
  return cut;
}

}  // namespace testing_support
