#pragma once
// What the control reaches outside itself through, handed to it when it is made: the event loop
// its forms live on (whose clock is the control's time), the file system, registry and settings
// (Environment), and the factory each send makes its request with. The host hands over the
// process's own; a test hands over ones in memory and fake requests.

#include "common/environment.h"
#include "platform/ui/form/event_loop.h"
#include "view/service/service_request.h"

namespace pellumar {

// The parts, each owned elsewhere and outliving the control.
struct ControlEnvironment {
  platform::ui::EventLoop& loop;
  Environment environment;
  ServiceRequestFactory make_request = MakeHttpServiceRequest;
};

}  // namespace pellumar
