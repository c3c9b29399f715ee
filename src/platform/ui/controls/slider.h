#pragma once
// Slider: a value from Min to Max on a track with a thumb and tick marks. A new value raises
// Change, whether code, the keys (arrows by SmallChange, Page Up and Page Down by LargeChange,
// Home, End) or the mouse set it; each move by the mouse raises Scroll first. A press on the
// thumb drags it; a press on the track beside it pages by LargeChange towards the pointer and,
// held down, repeats (press_repeat.h) until the thumb reaches the pointer.
//
// Ticks: one at Min, then one at every TickFrequency values from there, and one at Max, drawn
// on the side or sides TickStyle names; the thumb points towards a single row of ticks.

#include <functional>
#include <string>

#include "platform/ui/form/control.h"
#include "platform/ui/parts/press_repeat.h"

namespace platform::ui {

// Where a slider draws its ticks (TickStyle).
enum SliderTickStyle : int {
  sldBottomRight = 0,
  sldTopLeft = 1,
  sldBoth = 2,
  sldNoTicks = 3,
};

class Slider final : public Control {
 public:
  Slider(ControlKey key, Form& form, std::string name, int index);

  int Min() const { return min_; }
  int Max() const { return max_; }
  // The value is moved into the new range (raising Change when it moves).
  void SetMin(int min);
  void SetMax(int max);
  int Value() const { return value_; }
  // Run-time error 380 for a value outside Min to Max.
  void SetValue(int value);
  int SmallChange() const { return small_change_; }
  void SetSmallChange(int change) { small_change_ = change; }
  int LargeChange() const { return large_change_; }
  void SetLargeChange(int change) { large_change_ = change; }
  // Values between two ticks, 1 or more (run-time error 380 otherwise).
  int TickFrequency() const { return tick_frequency_; }
  void SetTickFrequency(int frequency);
  // One of SliderTickStyle (run-time error 380 otherwise).
  int TickStyle() const { return tick_style_; }
  void SetTickStyle(int style);

  std::function<void()> on_change;
  std::function<void()> on_scroll;

  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  enum class Held { kNone, kThumb, kTrackBefore, kTrackAfter };

  void MoveTo(int value);  // clamps, raises Change when it moved
  // A move by the mouse: Scroll, then the move.
  void ScrollTo(int value);
  // The value whose thumb is centred at pixel `x`.
  int ValueAt(int x) const;
  // The left edge of the thumb of `value` on a slider `width` pixels wide.
  int ThumbX(int value, int width) const;
  // What lies under pixel `x` of the track: the thumb or the track before or after it.
  Held PartAt(int x) const;
  // One page towards the pointer, while the pointer is still beyond the thumb.
  void PageTowardsPointer();

  int min_ = 0;
  int max_ = 10;
  int value_ = 0;
  int small_change_ = 1;
  int large_change_ = 5;
  int tick_frequency_ = 1;
  int tick_style_ = sldBottomRight;
  Held held_ = Held::kNone;
  int pointer_x_ = 0;    // where the pointer is while the button is held
  int drag_offset_ = 0;  // the press's distance from the thumb's centre
  PressRepeat repeat_{*this};
};

}  // namespace platform::ui
