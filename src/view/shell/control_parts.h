#pragma once
// The parts of the control that its groups of procedures share, each owned by the control
// (view/shell/pellumar.h) and outliving every group. A group keeps only the parts it uses.

#include "common/environment.h"
#include "view/display/control_display.h"
#include "view/service/service_client.h"
#include "view/shell/act_objects.h"
#include "view/state/control_state.h"

namespace pellumar {

struct ControlParts {
  const Environment& environment;  // the file system, registry and settings
  ControlState& state;
  ControlDisplay& display;
  ServiceClient& client;
  ActObjects& act;
};

}  // namespace pellumar
