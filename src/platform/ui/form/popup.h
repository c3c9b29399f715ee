#pragma once
// A control's pop-up (the list that drops down under a combo box): it shows over everything on
// its form and takes the mouse while it is open. The form draws it last, hands it the mouse
// inside it, and dismisses it at a press anywhere else but its owner.

#include "platform/ui/draw/rect.h"

namespace platform::ui {

namespace draw {
class Surface;
}  // namespace draw

class Control;

class Popup {
 public:
  virtual ~Popup() = default;
  // The control it belongs to.
  virtual Control& Owner() const = 0;
  // Place and size in pixels of the form's client area.
  virtual draw::Rect Bounds() const = 0;
  // Paints it on a surface of its size.
  virtual void Paint(draw::Surface& surface) const = 0;
  // The mouse, at pixels from the pop-up's corner.
  virtual void MouseDown(int x, int y) = 0;
  virtual void MouseMove(int x, int y) = 0;
  virtual void MouseUp(int x, int y) = 0;
  virtual void MouseWheel(int notches) = 0;
  // Closes it without a choice (a press elsewhere, the form hidden, the owner unusable).
  virtual void Dismiss() = 0;
};

}  // namespace platform::ui
