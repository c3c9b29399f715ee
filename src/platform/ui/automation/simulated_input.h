#pragma once
// Input as a user gives it, posted to the event loop for a form (tests and the presenter use
// these). Nothing is handled until the loop's next pass (EventLoop::DoEvents).

#include <cstdint>
#include <string_view>

#include "platform/ui/input/input.h"
#include "platform/ui/input/keys.h"

namespace platform::ui {

class Control;
class Form;

// One mouse message at a pixel of the form's client area.
void PostMouse(Form& form, InputMessage::Kind kind, int x, int y, std::int16_t button,
               std::int16_t shift = 0);
// A press and release in the middle of the control.
void PostClick(const Control& control, std::int16_t button = vbLeftButton, std::int16_t shift = 0);
// Two clicks in the middle of the control, close enough to make a double click.
void PostDoubleClick(const Control& control);
// A key pressed and released: key down, the character it types (Space, Enter, Backspace, and
// letters and digits without Ctrl or Alt), key up.
void PostKey(Form& form, std::int16_t key_code, std::int16_t shift = 0);
// Key down, the character when it types one, key up.
void PostKeyStroke(Form& form, const KeyStroke& stroke);
// Types each character of an ANSI text with the key that carries it (KeyStrokeFor).
void PostText(Form& form, std::string_view text);

}  // namespace platform::ui
