#pragma once
// An input source for tests: each time the event loop has nothing to do, the next step runs
// (typically posting input to the active form); once the steps are spent, nothing more can come.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/form/event_loop.h"

namespace testing_support {

class ScriptedInput final : public platform::ui::InputSource {
 public:
  // Installs itself on `loop` while it lives.
  ScriptedInput(platform::ui::EventLoop& loop, std::vector<std::function<void()>> steps)
      : loop_(loop), steps_(std::move(steps)), previous_(loop.SetInputSource(this)) {}
  ~ScriptedInput() override { loop_.SetInputSource(previous_); }
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  bool Supply(std::optional<platform::time::Clock::TimePoint> due) override {
    timer_due.push_back(due.has_value());
    if (next_ == steps_.size()) return false;
    steps_[next_++]();
    return true;
  }

  // Whether a timer was due at each time the loop asked.
  std::vector<bool> timer_due;

 private:
  platform::ui::EventLoop& loop_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  platform::ui::InputSource* previous_;
};

}  // namespace testing_support
