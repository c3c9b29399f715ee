#pragma once
// The colours of the owner-drawn button: its six drawing colours per colour scheme, and the
// channel shift that lightens or darkens a colour.

#include <cstdint>

#include "platform/ui/draw/color.h"

namespace pellumar {

using platform::ui::draw::Color;

// The six colours a button is drawn with.
struct ButtonColors {
  Color face = 0;
  Color light = 0;
  Color highlight = 0;
  Color shadow = 0;
  Color dark = 0;  // the dark shadow
  Color text = 0;

  bool operator==(const ButtonColors&) const = default;
};

// Where a button's six colours come from; stored as its 32-bit value. Any other value is drawn
// as kSystemColors.
enum ColorScheme : std::int32_t {
  kSystemColors = 1,  // the system's button colours, read at each use
  kCustomColors = 2,  // derived from the back and fore colours (plain RGB values)
  kFixedGreys = 3,
};

// Moves each channel of `colour` by `amount`, clamped to 0..255. In scaled mode the blue channel
// moves by blue * amount / 192 (truncated toward zero) instead; red and green always move by
// `amount`.
Color ShiftColor(Color colour, std::int32_t amount, bool scaled);

// The colours of a scheme; the system's are read now.
ButtonColors ButtonColorsFor(ColorScheme color_scheme, Color back_color, Color fore_color);

}  // namespace pellumar
