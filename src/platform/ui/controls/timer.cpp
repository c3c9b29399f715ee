/*
 * Timer registers itself with its form's event loop for its whole life, and through NextDue tells
 * the loop when it should next tick; the loop then calls Fire. Fire restarts the count before
 * raising the handler and keeps firing_ set meanwhile, so NextDue reports nothing until the
 * handler ends.
 */
#include "platform/ui/controls/timer.h"

#include <algorithm>
#include <memory>

#include "platform/text/runtime_error.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

Timer::Timer(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetTabStop(false);
  form.Loop().AddTimer(*this);
  Restart();
}

Timer::~Timer() { Parent().Loop().RemoveTimer(*this); }

void Timer::SetInterval(int milliseconds) {
  if (milliseconds < 0 || milliseconds > 65535) {
    throw text::RuntimeError(380,
                             "Invalid property value: Interval " + std::to_string(milliseconds));
  }
  interval_ = milliseconds;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  Control::SetEnabled(enabled);
  Restart();
}

void Timer::Restart() {
  next_due_ = Parent().Loop().Clock().Now() + std::chrono::milliseconds(interval_);
}

std::optional<time::Clock::TimePoint> Timer::NextDue() const {
  if (!Enabled() || interval_ == 0 || firing_ || !Parent().IsLoaded()) return std::nullopt;
  // A timer set up before its form loaded counts from the loading.
  return std::max(next_due_, Parent().LoadedAt() + std::chrono::milliseconds(interval_));
}

void Timer::Fire() {
  Restart();
  firing_ = true;
  // The handler may unload and destroy the form, and this timer with it.
  struct Reset {
    Timer& timer;
    std::weak_ptr<const void> alive;
    ~Reset() {
      if (!alive.expired()) timer.firing_ = false;
    }
  } reset{*this, Parent().LifeToken()};
  if (on_timer) Parent().RaiseEvent(on_timer);
}

}  // namespace platform::ui
