#include "view/service/service_client.h"

namespace pellumar {

ServiceClient::ServiceClient(const ControlEnvironment& control_environment, ServiceEvents& events)
    : ControlDisplay(control_environment.loop, events),
      environment(control_environment.environment),
      events_(events) {
  servers.make_request = control_environment.make_request;
}

}  // namespace pellumar
