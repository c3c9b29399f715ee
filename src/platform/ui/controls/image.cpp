/*
 * Paints the picture at its natural size from the corner, or scaled to the control by nearest
 * pixel; with no picture it paints nothing.
 */
#include "platform/ui/controls/image.h"

namespace platform::ui {

Image::Image(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetTabStop(false);
}

void Image::Paint(draw::Surface& surface) const {
  if (!picture_) return;
  // When the picture already matches the control's size, stretching would copy it unchanged, so it
  // is drawn directly.
  if (!stretch_ ||
      (picture_->Width() == surface.Width() && picture_->Height() == surface.Height())) {
    surface.DrawSurface(*picture_, 0, 0);
    return;
  }
  // Stretched: each pixel takes the nearest pixel of the picture.
  for (int y = 0; y < surface.Height(); ++y) {
    const int sy = y * picture_->Height() / surface.Height();
    for (int x = 0; x < surface.Width(); ++x) {
      // For a picture 4 wide on 20 pixels, x 0 to 4 take column 0, x 5 to 9 take column 1, and x
      // 19 takes column 3.
      const int sx = x * picture_->Width() / surface.Width();
      surface.SetPixel(x, y, picture_->GetPixel(sx, sy));
    }
  }
}

}  // namespace platform::ui
