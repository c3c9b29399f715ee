/*
 * Builds the colours an owner-drawn button is painted with. ShiftColor lightens or darkens a
 * colour channel by channel, clamping each channel to 0..255. ButtonColorsFor picks six colours by
 * scheme: a custom scheme derives them from the back colour with fixed shifts, fixed greys are
 * constants, and any other value reads the system colours at each call.
 */
#include "widgets/button/button_colors.h"

#include <algorithm>

#include "platform/ui/draw/system_colors.h"

namespace pellumar {

namespace draw = platform::ui::draw;

Color ShiftColor(Color colour, std::int32_t amount, bool scaled) {
  // 64 bits, so that no amount overflows before the clamp.
  const long long shift = amount;
  const long long blue = draw::BlueOf(colour);
  auto clamp = [](long long channel) { return static_cast<int>(std::clamp(channel, 0LL, 255LL)); };
  // In scaled mode the product is formed before dividing, so it truncates toward zero: blue 200
  // with amount 48 gives 200 + 9600 / 192 = 250.
  return draw::Rgb(clamp(draw::RedOf(colour) + shift), clamp(draw::GreenOf(colour) + shift),
                   clamp(blue + (scaled ? blue * shift / 192 : shift)));
}

ButtonColors ButtonColorsFor(ColorScheme color_scheme, Color back_color, Color fore_color) {
  switch (color_scheme) {
    // The face colour is the back colour itself, and the text colour is the fore colour; the other
    // four are shifted by +31, +47, -64 and -192.
    case kCustomColors:
      return {back_color,
              ShiftColor(back_color, 31, false),
              ShiftColor(back_color, 47, false),
              ShiftColor(back_color, -64, false),
              ShiftColor(back_color, -192, false),
              fore_color};
    case kFixedGreys: return {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000};
    // This covers kSystemColors and every value outside the enum.
    default:
      return {draw::GetSysColor(draw::COLOR_BTNFACE),      draw::GetSysColor(draw::COLOR_3DLIGHT),
              draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT), draw::GetSysColor(draw::COLOR_BTNSHADOW),
              draw::GetSysColor(draw::COLOR_3DDKSHADOW),   draw::GetSysColor(draw::COLOR_BTNTEXT)};
  }
}

}  // namespace pellumar
