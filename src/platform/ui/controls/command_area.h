#pragma once
// CommandArea: the place of an owner-drawn control (a user control) on its form, with the
// services its container gives it: a drawing surface of its size in pixels that keeps its
// picture, a window region that clips the picture and the mouse, access keys, the ambient
// DisplayAsDefault, change notification for persisted properties, and refreshing. Mouse and key
// input arrive as raw events (positions in pixels); the click notification comes for any
// button, so the control decides what makes a click.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/draw/region.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/control.h"

namespace platform::ui {

class CommandArea final : public Control {
 public:
  CommandArea(ControlKey key, Form& form, std::string name, int index);

  // The persistent picture; resizing the area clears it to the back colour. Taking it to draw
  // on marks the area changed: take it for each drawing rather than keep it. A painting put
  // off (RequestPaint) is made first.
  draw::Surface& Surface();
  const draw::Surface& Surface() const {
    PaintPutOff();
    return surface_;
  }
  // Has on_paint paint the picture: at once while the area is shown; otherwise the painting is
  // put off until the picture is next read, taken to draw on or painted onto the form, and made
  // once for however many asks came meanwhile. A resize drops it along with the picture.
  void RequestPaint();
  // Counts the times the picture was taken to draw on or cleared by a resize: a control that
  // finds the count where its last drawing left it finds that drawing's picture.
  std::uint64_t PictureChanges() const { return picture_changes_; }
  // The size in pixels (the control's own scale).
  int ScaleWidth() const { return surface_.Width(); }
  int ScaleHeight() const { return surface_.Height(); }

  // SetWindowRgn: only the region's pixels show and take the mouse; std::nullopt for the whole
  // rectangle.
  void SetWindowRegion(std::optional<draw::Region> region) {
    Invalidate();  // where the old region showed
    region_ = std::move(region);
  }
  const std::optional<draw::Region>* WindowRegion() const override { return &region_; }

  // The characters that, pressed with Alt on the form, raise AccessKeyPress; at most the first
  // is used. Empty for none.
  const std::string& AccessKeys() const { return access_keys_; }
  void SetAccessKeys(std::string_view keys) { access_keys_ = keys; }

  // True while the form shows this control as its default button.
  bool DisplayAsDefault() const;
  // Tells the container that the persisted property stored under `key` changed.
  void PropertyChanged(std::string_view key);
  // The handle of the area's window: a number of its own, never 0.
  std::int32_t Hwnd() const { return hwnd_; }

  // Paints the picture (by taking Surface() to draw on), as RequestPaint asks.
  std::function<void()> on_paint;
  std::function<void()> on_resize;
  std::function<void(std::string_view name)> on_ambient_changed;
  std::function<void(char key)> on_access_key_press;
  std::function<void(std::string_view key)> on_property_changed;

  char AccessKey() const override { return access_keys_.empty() ? '\0' : access_keys_.front(); }
  void SetFont(const draw::Font& font) override;
  void AmbientChanged(std::string_view name) override;
  void HandleAccessKey() override;
  bool HitTest(int x, int y) const override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }
  void Resized() override;
  float ScaleX(int pixels) const override { return static_cast<float>(pixels); }
  float ScaleY(int pixels) const override { return static_cast<float>(pixels); }

 private:
  // Makes the painting put off, if any. The area was marked changed when it came to show.
  void PaintPutOff() const;

  draw::Surface surface_;
  std::uint64_t picture_changes_ = 0;
  mutable bool paint_put_off_ = false;
  mutable bool painting_put_off_ = false;  // on_paint runs for a painting put off
  std::optional<draw::Region> region_;
  std::string access_keys_;
  std::int32_t hwnd_;
};

}  // namespace platform::ui
