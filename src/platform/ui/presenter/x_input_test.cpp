/*
 * Checks the X-to-form input translations with table-driven cases: letters, digits and punctuation
 * through KeyStrokeFor, named and function keys, and modifier keys that give 0. It then checks the
 * modifier, held-button, button and wheel mappings.
 */
#include "platform/ui/presenter/x_input.h"

#include <gtest/gtest.h>
// After the test framework: X's headers define None and Bool as macros.
#include <X11/X.h>
#include <X11/keysym.h>

#include "platform/ui/input/input.h"

namespace platform::ui::presenter {
namespace {

// Each case is checked on its own, and a failure message names the key symbol that failed.
TEST(XInputTest, KeySymbolsBecomeTheKeyCodesOfTheirKeys) {
  // clang-format off
  const struct {
    unsigned long keysym;
    std::int16_t key_code;
  } cases[] = {
      {XK_a, vbKeyA},          {XK_Z, vbKeyZ},         {XK_5, '5'},
      {XK_space, vbKeySpace},  {XK_Tab, vbKeyTab},     {XK_ISO_Left_Tab, vbKeyTab},
      {XK_Return, vbKeyReturn}, {XK_KP_Enter, vbKeyReturn}, {XK_BackSpace, vbKeyBack},
      {XK_Escape, vbKeyEscape}, {XK_Delete, vbKeyDelete}, {XK_Prior, vbKeyPageUp},
      {XK_Next, vbKeyPageDown}, {XK_Home, vbKeyHome},  {XK_End, vbKeyEnd},
      {XK_Left, vbKeyLeft},    {XK_Down, vbKeyDown},   {XK_F1, vbKeyF1},
      {XK_F12, vbKeyF12},      {XK_comma, 188},        {XK_minus, 189},
      {XK_Shift_L, 0},         {XK_Control_R, 0},      {XK_Alt_L, 0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOf(c.keysym), c.key_code) << c.keysym;
}

TEST(XInputTest, ModifierAndButtonStates) {
  EXPECT_EQ(ShiftOf(0), 0);
  // LockMask is in the input but not in the result: Caps Lock maps to no shift flag.
  EXPECT_EQ(ShiftOf(ShiftMask | ControlMask | Mod1Mask | LockMask),
            vbShiftMask | vbCtrlMask | vbAltMask);
  EXPECT_EQ(ButtonsOf(Button1Mask | Button3Mask | ShiftMask), vbLeftButton | vbRightButton);
  EXPECT_EQ(ButtonsOf(Button2Mask), vbMiddleButton);
  EXPECT_EQ(ButtonOf(Button1), vbLeftButton);
  EXPECT_EQ(ButtonOf(Button2), vbMiddleButton);
  EXPECT_EQ(ButtonOf(Button3), vbRightButton);
  // Wheel buttons give no mouse button; their motion comes only through WheelOf.
  EXPECT_EQ(ButtonOf(Button4), 0);
  EXPECT_EQ(WheelOf(Button4), 1);
  EXPECT_EQ(WheelOf(Button5), -1);
  EXPECT_EQ(WheelOf(Button1), 0);
}

}  // namespace
}  // namespace platform::ui::presenter
