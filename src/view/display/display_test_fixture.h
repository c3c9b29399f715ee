#pragma once
// Test double: the control's display on a panel of its own, without the rest of the control
// (ACT!, runs, the service client). What the display asks of the rest of the control does
// nothing here; the display's tests do not reach it.

#include "platform/ui/event_loop.h"
#include "view/display/control_display.h"

namespace pellumar {

class TestDisplay final : private DisplayEvents, public ControlDisplay {
 public:
  explicit TestDisplay(platform::ui::EventLoop& loop) : ControlDisplay(loop, *this) {}

 private:
  void WriteBackWanted() override {}
  void ResultShown() override {}
  void ResultFailed() override {}
};

}  // namespace pellumar
