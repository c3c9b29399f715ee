#pragma once
// The control as far as its verification service client: on top of the display, the servers and
// the request of the pending exchange, and the procedures that send a request, poll for its
// answer, count the time-out down and fail over between the two servers, one source file per
// topic. The control (view/shell/pellumar.h) completes it: what the service client asks of the
// rest of the control are the pure virtual functions at the end.

#include <cstdint>
#include <string_view>

#include "common/environment.h"
#include "view/display/control_display.h"
#include "view/service/control_environment.h"
#include "view/service/servers.h"

namespace pellumar {

class ServiceClient : public ControlDisplay {
 public:
  // --- Sending a request (sending.cpp) ---
  // Resets the slot's outcome and readies the shown contact for a verification; does nothing
  // when no verification check box is ticked.
  void PrepareVerification();
  // Sends the prepared contact of `mintSlot`; on return a request is pending, or the run has
  // been continued (nothing to verify) or ended (a failure).
  void SendVerificationRequest();
  // Draws `imgNet1` and `imgNet2` from the server flags.
  void ShowServerStatus() override;
  // Shows `imgNet` element `Element` on the indicator of server 1 or 2 and marks that server
  // requested; server 0 changes nothing.
  void MarkServerRequested(std::int16_t Server, std::int16_t Element);

  // --- Response polling, time-out and fail-over (polling.cpp) ---
  // Timer1 (600 ms while a request is pending): animates the asked server's indicator and,
  // once the request is complete, checks and parses the answer.
  void Timer1_Timer();
  // TimeTimer (every second): the time-out count-down, the batch progress and the contact's
  // local time.
  void TimeTimer_Timer();
  // Parses a service answer for `mintSlot` into its result tables and verdicts and, when it
  // parses, shows what the parser hands back (result boxes, the name box's look). False, with
  // nothing shown, for an answer that does not parse. Errors reach the caller.
  bool ReadVerificationAnswer(std::string_view Answer);
  // Fails the request over to the other server and sends again, or gives up and ends the run.
  void TryNextServer();

  // The two servers and the pending request; `servers.make_request` is the request factory the
  // control was handed, which a test may replace.
  Servers servers;
  // The file system, registry and settings the control was handed.
  const Environment environment;

  // --- What the service client asks of the rest of the control ---
  // Locks the tool panel for an exchange; EndBusyState unlocks it.
  virtual void LockToolPanel() = 0;
  // False: sends for the current contact of the run. True: continues after an answer.
  virtual void RunVerificationStep(bool AfterAnswer) = 0;
  // False: sends My Record from ACT!'s key. True: stores the verified My Record.
  virtual void UpdateMyRecord(bool AfterVerification) = 0;

 protected:
  explicit ServiceClient(const ControlEnvironment& control_environment);
  ~ServiceClient() = default;
};

}  // namespace pellumar
