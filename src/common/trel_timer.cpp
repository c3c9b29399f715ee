/*
 * Formats counts of seconds and keeps a stopwatch that stores its start as whole seconds of the
 * injected clock; Elapsed and Remaining both read the clock again, subtract that start and convert
 * through CLng, so a count beyond 32 bits raises error 6.
 */
#include "common/trel_timer.h"

#include "platform/text/numbers.h"

namespace pellumar {

using platform::text::FormatDigits;

std::string FormatDuration(std::int32_t seconds) {
  if (seconds < 60) return FormatDigits(seconds, 2) + " sec";
  const std::int32_t minutes = seconds / 60;
  const std::string tail = " min " + FormatDigits(seconds % 60, 2) + " sec";
  if (minutes < 60) return std::to_string(minutes) + tail;
  return std::to_string(minutes / 60) + " hr " + std::to_string(minutes % 60) + tail;
}

trelTimer::trelTimer(const platform::time::Clock& clock) : clock_(&clock) { Reset(); }

std::chrono::seconds trelTimer::WholeSecondsNow() const {
  // The start and now are both floored, so elapsed time counts second boundaries passed: started
  // at 0.7 s and read at 1.0 s, it gives 1 - 0 = 1.
  return std::chrono::floor<std::chrono::seconds>(clock_->Now().time_since_epoch());
}

void trelTimer::Reset() { mdtmStart = WholeSecondsNow(); }

std::int32_t trelTimer::ElapsedSeconds() const {
  return platform::text::CLng(static_cast<double>((WholeSecondsNow() - mdtmStart).count()));
}

std::string trelTimer::Elapsed() const { return FormatDuration(ElapsedSeconds()); }

std::string trelTimer::Remaining(std::int32_t Progress, std::int32_t Total) const {
  if (Total < 1 || Progress > Total) return "";
  const double percent = static_cast<double>(Progress) / Total * 100;
  if (percent == 0) return "";
  const double elapsed = ElapsedSeconds();
  // For 25 of 100 done after 30 s: 75 * (30 / 25) = 90 s, which formats as "1 min 30 sec".
  return FormatDuration(platform::text::CLng((100 - percent) * (elapsed / percent)));
}

}  // namespace pellumar
