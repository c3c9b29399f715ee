#pragma once
// Test double: the control's display on a panel of its own over a state of its own, without the
// rest of the control (ACT!, runs, the service client). What the display tells the rest of the
// control goes nowhere here; the display's tests do not reach it.

#include "platform/ui/form/event_loop.h"
#include "view/display/control_display.h"
#include "view/display/display_events.h"
#include "view/state/control_state.h"

namespace pellumar {

class TestDisplay final : private DisplayEvents {
 public:
  explicit TestDisplay(platform::ui::EventLoop& loop) : display(state, loop, *this) {}

  ControlState state;
  ControlDisplay display;

 private:
  void WriteBackWanted() override {}
  void ResultShown() override {}
  void ResultFailed(std::string_view) override {}
};

}  // namespace pellumar
