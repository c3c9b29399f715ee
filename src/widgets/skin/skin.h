#pragma once
// The window skin: lays out a borderless form that draws its own frame from pictures. The form
// carries the skin's elements, found by name: the label lblTitle, the images imgTitleLeft,
// imgWindowLeft, imgWindowBottomLeft, imgWindowRight, imgTitleClose and imgTitleHelp, and the
// control array Resizer(0 to 7) of resize handles (skin_elements.h adds them). Places are given
// in pixels and set in the form's scale. The skin keeps no state.

#include "platform/ui/draw/color.h"
#include "platform/ui/form/form.h"

namespace pellumar {

// The background of a skinned form, RGB(207, 207, 207).
inline constexpr platform::ui::draw::Color kSkinBackColor = 0x00CFCFCF;

// Paints the form grey, copies lblTitle's caption into the form's caption, places the title,
// the frame pictures and the two icons along the form's outer edges, rounds the window's
// corners and, when `showResizers` is true, shows the eight resize handles and places them;
// otherwise they keep the form's visibility and places. Lengths that a form smaller than
// 39 x 60 pixels would make negative become 0. An element missing from the form raises run-time
// error 340 with the earlier steps applied.
void SkinForm(platform::ui::Form& form, bool showResizers);

// A length in pixels in the form's scale units.
int ScaleUnits(const platform::ui::Form& form, int pixels);

// Cuts the form's window to its outer rectangle with each corner rounded by an ellipse 24 pixels
// wide and high.
void RoundFormCorners(platform::ui::Form& form);

}  // namespace pellumar
