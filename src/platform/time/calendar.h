#pragma once
// Calendar dates and times of day of the wall clock, in the process's local time zone.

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

// The local date and time of `when`, to the whole second (fractions are dropped), in the time
// zone that TZ names at the moment of the call (the system's zone when TZ is unset).
CalendarTime LocalCalendarTime(Clock::WallTime when);

}  // namespace platform::time
