#pragma once
// The clock every timer, time-out, elapsed-time measure and local time reads. Production uses the
// real clocks in the process's zone; tests use VirtualClock, in a zone of their own, and move it
// by hand, so nothing ever sleeps.

#include <chrono>

namespace platform::time {

class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;
  using WallTime = std::chrono::system_clock::time_point;

  virtual ~Clock() = default;
  // Monotonic time, for elapsed times and timers.
  virtual TimePoint Now() const = 0;
  // Calendar time, for dates and times of day shown to the user.
  virtual WallTime WallNow() const = 0;
  // The offset of this clock's local time from UTC at `when`, positive east of Greenwich.
  virtual std::chrono::seconds UtcOffset(WallTime when) const = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  WallTime WallNow() const override { return std::chrono::system_clock::now(); }
  // The offset in the zone that TZ names at the moment of the call (the system's zone when TZ
  // is unset), daylight saving time included.
  std::chrono::seconds UtcOffset(WallTime when) const override;
  // The process's shared real clock.
  static SystemClock& Instance();
};

// A clock that stands still until Advance() moves both its times forward. Its zone is fixed:
// `utc_offset` from UTC, UTC itself unless given.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(WallTime wall_start = {}, std::chrono::seconds utc_offset = {})
      : wall_start_(wall_start), utc_offset_(utc_offset) {}
  TimePoint Now() const override { return TimePoint{} + elapsed_; }
  WallTime WallNow() const override {
    return wall_start_ + std::chrono::duration_cast<WallTime::duration>(elapsed_);
  }
  std::chrono::seconds UtcOffset(WallTime) const override { return utc_offset_; }
  void Advance(Duration by) { elapsed_ += by; }

 private:
  WallTime wall_start_;
  std::chrono::seconds utc_offset_;
  Duration elapsed_{};
};

}  // namespace platform::time
