#include "view/service/service_client.h"

namespace pellumar {

ServiceClient::ServiceClient(const ControlEnvironment& control_environment)
    : ControlDisplay(control_environment.loop), environment(control_environment.environment) {
  servers.make_request = control_environment.make_request;
}

}  // namespace pellumar
