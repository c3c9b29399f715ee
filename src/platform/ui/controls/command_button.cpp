#include "platform/ui/controls/command_button.h"

#include <utility>

#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

CommandButton::CommandButton(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_BTNFACE);
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

void CommandButton::HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) {
  // A button knows no double click: the second press is a press of its own, and clicks too.
  HandleMouseDown(button, shift, x, y);
  if (button == vbLeftButton) HandleClick();
}

void CommandButton::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  if (key_code == vbKeySpace) space_down_ = true;
  if (key_code == vbKeyReturn) HandleClick();
}

void CommandButton::HandleKeyUp(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_up, key_code, shift);
  if (key_code == vbKeySpace && std::exchange(space_down_, false)) HandleClick();
}

void CommandButton::HandleLostFocus() {
  space_down_ = false;
  Control::HandleLostFocus();
}

void CommandButton::Paint(draw::Surface& surface) const {
  // The button the form displays as its default wears a dark outline around the raised edge.
  const int o = Parent().DisplayedDefault() == this ? 1 : 0;
  if (o != 0) {
    surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                      draw::GetSysColor(draw::COLOR_WINDOWFRAME));
  }
  const int w = surface.Width() - o;
  const int h = surface.Height() - o;
  // The raised edge: light on the top and left, dark on the bottom and right.
  surface.Line(o, o, w - 1, o, draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(o, o, o, h - 1, draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(o, h - 1, w, h - 1, draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  surface.Line(w - 1, o, w - 1, h, draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  surface.Line(o + 1, h - 2, w - 1, h - 2, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  surface.Line(w - 2, o + 1, w - 2, h - 1, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const draw::Rect inside{o + 2, o + 2, w - 2, h - 2};
  if (HasKeyboard()) surface.DrawFocusRect({o + 4, o + 4, w - 4, h - 4});
  DrawCaption(surface, *this, caption_, inside,
              draw::DT_CENTER | draw::DT_VCENTER | draw::DT_SINGLELINE);
}

}  // namespace platform::ui
