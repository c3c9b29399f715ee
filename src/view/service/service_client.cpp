#include "view/service/service_client.h"

namespace pellumar {

ServiceClient::ServiceClient(ControlState& state, ControlDisplay& display,
                             const ControlEnvironment& control_environment, ServiceEvents& events)
    : state_(state),
      display_(display),
      panel_(display.panel),
      loop_(control_environment.loop),
      environment_(control_environment.environment),
      events_(events) {
  servers.make_request = control_environment.make_request;
}

}  // namespace pellumar
