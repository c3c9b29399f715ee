#include "platform/time/calendar.h"

#include <chrono>
#include <ctime>

namespace platform::time {

CalendarTime LocalCalendarTime(Clock::WallTime when) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
  const std::time_t since_epoch = std::chrono::system_clock::to_time_t(seconds);
  // localtime_r does not re-read TZ by itself.
  tzset();
  std::tm local{};
  localtime_r(&since_epoch, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace platform::time
