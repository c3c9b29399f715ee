/*
 * Implements the command button: a raised 3-D face with a centred caption. The left mouse button
 * clicks it, Enter clicks it on key down, and Space clicks it when a press is followed by its
 * release. space_down_ links a Space key down to its key up and is cleared when the focus leaves,
 * so a release after the focus has moved does not click.
 */
#include "platform/ui/command_button.h"

#include <utility>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/label.h"

namespace platform::ui {

CommandButton::CommandButton(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_BTNFACE);
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

void CommandButton::HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) {
  // A button knows no double click: the second press is a press of its own, and clicks too.
  HandleMouseDown(button, shift, x, y);
  // Only the left button clicks; any other button gets only the press.
  if (button == vbLeftButton) HandleClick();
}

void CommandButton::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  // The code the handler returns decides what follows: if it is no longer Space or Enter, the
  // button does nothing more.
  key_code = RaiseKey(on_key_down, key_code, shift);
  if (key_code == vbKeySpace) space_down_ = true;
  if (key_code == vbKeyReturn) HandleClick();
}

void CommandButton::HandleKeyUp(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_up, key_code, shift);
  // exchange tests and clears the flag in one step, so a Space release with no Space press on this
  // button does not click.
  if (key_code == vbKeySpace && std::exchange(space_down_, false)) HandleClick();
}

// Dropping the pending Space here keeps a key up that reaches the button after it regains the
// focus from clicking.
void CommandButton::HandleLostFocus() {
  space_down_ = false;
  Control::HandleLostFocus();
}

void CommandButton::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  // The raised edge: light on the top and left, dark on the bottom and right.
  surface.Line(0, 0, w - 1, 0, draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(0, 0, 0, h - 1, draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  // The outer dark line runs along the bottom and right edges, and the inner shadow line lies one
  // pixel inside it, which together make the deeper bottom-right edge.
  surface.Line(0, h - 1, w, h - 1, draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  surface.Line(w - 1, 0, w - 1, h, draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  surface.Line(1, h - 2, w - 1, h - 2, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  surface.Line(w - 2, 1, w - 2, h - 1, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const draw::Rect inside{2, 2, w - 2, h - 2};
  // The focus rectangle lies two pixels inside the inner edge, at 4 pixels from each side.
  if (HasFocus()) surface.DrawFocusRect({4, 4, w - 4, h - 4});
  DrawCaption(surface, *this, caption_, inside,
              draw::DT_CENTER | draw::DT_VCENTER | draw::DT_SINGLELINE);
}

}  // namespace platform::ui
