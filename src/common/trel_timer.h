#pragma once
// trelTimer: a stopwatch that answers the whole seconds since its start as text, and estimates
// the time a job still needs from its progress.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/time/clock.h"

namespace pellumar {

// A count of seconds as the timer writes it: "07 sec", "2 min 05 sec", "1 hr 2 min 05 sec";
// only the seconds are zero-padded, hours are not folded into days, and a negative count takes
// the seconds-only form ("-05 sec").
std::string FormatDuration(std::int32_t seconds);

class trelTimer {
 public:
  // Started at creation. Reads the clock's monotonic time, so changes of the calendar clock do
  // not disturb a measure; `clock` (the event loop's, in the control) must outlive the timer.
  explicit trelTimer(const platform::time::Clock& clock);

  // Starts again from now.
  void Reset();

  // The estimated time still needed once Progress of Total is done, in the form of Elapsed:
  // (100 - p) * (elapsed / p) seconds for p percent done, rounded half to even. "" when Total is
  // below 1, Progress above Total or Progress 0; error 6 (overflow) when the estimate exceeds
  // the 32-bit range.
  std::string Remaining(std::int32_t Progress, std::int32_t Total) const;

  // The whole seconds since the start (second boundaries passed), formatted.
  std::string Elapsed() const;

 private:
  std::chrono::seconds WholeSecondsNow() const;
  std::int32_t ElapsedSeconds() const;

  const platform::time::Clock* clock_;
  std::chrono::seconds mdtmStart;
};

}  // namespace pellumar
