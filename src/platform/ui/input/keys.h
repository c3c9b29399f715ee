#pragma once
// Keystrokes as text, in the notation of SendKeys: a character types itself; "+", "^" and "%"
// hold Shift, Ctrl and Alt for the next key or for a group in parentheses ("+(ab)"); "~" is
// Enter; a key by name in braces, optionally repeated ("{Tab}", "{Down 3}", "{F4}"), and the
// notation's own characters in braces ("{+}", "{%}", "{{}"). Names ignore letter case:
// BACKSPACE (BS, BKSP), DELETE (DEL), DOWN, END, ENTER, ESC, HOME, INSERT (INS), LEFT, PGDN,
// PGUP, RIGHT, TAB, UP, F1 to F12.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/input/input.h"

namespace platform::ui {

// One key pressed and released.
struct KeyStroke {
  std::int16_t key_code = 0;
  std::int16_t shift = 0;      // ShiftState flags held
  std::int16_t character = 0;  // the ANSI character it types, or 0

  bool operator==(const KeyStroke&) const = default;
};

// The keystroke that types one ANSI character on a US keyboard: letters and digits are their
// own key codes (Shift for capitals), punctuation the key that carries it (Shift where the
// character is the key's upper one); a character no key carries has key code 0.
KeyStroke KeyStrokeFor(char character);

// The keystrokes of a text in the notation above; run-time error 5 for a text that does not
// follow it (an unknown key name, an unclosed brace or parenthesis, a modifier with no key).
std::vector<KeyStroke> ParseKeys(std::string_view keys);

// The input messages of a keystroke: key down, the character when it types one, key up.
std::vector<InputMessage> MessagesOf(const KeyStroke& stroke);

}  // namespace platform::ui
