/*
 * Draws and drives a horizontal slider whose integer value stays between min_ and max_. Every
 * change of value goes through MoveTo, which clamps, repaints and raises on_change only when the
 * value differs; ScrollTo, used by the mouse, raises on_scroll first. A press on the track pages
 * toward the pointer at once, then on a repeat timer until release, stopping early once the thumb
 * is under the pointer. A press on the thumb starts a drag that keeps the grab offset. ThumbX and
 * ValueAt map values to and from pixels along the track, which is the width less the thumb.
 */
#include "platform/ui/controls/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

constexpr int kThumbWidth = 11;
constexpr int kInset = 2;       // between the control's edge and the thumb or the ticks
constexpr int kTickLength = 3;  // a tick mark, and the gap between it and the thumb
constexpr int kTickRoom = kTickLength + 2;

draw::Color Sys(int index) { return draw::GetSysColor(index); }

// The thumb from `left` across, `top` to `bottom` down, pointing down (`point` > 0), up (< 0)
// or at neither: a raised face, light on the top and left, dark on the bottom and right.
void PaintThumb(draw::Surface& surface, int left, int top, int bottom, int point) {
  // The point is 5 rows tall, one row for each pixel that the 11-pixel face narrows on each side.
  constexpr int kTip = kThumbWidth / 2;
  const int right = left + kThumbWidth - 1;
  // The body gives up the point's rows on the side it points to.
  const int body_top = point < 0 ? top + kTip : top;
  const int body_bottom = point > 0 ? bottom - kTip : bottom;
  surface.FillRect({left, body_top, right + 1, body_bottom}, Sys(draw::COLOR_BTNFACE));
  surface.Line(left, body_top, left, body_bottom, Sys(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(right, body_top, right, body_bottom, Sys(draw::COLOR_3DDKSHADOW));
  if (point >= 0) surface.Line(left, body_top, right, body_top, Sys(draw::COLOR_BTNHIGHLIGHT));
  if (point <= 0) {
    surface.Line(left, body_bottom - 1, right + 1, body_bottom - 1, Sys(draw::COLOR_3DDKSHADOW));
  }
  for (int i = 1; point != 0 && i <= kTip; ++i) {
    // Row i of the point, counted from the body: narrower by a pixel on each side.
    const int y = point > 0 ? body_bottom + i - 1 : body_top - i;
    surface.Line(left + i, y, right - i + 1, y, Sys(draw::COLOR_BTNFACE));
    surface.SetPixel(left + i, y, Sys(draw::COLOR_BTNHIGHLIGHT));
    surface.SetPixel(right - i, y, Sys(draw::COLOR_3DDKSHADOW));
  }
}

}  // namespace

Slider::Slider(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {}

void Slider::SetMin(int min) {
  SetDrawn(min_, min);
  // Raising max_ keeps min_ <= max_, and MoveTo then re-clamps the value, which can raise Change.
  // With range 0 to 10 and value 3, SetMin(5) gives value 5; SetMin(20) makes max_ 20 and the
  // value 20.
  SetDrawn(max_, std::max(max_, min_));
  MoveTo(value_);
}

void Slider::SetMax(int max) {
  SetDrawn(max_, max);
  // The mirror of SetMin: min_ drops to keep min_ <= max_, and the value is re-clamped.
  SetDrawn(min_, std::min(min_, max_));
  MoveTo(value_);
}

void Slider::SetValue(int value) {
  // The keys and mouse clamp, but a value set outside the range is error 380 and changes nothing.
  if (value < min_ || value > max_) {
    throw text::RuntimeError(380, "Invalid property value: " + std::to_string(value) +
                                      " is outside " + std::to_string(min_) + " to " +
                                      std::to_string(max_));
  }
  MoveTo(value);
}

void Slider::SetTickFrequency(int frequency) {
  // The frequency must be at least 1, because Paint steps through the range by it.
  if (frequency < 1) {
    throw text::RuntimeError(380,
                             "Invalid property value: TickFrequency " + std::to_string(frequency));
  }
  SetDrawn(tick_frequency_, frequency);
}

void Slider::SetTickStyle(int style) {
  if (style < sldBottomRight || style > sldNoTicks) {
    throw text::RuntimeError(380, "Invalid property value: TickStyle " + std::to_string(style));
  }
  SetDrawn(tick_style_, style);
}

void Slider::MoveTo(int value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Invalidate();
  if (on_change) on_change();
}

void Slider::ScrollTo(int value) {
  // on_scroll is raised even when the clamped value turns out unchanged.
  if (on_scroll) on_scroll();
  MoveTo(value);
}

void Slider::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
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
  const int track = Parent().ToPixels(Width()) - kThumbWidth;
  // A track of no width, or an empty range, has only min_.
  if (track <= 0 || max_ == min_) return min_;
  // x is the thumb's centre, and clamping maps a pointer past either end to min_ or max_. Width
  // 111 gives a 100-pixel track; over 0 to 10, x = 60 gives 0.55, and 5.5 rounds to 6.
  const double fraction = std::clamp((x - kThumbWidth / 2) / static_cast<double>(track), 0.0, 1.0);
  return min_ + static_cast<int>(std::lround(fraction * (max_ - min_)));
}

int Slider::ThumbX(int value, int width) const {
  const int track = width - kThumbWidth;
  if (track <= 0 || max_ == min_) return 0;
  // Gives the thumb's left edge: value 6 of 0 to 10 on a 100-pixel track is at 60.
  return static_cast<int>(std::lround(static_cast<double>(value - min_) / (max_ - min_) * track));
}

Slider::Held Slider::PartAt(int x) const {
  const int thumb = ThumbX(value_, Parent().ToPixels(Width()));
  if (x < thumb) return Held::kTrackBefore;
  return x < thumb + kThumbWidth ? Held::kThumb : Held::kTrackAfter;
}

void Slider::PageTowardsPointer() {
  if (PartAt(pointer_x_) != held_) return;  // the thumb has reached the pointer
  // Called on the press and on each repeat; once the thumb lies under the pointer, paging stops,
  // though the timer runs until release.
  ScrollTo(held_ == Held::kTrackBefore ? value_ - large_change_ : value_ + large_change_);
}

void Slider::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  Control::HandleMouseDown(button, shift, x, y);
  // Only the left button drags or pages; the base handler has already run for every button.
  if (button != vbLeftButton) return;
  pointer_x_ = x;
  held_ = PartAt(x);
  if (held_ == Held::kThumb) {
    // The pointer's distance from the thumb's centre, kept so the thumb does not jump: centre 45
    // and press 48 keep 3, so a move to 60 asks for ValueAt(57).
    drag_offset_ = x - (ThumbX(value_, Parent().ToPixels(Width())) + kThumbWidth / 2);
    return;
  }
  PageTowardsPointer();
  repeat_.Start([this] { PageTowardsPointer(); });
}

void Slider::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  Control::HandleMouseMove(buttons, shift, x, y);
  // Kept current so that repeated paging aims at where the pointer is now.
  pointer_x_ = x;
  if (held_ == Held::kThumb && (buttons & vbLeftButton) != 0) ScrollTo(ValueAt(x - drag_offset_));
}

void Slider::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  if (button == vbLeftButton) {
    held_ = Held::kNone;
    repeat_.Stop();
  }
  Control::HandleMouseUp(button, shift, x, y);
}

void Slider::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  const bool ticks_above = tick_style_ == sldTopLeft || tick_style_ == sldBoth;
  const bool ticks_below = tick_style_ == sldBottomRight || tick_style_ == sldBoth;
  // Room for ticks above or below comes out of the thumb's height.
  const int top = kInset + (ticks_above ? kTickRoom : 0);
  const int bottom = h - kInset - (ticks_below ? kTickRoom : 0);
  // The channel: a sunken groove along the thumb's middle.
  const int mid = (top + bottom) / 2;
  // The channel runs between the thumb's centres at the two ends, 4 pixels tall around mid, drawn
  // sunken: shadow on the top and left, highlight on the bottom and right.
  const draw::Rect channel{kThumbWidth / 2, mid - 2, w - kThumbWidth / 2, mid + 2};
  surface.FillRect(channel, Sys(draw::COLOR_WINDOW));
  surface.Line(channel.left, channel.top, channel.right, channel.top, Sys(draw::COLOR_BTNSHADOW));
  surface.Line(channel.left, channel.top, channel.left, channel.bottom, Sys(draw::COLOR_BTNSHADOW));
  surface.Line(channel.left, channel.bottom - 1, channel.right, channel.bottom - 1,
               Sys(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(channel.right - 1, channel.top, channel.right - 1, channel.bottom,
               Sys(draw::COLOR_BTNHIGHLIGHT));
  // The ticks, each under (or over) the middle of the thumb at its value.
  const auto tick_at = [&](int value) {
    const int x = ThumbX(value, w) + kThumbWidth / 2;
    if (ticks_above) surface.Line(x, kInset, x, kInset + kTickLength, Sys(draw::COLOR_BTNTEXT));
    if (ticks_below) {
      surface.Line(x, h - kInset - kTickLength, x, h - kInset, Sys(draw::COLOR_BTNTEXT));
    }
  };
  if (ticks_above || ticks_below) {
    // The loop counts in 64 bits so that adding the frequency cannot overflow near INT_MAX. A tick
    // is always drawn at max_, even off the step: 0 to 10 by 3 gives 0, 3, 6, 9 and 10.
    for (std::int64_t value = min_; value < max_; value += tick_frequency_) {
      tick_at(static_cast<int>(value));
    }
    tick_at(max_);
  }
  // The thumb points toward the ticks when they are on one side only, and is plain with ticks on
  // both sides or none.
  const int point = ticks_below == ticks_above ? 0 : (ticks_below ? 1 : -1);
  PaintThumb(surface, ThumbX(value_, w), top, bottom, point);
  if (HasKeyboard()) surface.DrawFocusRect({0, 0, w, h});
}

}  // namespace platform::ui
