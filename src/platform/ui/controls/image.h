#pragma once
// Image: shows a picture, stretched to the control or at its natural size. Pictures are shared
// and compared by their handle (the picture object itself), as copying one image's picture into
// another shares it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/draw/surface.h"
#include "platform/ui/form/control.h"

namespace platform::ui {

using Picture = std::shared_ptr<const draw::Surface>;

// The handle of a picture: equal for the same picture, 0 for none.
inline std::uintptr_t PictureHandle(const Picture& picture) {
  return reinterpret_cast<std::uintptr_t>(picture.get());
}

class Image final : public Control {
 public:
  Image(ControlKey key, Form& form, std::string name, int index);

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(Picture picture) { SetDrawn(picture_, std::move(picture)); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { SetDrawn(stretch_, stretch); }

  // Windowless: where the picture does not reach, what lies beneath shows.
  bool IsTransparent() const override { return true; }
  void Paint(draw::Surface& surface) const override;

 private:
  Picture picture_;
  bool stretch_ = false;
};

}  // namespace platform::ui
