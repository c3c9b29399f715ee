#pragma once
// The pending request and the two verification servers: the flags and numbers the timers and
// the buttons share (whether a request is out, and whose, is the run's: run_cursor.h).

#include <cstdint>
#include <string>

#include "platform/time/clock.h"

namespace pellumar {

struct ServerState {
  std::int16_t mintTimeOutSecs = 0;                   // start: the time-out slider's value
  std::int16_t mintElapsedSecs = 0;                   // seconds since the request was sent
  platform::time::Clock::WallTime mdtRequestStart{};  // when it was sent
  std::int16_t mintAttempt = 0;                       // start: 1; request attempt number
  std::string mstrURL1;                               // start: the two server addresses
  std::string mstrURL2;
  std::string mstrCurrentURL;         // the server in use, from the server list
  std::int16_t mintServerInUse = 0;   // start: 1 or 2
  bool mblnServer1Usable = false;     // start: true
  bool mblnServer2Usable = false;     // start: true
  bool mblnServer1Requested = false;  // the request or last response is that server's
  bool mblnServer2Requested = false;
};

// Server 1 or 2 when `mstrCurrentURL` is that server's address, else 0.
inline std::int16_t CurrentServer(const ServerState& servers) {
  if (servers.mstrCurrentURL == servers.mstrURL1) return 1;
  if (servers.mstrCurrentURL == servers.mstrURL2) return 2;
  return 0;
}

}  // namespace pellumar
