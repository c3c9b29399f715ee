#pragma once
// The control's verification service client: the servers and the request of the pending
// exchange, and the procedures that send a request, poll for its answer, count the time-out down
// and fail over between the two servers, one source file per topic. It is handed the control's
// state, reads what it sends from the display and has it show the exchange (ExchangeDisplay),
// and tells the control what happens through ServiceEvents.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/environment.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/form/event_loop.h"
#include "view/display/exchange_display.h"
#include "view/service/answer_judgement.h"
#include "view/service/control_environment.h"
#include "view/service/servers.h"
#include "view/service/service_events.h"
#include "view/state/control_state.h"

namespace pellumar {

class ServiceClient {
 public:
  // The client of `state`, shown on `display`, reaching outside the control through
  // `control_environment`; what happens is told to `events`. All of them must outlive the client.
  ServiceClient(ControlState& state, ExchangeDisplay& display,
                const ControlEnvironment& control_environment, ServiceEvents& events);
  ServiceClient(const ServiceClient&) = delete;
  ServiceClient& operator=(const ServiceClient&) = delete;

  // --- Sending a request (sending.cpp) ---
  // Resets the slot's outcome and readies the shown contact for a verification; does nothing
  // when no verification check box is ticked.
  void PrepareVerification();
  // Sends the prepared contact of `mintSlot`; on return a request is pending, or NothingToSend
  // (nothing to verify) or ExchangeFailed (an error) has been told.
  void SendVerificationRequest();
  // Draws `imgNet1` and `imgNet2` from the server flags.
  void ShowServerStatus();
  // Shows `imgNet` element `Element` on the indicator of server 1 or 2 and marks that server
  // requested; server 0 changes nothing.
  void MarkServerRequested(std::int16_t Server, std::int16_t Element);

  // --- Response polling, time-out and fail-over (polling.cpp) ---
  // Timer1 (600 ms while a request is pending): animates the asked server's indicator and,
  // once the request is complete, checks and parses the answer: AnswerArrived, or the
  // fail-over.
  void Timer1_Timer();
  // TimeTimer (every second): the time-out count-down, the batch progress and the contact's
  // local time.
  void TimeTimer_Timer();
  // Parses a service answer for `mintSlot` into its result tables and verdicts and, when it
  // parses, shows what the parser hands back (result boxes, the name box's look). False, with
  // nothing shown, for an answer that does not parse. Errors reach the caller.
  bool ReadVerificationAnswer(std::string_view Answer);
  // Fails the request over to the other server and tells SendAgain, or tells ServersGaveUp;
  // ExchangeFailed on an error.
  void TryNextServer();
  // The last answer to My Record's request that parsed, masked as the response file holds it,
  // handed over once: empty when none came since it was last taken.
  std::string TakeMyRecordAnswer();

  // --- The client's own state, for the run and start-up ---
  // Neither server is requested any more.
  void ClearServerRequests();
  // The pending request is dropped unanswered and polling stops.
  void EndPendingRequest();
  // The time-out of the next request, in seconds.
  void SetTimeOutSecs(std::int16_t seconds);
  // The two servers at `url1` and `url2`, both usable, neither requested, on the first attempt.
  void StartServers(std::string url1, std::string url2);
  // The server list at start-up as StartServerList (server_list.h) makes it.
  void StartServerList(
      const std::function<void(const platform::text::RuntimeError&)>& write_failed);
  // Later sends make their requests with `make_request` instead of the one the control was
  // handed.
  void SetRequestFactory(ServiceRequestFactory make_request);
  // The next fail-over counts on from `attempt` (1 is the first request to a server).
  void SetAttempt(std::int16_t attempt);

  // --- What the client's state shows ---
  // The servers' flags and numbers.
  const ServerState& ServerStatus() const { return servers_; }
  // The pending request, null when none is out.
  ServiceRequest* PendingRequest() const { return servers_.mobjXMLHTTP.get(); }

 private:
  // The steps of Timer1_Timer (polling.cpp).
  // The asked server's indicator moves on while the request is under way.
  void ShowRequestUnderWay(std::int16_t server, int ready_state);
  // The completed request's status text and answer, the customer identifier masked.
  struct CollectedAnswer {
    std::string status_text;
    std::string answer;
  };
  // Stops polling, takes the answer and drops the request; the indicators show it collected.
  CollectedAnswer CollectAnswer(std::int16_t server);
  // What a refused or unparsable answer leaves behind, then the fail-over.
  void Refuse(const AnswerRefusal& refusal);
  void RefuseUnparsable();

  // The two servers and the pending request.
  Servers servers_;
  // My Record's answer until My Record takes it.
  std::string my_record_answer_;
  ControlState& state_;
  ExchangeDisplay& display_;
  platform::ui::EventLoop& loop_;
  const Environment environment_;
  ServiceEvents& events_;
};

}  // namespace pellumar
