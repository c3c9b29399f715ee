/*
 * Translates X key symbols, modifier states and button numbers into the key codes, shift flags and
 * button flags of input.h, each by a pure function with no shared state. Printable ASCII symbols
 * go through KeyStrokeFor, function keys are counted from F1, and the other named keys come from a
 * small table.
 */
#include "platform/ui/presenter/x_input.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

#include "platform/ui/input/input.h"
#include "platform/ui/input/keys.h"

namespace platform::ui::presenter {
namespace {

// Keys outside the printable and function-key ranges. A linear search is enough for 19 entries,
// and several symbols share one code, such as keypad Enter and Return.
constexpr std::array<std::pair<unsigned long, std::int16_t>, 19> kNamedKeys{{
    {XK_BackSpace, vbKeyBack}, {XK_Tab, vbKeyTab},          {XK_ISO_Left_Tab, vbKeyTab},
    {XK_Return, vbKeyReturn},  {XK_KP_Enter, vbKeyReturn},  {XK_Escape, vbKeyEscape},
    {XK_Prior, vbKeyPageUp},   {XK_Next, vbKeyPageDown},    {XK_End, vbKeyEnd},
    {XK_Home, vbKeyHome},      {XK_Left, vbKeyLeft},        {XK_Up, vbKeyUp},
    {XK_Right, vbKeyRight},    {XK_Down, vbKeyDown},        {XK_Insert, vbKeyInsert},
    {XK_Delete, vbKeyDelete},  {XK_KP_Delete, vbKeyDelete}, {XK_KP_Space, vbKeySpace},
    {XK_KP_Tab, vbKeyTab},
}};

}  // namespace

std::int16_t KeyCodeOf(unsigned long keysym) {
  // Between space and tilde, an X key symbol equals the ASCII code of its character, so the cast
  // gives that character; for example, XK_a gives 'a'.
  if (keysym >= XK_space && keysym <= XK_asciitilde) {
    return KeyStrokeFor(static_cast<char>(keysym)).key_code;
  }
  if (keysym >= XK_F1 && keysym <= XK_F12) {
    // The key codes for F1 to F12 are taken as consecutive, so XK_F5 gives vbKeyF1 + 4.
    return static_cast<std::int16_t>(vbKeyF1 + (keysym - XK_F1));
  }
  for (const auto& [sym, code] : kNamedKeys) {
    if (sym == keysym) return code;
  }
  return 0;
}

std::int16_t ShiftOf(unsigned int state) {
  int shift = 0;
  if ((state & ShiftMask) != 0) shift |= vbShiftMask;
  if ((state & ControlMask) != 0) shift |= vbCtrlMask;
  if ((state & Mod1Mask) != 0) shift |= vbAltMask;
  return static_cast<std::int16_t>(shift);
}

std::int16_t ButtonsOf(unsigned int state) {
  int buttons = 0;
  if ((state & Button1Mask) != 0) buttons |= vbLeftButton;
  if ((state & Button2Mask) != 0) buttons |= vbMiddleButton;
  if ((state & Button3Mask) != 0) buttons |= vbRightButton;
  return static_cast<std::int16_t>(buttons);
}

std::int16_t ButtonOf(unsigned int button) {
  switch (button) {
    case Button1: return vbLeftButton;
    case Button2: return vbMiddleButton;
    case Button3: return vbRightButton;
    default: return 0;
  }
}

std::int16_t WheelOf(unsigned int button) {
  if (button == Button4) return 1;
  if (button == Button5) return -1;
  return 0;
}

}  // namespace platform::ui::presenter
