#pragma once
// Calendar dates and times of day of a clock, in that clock's zone.

#include "platform/time/clock.h"

namespace platform::time {

struct CalendarTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
};

// The local date and time of clock.WallNow() in the clock's own zone (its UtcOffset), to the
// whole second: fractions are dropped, also before 1970.
CalendarTime LocalCalendarTime(const Clock& clock);

}  // namespace platform::time
