#pragma once
// Test double: the control's display on a panel of its own, without the rest of the control
// (ACT!, runs, the service client). What the display asks of the rest of the control does
// nothing here; the display's tests do not reach it.

#include "platform/ui/event_loop.h"
#include "view/display/control_display.h"

namespace pellumar {

class TestDisplay final : public ControlDisplay {
 public:
  explicit TestDisplay(platform::ui::EventLoop& loop) : ControlDisplay(loop) {}

  void cmdUpdate_Click() override {}
  void EndBusyState() override {}
  void ShowServerStatus() override {}
};

}  // namespace pellumar
