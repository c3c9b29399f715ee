/*
 * Paints a label's caption and holds the caption drawing that other text controls share: font,
 * colour by enabled state, and word-wrapped text.
 */
#include "platform/ui/controls/label.h"

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {

Label::Label(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

void Label::Paint(draw::Surface& surface) const {
  // With mnemonics off, DT_NOPREFIX makes an "&" show as a plain character.
  DrawCaption(surface, *this, caption_, {0, 0, surface.Width(), surface.Height()},
              use_mnemonic_ ? draw::DT_LEFT : draw::DT_LEFT | draw::DT_NOPREFIX, coding_);
}

void DrawCaption(draw::Surface& surface, const Control& control, std::string_view caption,
                 const draw::Rect& rect, unsigned flags, text::Coding coding) {
  surface.SetFont(control.Font());
  // A control that is not effectively enabled draws in the system grey text colour, whatever its
  // ForeColor.
  surface.SetTextColor(control.IsEnabledEffectively() ? draw::ResolveColor(control.ForeColor())
                                                      : draw::GetSysColor(draw::COLOR_GRAYTEXT));
  // DT_WORDBREAK is always added, so no caller can turn wrapping off.
  surface.DrawText(caption, rect, flags | draw::DT_WORDBREAK, coding);
}

}  // namespace platform::ui
