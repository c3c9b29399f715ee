#pragma once
// Test double: the control's display on a panel of its own, without the rest of the control
// (ACT!, runs, the service client). What the display asks of the rest of the control does
// nothing here; the display's tests do not reach it.

#include <memory>

#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "view/display/control_display.h"
#include "view/display/panel.h"

namespace pellumar {

class TestDisplay final : public ControlDisplay {
 public:
  explicit TestDisplay(platform::ui::EventLoop& loop)
      : form_(std::make_shared<platform::ui::Form>("Pellumar", loop)), panel_(*form_) {}

  platform::ui::Form& Form() override { return *form_; }
  void cmdUpdate_Click() override {}
  void EndBusyState() override {}
  void ShowServerStatus() override {}

 private:
  std::shared_ptr<platform::ui::Form> form_;
  Panel panel_;
};

}  // namespace pellumar
