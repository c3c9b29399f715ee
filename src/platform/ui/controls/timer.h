#pragma once
// The timer control: while Enabled and Interval > 0 on a loaded form, it raises Timer each time
// Interval milliseconds have passed on the event loop's clock, counted from the form's loading
// at the earliest. Late ticks do not pile up: a pass
// of the loop raises a due timer once, and the next tick is Interval after that one. Setting
// Interval or Enabled starts the count again. A timer does not tick again while its own handler
// runs, nor while the error handling of its form (Form::RaiseEvent) runs for it.

#include <chrono>
#include <functional>
#include <optional>

#include "platform/time/clock.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/event_loop.h"

namespace platform::ui {

class Timer final : public Control, public Scheduled {
 public:
  Timer(ControlKey key, Form& form, std::string name, int index);
  ~Timer() override;

  // Milliseconds, 0 to 65535; 0 stops the timer.
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool TimerEnabled() const { return Enabled(); }
  void SetEnabled(bool enabled) override;

  std::function<void()> on_timer;

  // When the next tick is due; nullopt while the timer is stopped or its form is not loaded.
  std::optional<time::Clock::TimePoint> NextDue() const override;
  // Raises Timer and schedules the next tick (the event loop calls this).
  void Fire() override;

  bool HitTest(int, int) const override { return false; }
  void Paint(draw::Surface&) const override {}

 private:
  void Restart();

  int interval_ = 0;
  time::Clock::TimePoint next_due_{};
  bool firing_ = false;
};

}  // namespace platform::ui
