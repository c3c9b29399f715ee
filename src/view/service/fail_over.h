#pragma once
// The fail-over after an exchange with a server failed (a refused answer or a time-out): whether
// the request goes out again and to which server, on the servers' flags alone.

#include <cstdint>

#include "view/state/server_state.h"

namespace pellumar {

struct FailOver {
  bool retry = false;     // the request is sent again; else the control gives up
  std::int16_t from = 0;  // the server that failed; 0 when the address in use is neither's
  std::int16_t to = 0;    // the other server, now in use; 0 when there was no switch
};

// Decides the fail-over and records it in `servers`. Neither server stays requested. The attempt
// counter moves on while it is below twice `attempts` (the attempts setting) and goes back to 1
// otherwise, which gives up. When the address in use is a server's, the other server's address
// becomes the current one and that server requested; the failed server is no longer usable, and
// the other is usable again only on a retry.
FailOver DecideFailOver(ServerState& servers, int attempts);

}  // namespace pellumar
