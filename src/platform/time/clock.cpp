#include "platform/time/clock.h"

namespace platform::time {

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace platform::time
