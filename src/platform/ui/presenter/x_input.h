#pragma once
// X input as the forms take it: the original's key codes of X key symbols, and its shift and
// button states of X modifier states.

#include <cstdint>

namespace platform::ui::presenter {

// The key code (input.h) of the key that carries the unshifted X key symbol `keysym`; 0 for a
// key the controls never see (modifiers, keys without a code).
std::int16_t KeyCodeOf(unsigned long keysym);

// The ShiftState flags of an X modifier state.
std::int16_t ShiftOf(unsigned int state);

// The MouseButton flags of the buttons an X modifier state holds.
std::int16_t ButtonsOf(unsigned int state);

// The MouseButton of an X button number; 0 for the wheel and further buttons.
std::int16_t ButtonOf(unsigned int button);

// The wheel notches of an X button number (4 away from the user, 5 towards); 0 for others.
std::int16_t WheelOf(unsigned int button);

}  // namespace platform::ui::presenter
