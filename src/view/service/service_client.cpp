#include "view/service/service_client.h"

namespace pellumar {

ServiceClient::ServiceClient(ControlState& state, ExchangeDisplay& display,
                             const ControlEnvironment& control_environment, ServiceEvents& events)
    : state_(state),
      display_(display),
      loop_(control_environment.loop),
      environment_(control_environment.environment),
      events_(events) {
  servers.make_request = control_environment.make_request;
}

void ServiceClient::ClearServerRequests() {
  servers.mblnServer1Requested = false;
  servers.mblnServer2Requested = false;
}

void ServiceClient::EndPendingRequest() {
  servers.mobjXMLHTTP.reset();
  display_.SetPollInterval(0);
}

void ServiceClient::SetTimeOutSecs(std::int16_t seconds) { servers.mintTimeOutSecs = seconds; }

}  // namespace pellumar
