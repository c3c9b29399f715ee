#pragma once
// The skin's elements as both skinned forms design them: the title label, the four frame pictures
// (stretched), the close and help icons (natural size) and the eight hidden resize handles with
// the sizing mouse pointer of their places. SkinForm (skin.h) then places them.

#include "platform/ui/controls/image.h"
#include "platform/ui/form/form.h"

namespace pellumar {

// The artwork of the skin, shared by every skinned form.
struct SkinPictures {
  platform::ui::Picture titleLeft;         // title strip, 375 x 30
  platform::ui::Picture windowLeft;        // left border piece, 19 x 30
  platform::ui::Picture windowBottomLeft;  // bottom strip, 375 x 30
  platform::ui::Picture windowRight;       // right border piece, 19 x 30
  platform::ui::Picture titleClose;        // close icon, 17 x 17
  platform::ui::Picture titleHelp;         // help icon, 17 x 17
};
const SkinPictures& DefaultSkinPictures();

// Takes the form's system border away and adds the elements to the form, the frame pictures at
// the bottom of the z-order and the resize handles on top, each at the top-left corner in its
// picture's or its design size. Add them before the form's own controls, so that those stay
// above the frame.
void AddSkinElements(platform::ui::Form& form);

}  // namespace pellumar
