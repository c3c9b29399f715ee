#pragma once
// Slider: a value from Min to Max on a track with a thumb. A new value raises Change, whether
// code, the keys (arrows by SmallChange, Page Up and Page Down by LargeChange, Home, End) or
// the mouse (dragging raises Scroll on the way) set it.

#include <functional>
#include <string>

#include "platform/ui/control.h"

namespace platform::ui {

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

  std::function<void()> on_change;
  std::function<void()> on_scroll;

  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  void MoveTo(int value);  // clamps, raises Change when it moved
  int ValueAt(int x) const;
  int ThumbX(int width) const;

  int min_ = 0;
  int max_ = 10;
  int value_ = 0;
  int small_change_ = 1;
  int large_change_ = 5;
};

}  // namespace platform::ui
