/*
 * Tests duration formatting, whole-second counting against a virtual clock that is advanced by
 * hand, the remaining-time estimate and its overflow.
 */
#include "common/trel_timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/runtime_error.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;
using platform::time::VirtualClock;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(TrelTimer, FormatDuration) {
  const struct {
    std::int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "00 sec"},
      {7, "07 sec"},
      {59, "59 sec"},
      {60, "1 min 00 sec"},
      {125, "2 min 05 sec"},
      {3599, "59 min 59 sec"},
      {3600, "1 hr 0 min 00 sec"},
      {3725, "1 hr 2 min 05 sec"},
      {90000, "25 hr 0 min 00 sec"},
      {-5, "-05 sec"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(TrelTimer, ElapsedCountsWholeSecondsFromTheStart) {
  VirtualClock clock;
  // Starting 700 ms in puts the start inside second 0, so the next boundary comes after only 300
  // ms.
  clock.Advance(milliseconds(700));
  trelTimer timer(clock);
  EXPECT_EQ(timer.Elapsed(), "00 sec");
  clock.Advance(milliseconds(299));
  EXPECT_EQ(timer.Elapsed(), "00 sec");
  clock.Advance(milliseconds(1));  // a second boundary passed
  EXPECT_EQ(timer.Elapsed(), "01 sec");
  // 1 + 3599 = 3600 seconds, the first count that is shown with hours.
  clock.Advance(seconds(3599));
  EXPECT_EQ(timer.Elapsed(), "1 hr 0 min 00 sec");
  timer.Reset();
  EXPECT_EQ(timer.Elapsed(), "00 sec");
  // 25 hours stay "25 hr"; hours are never folded into days.
  clock.Advance(hours(25));
  EXPECT_EQ(timer.Elapsed(), "25 hr 0 min 00 sec");
}

TEST(TrelTimer, RemainingEstimatesFromProgress) {
  VirtualClock clock;
  trelTimer timer(clock);
  clock.Advance(seconds(30));
  // After 30 s, 1 of 3 is 33.3 %, so 66.7 * (30 / 33.3) = 60 s; 2 of 3 gives 33.3 * (30 / 66.7) =
  // 15 s.
  const struct {
    std::int32_t progress;
    std::int32_t total;
    const char* text;
  } cases[] = {
      {25, 100, "1 min 30 sec"}, {100, 100, "00 sec"}, {0, 100, ""}, {5, 0, ""}, {101, 100, ""},
      {1, 3, "1 min 00 sec"},    {2, 3, "15 sec"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(timer.Remaining(c.progress, c.total), c.text) << c.progress << "/" << c.total;
  }
}

TEST(TrelTimer, RemainingOverflowsBeyond32Bits) {
  VirtualClock clock;
  trelTimer timer(clock);
  // A year of elapsed seconds with 0.0001 % done gives about 100 * 31536000 / 0.0001, roughly
  // 3.15e13 s, well beyond 32 bits.
  clock.Advance(hours(24 * 365));
  EXPECT_THAT([&] { timer.Remaining(1, 1000000); },
              ::testing::Throws<RuntimeError>(
                  ::testing::Property(&RuntimeError::Number, platform::text::kOverflow)));
}

}  // namespace
}  // namespace pellumar
