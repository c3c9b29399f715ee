/*
 * Implements a control that owns an off-screen surface, which client code draws on and Paint
 * copies to the form. A paint request while the control is hidden is put off, and the next access
 * to the surface runs that on_paint first. The other hooks pass property, ambient, access-key and
 * resize events on to callbacks.
 */
#include "platform/ui/controls/command_area.h"

#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

std::int32_t NewWindowHandle() {
  // Each new area gets the last handle plus 4; the first area gets 0x10004.
  static std::int32_t last = 0x10000;
  return last += 4;
}

}  // namespace

CommandArea::CommandArea(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index), surface_(0, 0), hwnd_(NewWindowHandle()) {
  surface_.SetFont(Font());
}

draw::Surface& CommandArea::Surface() {
  PaintPutOff();
  // Drawing done inside the put-off on_paint does not invalidate again.
  if (!painting_put_off_) Invalidate();
  // Counts every time the surface is handed out for drawing, and every resize.
  ++picture_changes_;
  return surface_;
}

void CommandArea::RequestPaint() {
  // A hidden control only records the request, which PaintPutOff later honours.
  paint_put_off_ = !IsShown();
  if (!paint_put_off_ && on_paint) on_paint();
}

void CommandArea::PaintPutOff() const {
  if (!paint_put_off_) return;
  paint_put_off_ = false;
  painting_put_off_ = true;
  if (on_paint) on_paint();
  painting_put_off_ = false;
}

bool CommandArea::DisplayAsDefault() const { return Parent().DisplayedDefault() == this; }

void CommandArea::PropertyChanged(std::string_view key) {
  if (on_property_changed) on_property_changed(key);
}

void CommandArea::SetFont(const draw::Font& font) {
  Control::SetFont(font);
  surface_.SetFont(font);
}

void CommandArea::AmbientChanged(std::string_view name) {
  if (on_ambient_changed) on_ambient_changed(name);
}

void CommandArea::HandleAccessKey() {
  if (on_access_key_press) on_access_key_press(AccessKey());
}

bool CommandArea::HitTest(int x, int y) const {
  // When region_ is set, a hit must also fall inside it.
  return Control::HitTest(x, y) && (!region_ || region_->Contains(x, y));
}

void CommandArea::Resized() {
  // A resize drops any pending paint, and the resized surface is filled with the back colour.
  paint_put_off_ = false;
  surface_.Resize(Parent().ToPixels(Width()), Parent().ToPixels(Height()),
                  draw::ResolveColor(BackColor()));
  ++picture_changes_;
  if (on_resize) on_resize();
}

void CommandArea::Paint(draw::Surface& surface) const { surface.DrawSurface(Surface(), 0, 0); }

}  // namespace platform::ui
