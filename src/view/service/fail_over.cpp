/*
 * Decides what follows a failed exchange from ServerState alone. It clears both requested flags,
 * then advances or resets the attempt counter. When the current address belongs to a server, it
 * switches to the other one.
 */
#include "view/service/fail_over.h"

namespace pellumar {

FailOver DecideFailOver(ServerState& servers, int attempts) {
  FailOver step;
  servers.mblnServer1Requested = false;
  servers.mblnServer2Requested = false;
  // For example, with attempts 3, failed attempts 1 to 5 retry and attempt 6 gives up, resetting
  // the counter to 1.
  step.retry = servers.mintAttempt < attempts * 2;
  servers.mintAttempt = step.retry ? static_cast<std::int16_t>(servers.mintAttempt + 1) : 1;

  step.from = CurrentServer(servers);
  // An address of neither server leaves the current address and usable flags as they were.
  if (step.from == 0) return step;
  step.to = step.from == 1 ? 2 : 1;
  (step.from == 1 ? servers.mblnServer1Usable : servers.mblnServer2Usable) = false;
  servers.mstrCurrentURL = step.to == 1 ? servers.mstrURL1 : servers.mstrURL2;
  (step.to == 1 ? servers.mblnServer1Requested : servers.mblnServer2Requested) = true;
  if (step.retry) (step.to == 1 ? servers.mblnServer1Usable : servers.mblnServer2Usable) = true;
  return step;
}

}  // namespace pellumar
