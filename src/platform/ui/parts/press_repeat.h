#pragma once
// The repeat of a mouse button held on a part of a control that steps (a scroll bar's arrow or
// track, a slider's track), as the system repeats it: the first repeat after a delay, then one
// at every interval, on the event loop's clock, until the button is let go. Each repeat marks
// the control changed and runs its step through the form's error handling. A control that can
// no longer take the mouse (hidden, disabled, its form hidden) ends the repeat.

#include <chrono>
#include <functional>
#include <optional>

#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"

namespace platform::ui {

class Control;

// The delay before the first repeat of a held button, and the interval of the next ones.
inline constexpr std::chrono::milliseconds kPressRepeatDelay{200};
inline constexpr std::chrono::milliseconds kPressRepeatInterval{50};

class PressRepeat final : public Scheduled {
 public:
  explicit PressRepeat(Control& control);
  ~PressRepeat() override;
  PressRepeat(const PressRepeat&) = delete;
  PressRepeat& operator=(const PressRepeat&) = delete;

  // The button went down and `step` has been taken once: repeats it while the button is held.
  void Start(std::function<void()> step);
  // The button was let go.
  void Stop() { due_.reset(); }
  bool Running() const { return due_.has_value(); }

  std::optional<time::Clock::TimePoint> NextDue() const override { return due_; }
  void Fire() override;

 private:
  Control& control_;
  std::function<void()> step_;
  std::optional<time::Clock::TimePoint> due_;
};

}  // namespace platform::ui
