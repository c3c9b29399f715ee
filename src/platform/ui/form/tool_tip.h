#pragma once
// A form's tool-tip: when the mouse rests on a control that has a ToolTipText, the text shows in
// a small box under the pointer once the hover delay has passed on the loop's clock, and goes
// again after the show time, when the mouse leaves the control, or at a press or a key. After a
// press or a key it shows again only once the mouse has moved onto another control.

#include <chrono>
#include <optional>

#include "platform/time/clock.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/form/event_loop.h"

namespace platform::ui {

namespace draw {
class Surface;
}  // namespace draw

class Control;
class Form;

// How long the mouse rests before the tip shows, and how long the tip then stays.
inline constexpr std::chrono::milliseconds kToolTipDelay{500};
inline constexpr std::chrono::milliseconds kToolTipShowTime{5000};

class ToolTip final : public Scheduled {
 public:
  explicit ToolTip(Form& form);
  ~ToolTip() override;
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  // The mouse moved to (x, y) of the form's client area, over `control` (nullptr: over no
  // control that shows a tip).
  void Hover(const Control* control, int x, int y);
  // A press or a key: the tip goes and waits for another control.
  void Pop();
  // Takes the tip away without waiting for another control (the form hides).
  void Hide();

  // The control whose tip shows, or nullptr.
  const Control* Shown() const { return shown_ ? control_ : nullptr; }
  // Where the tip shows, in pixels of the form's client area; empty while none shows.
  draw::Rect Bounds() const;
  // Paints the tip on a surface of its size (Bounds()).
  void Paint(draw::Surface& surface) const;

  std::optional<time::Clock::TimePoint> NextDue() const override;
  void Fire() override;

 private:
  Form& form_;
  const Control* control_ = nullptr;
  bool shown_ = false;
  bool popped_ = false;  // popped by a press or a key; waits for another control
  int x_ = 0;
  int y_ = 0;
  std::optional<time::Clock::TimePoint> due_;
};

}  // namespace platform::ui
