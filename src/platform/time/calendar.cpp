#include "platform/time/calendar.h"

#include <chrono>
#include <ctime>

namespace platform::time {

CalendarTime LocalCalendarTime(const Clock& clock) {
  const Clock::WallTime when = clock.WallNow();
  // Local time written as if it were UTC, so that gmtime_r breaks it down.
  const auto local = std::chrono::floor<std::chrono::seconds>(when) + clock.UtcOffset(when);
  const std::time_t since_epoch = std::chrono::system_clock::to_time_t(local);
  std::tm broken_down{};
  gmtime_r(&since_epoch, &broken_down);
  return {broken_down.tm_year + 1900, broken_down.tm_mon + 1, broken_down.tm_mday,
          broken_down.tm_hour,        broken_down.tm_min,     broken_down.tm_sec};
}

}  // namespace platform::time
