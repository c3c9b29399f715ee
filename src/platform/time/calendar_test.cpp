#include "platform/time/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/temp_dir.h"

namespace platform::time {
namespace {

using namespace std::chrono_literals;

struct CalendarCase {
  std::string zone;
  Clock::WallTime when;
  CalendarTime expected;
};

TEST(LocalCalendarTime, FollowsTheZoneThatTzNames) {
  // 2026-03-07 23:30:59.900 UTC
  const Clock::WallTime late_evening{std::chrono::sys_days{2026y / 3 / 7} + 23h + 30min + 59s +
                                     900ms};
  const CalendarCase cases[] = {
      {"UTC0", late_evening, {2026, 3, 7, 23, 30, 59}},
      {"EST5", late_evening, {2026, 3, 7, 18, 30, 59}},
      {"JST-9", late_evening, {2026, 3, 8, 8, 30, 59}},  // the next day
      {"UTC0", Clock::WallTime{std::chrono::sys_days{2000y / 2 / 29}}, {2000, 2, 29, 0, 0, 0}},
      {"UTC0",
       Clock::WallTime{std::chrono::sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms},
       {1969, 12, 31, 23, 59, 59}},
  };
  for (const CalendarCase& c : cases) {
    testing_support::ScopedEnv zone("TZ", c.zone);
    const CalendarTime got = LocalCalendarTime(c.when);
    SCOPED_TRACE(c.zone);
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
