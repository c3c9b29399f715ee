/*
 * A horizontal slider control. Every value change goes through MoveTo, which clamps the value to
 * Min..Max, repaints and raises Change only when the value actually differs. ValueAt (mouse x to
 * value) and ThumbX (value to thumb position) are inverse mappings over the same track: the
 * control width less one thumb width.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form.h"

namespace platform::ui {
namespace {

// Thumb width in pixels. The track is inset by half of it at each end, so the thumb's centre runs
// along the track.
constexpr int kThumbWidth = 10;

}  // namespace

Slider::Slider(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {}

void Slider::SetMin(int min) {
  // Raising Min above Max drags Max up with it. For example, with 0..10 and value 3, SetMin(5)
  // leaves 5..10 and moves the value to 5.
  SetDrawn(min_, min);
  SetDrawn(max_, std::max(max_, min_));
  MoveTo(value_);
}

void Slider::SetMax(int max) {
  // Lowering Max below Min drags Min down, and the value is then clamped into the new range.
  SetDrawn(max_, max);
  SetDrawn(min_, std::min(min_, max_));
  MoveTo(value_);
}

void Slider::SetValue(int value) {
  if (value < min_ || value > max_) {
    throw text::RuntimeError(380, "Invalid property value: " + std::to_string(value) +
                                      " is outside " + std::to_string(min_) + " to " +
                                      std::to_string(max_));
  }
  MoveTo(value);
}

void Slider::MoveTo(int value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Invalidate();
  if (on_change) on_change();
}

void Slider::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  // The key handler may replace the key code, and the returned code decides the movement.
  key_code = RaiseKey(on_key_down, key_code, shift);
  switch (key_code) {
    case vbKeyLeft:
    case vbKeyUp: MoveTo(value_ - small_change_); break;
    case vbKeyRight:
    case vbKeyDown: MoveTo(value_ + small_change_); break;
    case vbKeyPageUp: MoveTo(value_ - large_change_); break;
    case vbKeyPageDown: MoveTo(value_ + large_change_); break;
    case vbKeyHome: MoveTo(min_); break;
    case vbKeyEnd: MoveTo(max_); break;
    default: break;
  }
}

int Slider::ValueAt(int x) const {
  // For example, at 110 pixels wide the track is 100. With 0..10, x = 55 gives (55 - 5) / 100 =
  // 0.5, so the value is 5. A zero-width track or an empty range gives Min.
  const int track = Parent().ToPixels(Width()) - kThumbWidth;
  if (track <= 0 || max_ == min_) return min_;
  const double fraction = std::clamp((x - kThumbWidth / 2) / static_cast<double>(track), 0.0, 1.0);
  return min_ + static_cast<int>(std::lround(fraction * (max_ - min_)));
}

int Slider::ThumbX(int width) const {
  const int track = width - kThumbWidth;
  if (track <= 0 || max_ == min_) return 0;
  // This is the inverse of ValueAt: value 5 on 0..10 with a 100-pixel track puts the thumb at
  // 50..60, centred on x = 55.
  return static_cast<int>(std::lround(static_cast<double>(value_ - min_) / (max_ - min_) * track));
}

void Slider::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  Control::HandleMouseDown(button, shift, x, y);
  if (button != vbLeftButton) return;
  // Scroll is raised before the value moves, so its handler still sees the old value.
  if (on_scroll) on_scroll();
  MoveTo(ValueAt(x));
}

void Slider::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  Control::HandleMouseMove(buttons, shift, x, y);
  if ((buttons & vbLeftButton) == 0) return;
  if (on_scroll) on_scroll();
  MoveTo(ValueAt(x));
}

void Slider::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  const int mid = h / 2;
  // The track runs from half a thumb in at the left to half a thumb in at the right, four pixels
  // high around the middle.
  surface.FillRect({kThumbWidth / 2, mid - 2, w - kThumbWidth / 2, mid + 2},
                   draw::GetSysColor(draw::COLOR_WINDOW));
  surface.FrameRect({kThumbWidth / 2, mid - 2, w - kThumbWidth / 2, mid + 2},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const int thumb = ThumbX(w);
  const draw::Rect thumb_rect{thumb, 2, thumb + kThumbWidth, h - 2};
  surface.FillRect(thumb_rect, draw::GetSysColor(draw::COLOR_BTNFACE));
  surface.FrameRect(thumb_rect, draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  if (HasFocus()) surface.DrawFocusRect({0, 0, w, h});
}

}  // namespace platform::ui
