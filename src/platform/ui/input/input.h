#pragma once
// Mouse and keyboard input as the controls receive it: the original's button, shift and key
// constants, and the input message a form takes from its event loop.

#include <cstdint>

#include "platform/text/ansi.h"

namespace platform::ui {

// Mouse buttons (the Button argument of the mouse events).
enum MouseButton : std::int16_t {
  vbLeftButton = 1,
  vbRightButton = 2,
  vbMiddleButton = 4,
};

// Shift keys held (the Shift argument), combined by adding.
enum ShiftState : std::int16_t {
  vbShiftMask = 1,
  vbCtrlMask = 2,
  vbAltMask = 4,
};

// Key codes of the keys the controls handle.
enum KeyCode : std::int16_t {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKeyA = 65,  // letters are their upper-case character codes, vbKeyA to vbKeyZ
  vbKeyZ = 90,
  vbKeyF1 = 112,  // function keys follow on, vbKeyF1 to vbKeyF12
  vbKeyF4 = 115,
  vbKeyF12 = 123,
};

// The shapes of the mouse pointer (MousePointer properties and the screen's pointer).
enum MousePointer : int {
  vbDefault = 0,
  vbArrow = 1,
  vbCrosshair = 2,
  vbIbeam = 3,
  vbSizeNESW = 6,
  vbSizeNS = 7,
  vbSizeNWSE = 8,
  vbSizeWE = 9,
  vbUpArrow = 10,
  vbHourglass = 11,
  vbNoDrop = 12,
  vbCustom = 99,
};

// One input message for a form. Mouse positions are pixels from the top-left corner of the
// form's client area; `buttons` of a move are the buttons held.
struct InputMessage {
  enum class Kind { kMouseDown, kMouseUp, kMouseMove, kMouseWheel, kKeyDown, kKeyUp, kChar };
  Kind kind;
  int x = 0;
  int y = 0;
  std::int16_t button = 0;  // mouse: the button, or the buttons held for a move
  std::int16_t shift = 0;
  std::int16_t key = 0;  // key code
  // A press: the count the input device reports, 1 for a single press and 2 for the second
  // press of a double click; 0 lets the form judge by time and place.
  std::int16_t clicks = 0;
  // A wheel turn: notches, positive away from the user (scrolling up).
  std::int16_t wheel = 0;
  // The character typed (kChar), a Unicode code point.
  char32_t character = 0;

  // Mouse moves do not count as pending input (the pending-input test ignores them).
  bool IsButtonOrKey() const { return kind != Kind::kMouseMove; }
};

// The KeyAscii of a typed character, as KeyPress gets it: the character's byte in the ANSI code
// page, "?" for one the code page lacks.
inline std::int16_t KeyAsciiOf(char32_t character) {
  return static_cast<unsigned char>(text::AnsiOfCodePoint(character).value_or('?'));
}

}  // namespace platform::ui
