/*
 * Gives SystemClock's zone offset, read again on every call, and its one shared instance.
 */
#include "platform/time/clock.h"

#include <ctime>

namespace platform::time {

std::chrono::seconds SystemClock::UtcOffset(WallTime when) const {
  const std::time_t since_epoch =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
  // localtime_r does not re-read TZ by itself.
  tzset();
  std::tm local{};
  localtime_r(&since_epoch, &local);
  // tm_gmtoff holds seconds east of UTC, daylight saving included.
  return std::chrono::seconds{local.tm_gmtoff};
}

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace platform::time
