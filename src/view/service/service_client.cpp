/*
 * Builds the service client on the control's state, display, event loop, a copy of its environment
 * and its events, and keeps the setters that put the Servers record into the state that sending,
 * polling and fail-over start from.
 */
#include "view/service/service_client.h"

#include <utility>

#include "view/service/server_list.h"

namespace pellumar {

ServiceClient::ServiceClient(ControlState& state, ExchangeDisplay& display,
                             const ControlEnvironment& control_environment, ServiceEvents& events)
    : state_(state),
      display_(display),
      loop_(control_environment.loop),
      environment_(control_environment.environment),
      events_(events) {
  // Until SetRequestFactory replaces it, each send makes its request with the control's factory.
  servers_.make_request = control_environment.make_request;
}

void ServiceClient::ClearServerRequests() {
  servers_.mblnServer1Requested = false;
  servers_.mblnServer2Requested = false;
}

void ServiceClient::EndPendingRequest() {
  // Destroying the request drops it unanswered; a zero interval stops the polling.
  servers_.mobjXMLHTTP.reset();
  display_.SetPollInterval(0);
}

void ServiceClient::SetTimeOutSecs(std::int16_t seconds) { servers_.mintTimeOutSecs = seconds; }

void ServiceClient::StartServers(std::string url1, std::string url2) {
  // Attempt numbering restarts at 1 for the new pair of servers.
  servers_.mintAttempt = 1;
  servers_.mstrURL1 = std::move(url1);
  servers_.mstrURL2 = std::move(url2);
  servers_.mblnServer1Usable = true;
  servers_.mblnServer2Usable = true;
  ClearServerRequests();
}

void ServiceClient::StartServerList(
    const std::function<void(const platform::text::RuntimeError&)>& write_failed) {
  pellumar::StartServerList(environment_, servers_, state_.texts, write_failed);
}

void ServiceClient::SetRequestFactory(ServiceRequestFactory make_request) {
  servers_.make_request = std::move(make_request);
}

void ServiceClient::SetAttempt(std::int16_t attempt) { servers_.mintAttempt = attempt; }

}  // namespace pellumar
