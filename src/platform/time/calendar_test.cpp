/*
 * Checks SystemClock's offsets against POSIX TZ strings, and LocalCalendarTime against
 * VirtualClocks with fixed offsets, across day and year rollovers and times before 1970.
 */
#include "platform/time/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/time/clock.h"
#include "support/temp_dir.h"

namespace platform::time {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

TEST(SystemClock, UtcOffsetFollowsTheZoneThatTzNames) {
  struct Case {
    std::string zone;
    Clock::WallTime when;
    std::chrono::seconds offset;
  };
  const Clock::WallTime summer{sys_days{2026y / 7 / 1} + 12h};
  // Daylight saving time starts on 2026-03-08 at 02:00 EST, 07:00 UTC.
  const std::string eastern = "EST5EDT,M3.2.0,M11.1.0";
  // One second before this instant the offset is still -5h; at this instant it is -4h.
  const Clock::WallTime spring_forward{sys_days{2026y / 3 / 8} + 7h};
  // The last case is half a second before the epoch, where flooring to whole seconds gives a
  // negative time_t.
  const Case cases[] = {
      {"UTC0", summer, 0s},
      {"EST5", summer, -5h},
      {"JST-9", summer, 9h},
      {"IST-5:30", summer, 5h + 30min},
      {eastern, Clock::WallTime{sys_days{2026y / 1 / 15} + 12h}, -5h},
      {eastern, summer, -4h},
      {eastern, spring_forward - 1s, -5h},
      {eastern, spring_forward, -4h},
      {"EST5", Clock::WallTime{sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms}, -5h},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so each case sets TZ for its own check; UtcOffset calls tzset, so
    // the new value is seen.
    testing_support::ScopedEnv zone("TZ", c.zone);
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(SystemClock::Instance().UtcOffset(c.when), c.offset);
  }
}

TEST(LocalCalendarTime, IsTheClocksWallTimeInItsOwnZone) {
  struct Case {
    const char* name;
    Clock::WallTime wall_now;
    std::chrono::seconds utc_offset;
    CalendarTime expected;
  };
  // 2026-03-07 23:30:59.900 UTC
  const Clock::WallTime late_evening{sys_days{2026y / 3 / 7} + 23h + 30min + 59s + 900ms};
  // Worked: late_evening plus 5h30 is 05:00:59 on 8 March. 1969-12-31 23:59:59.5 floors to
  // 23:59:59, where truncation toward zero would give 1970-01-01 00:00:00.
  const Case cases[] = {
      {"UTC", late_evening, 0s, {2026, 3, 7, 23, 30, 59}},
      {"west", late_evening, -5h, {2026, 3, 7, 18, 30, 59}},
      {"east, the next day", late_evening, 9h, {2026, 3, 8, 8, 30, 59}},
      {"half an hour east", late_evening, 5h + 30min, {2026, 3, 8, 5, 0, 59}},
      {"west, back to a leap day",
       Clock::WallTime{sys_days{2024y / 3 / 1} + 2h + 15min},
       -5h,
       {2024, 2, 29, 21, 15, 0}},
      {"east, the next year",
       Clock::WallTime{sys_days{2025y / 12 / 31} + 20h},
       9h,
       {2026, 1, 1, 5, 0, 0}},
      {"UTC before 1970",
       Clock::WallTime{sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms},
       0s,
       {1969, 12, 31, 23, 59, 59}},
      {"west, back before 1970",
       Clock::WallTime{sys_days{1970y / 1 / 1} + 3h + 250ms},
       -5h,
       {1969, 12, 31, 22, 0, 0}},
      {"west, long before 1970",
       Clock::WallTime{sys_days{1960y / 6 / 15} + 12h + 750ms},
       -8h,
       {1960, 6, 15, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // VirtualClock's offset is fixed, so these cases do not depend on TZ.
    const CalendarTime got = LocalCalendarTime(VirtualClock(c.wall_now, c.utc_offset));
    EXPECT_EQ(got.year, c.expected.year);
    EXPECT_EQ(got.month, c.expected.month);
    EXPECT_EQ(got.day, c.expected.day);
    EXPECT_EQ(got.hour, c.expected.hour);
    EXPECT_EQ(got.minute, c.expected.minute);
    EXPECT_EQ(got.second, c.expected.second);
  }
}

}  // namespace
}  // namespace platform::time
