#include "platform/ui/parts/press_repeat.h"

#include <memory>
#include <utility>

#include "platform/ui/form/control.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

PressRepeat::PressRepeat(Control& control) : control_(control) {
  control_.Parent().Loop().AddTimer(*this);
}

PressRepeat::~PressRepeat() { control_.Parent().Loop().RemoveTimer(*this); }

void PressRepeat::Start(std::function<void()> step) {
  step_ = std::move(step);
  due_ = control_.Parent().Loop().Clock().Now() + kPressRepeatDelay;
}

void PressRepeat::Fire() {
  if (!control_.IsShown() || !control_.IsEnabledEffectively()) {
    Stop();
    return;
  }
  due_ = control_.Parent().Loop().Clock().Now() + kPressRepeatInterval;
  control_.Invalidate();
  // The step may end the repeat, or unload and destroy the form with this repeat in it.
  const std::function<void()> step = step_;
  control_.Parent().RaiseEvent(step);
}

}  // namespace platform::ui
