#pragma once
// The clock every timer, time-out and elapsed-time measure reads. Production uses the real clocks;
// tests use VirtualClock and move it by hand, so nothing ever sleeps.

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
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  WallTime WallNow() const override { return std::chrono::system_clock::now(); }
  // The process's shared real clock.
  static SystemClock& Instance();
};

// A clock that stands still until Advance() moves both its times forward.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(WallTime wall_start = WallTime{}) : wall_start_(wall_start) {}
  TimePoint Now() const override { return TimePoint{} + elapsed_; }
  WallTime WallNow() const override {
    return wall_start_ + std::chrono::duration_cast<WallTime::duration>(elapsed_);
  }
  void Advance(Duration by) { elapsed_ += by; }

 private:
  WallTime wall_start_;
  Duration elapsed_{};
};

}  // namespace platform::time
