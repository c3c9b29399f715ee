/*
 * Keeps a form's tool-tip state and runs as a timer on the form's event loop, added in the
 * constructor and removed in the destructor. Hover records the pointer and, when the control under
 * it changes, starts a countdown of the hover delay. Fire then shows the tip and reschedules for
 * the show time, or hides it when it fires again. Pop and Hide clear the schedule, and popped_
 * keeps NextDue empty until Hover sees another control.
 */
#include "platform/ui/form/tool_tip.h"

#include <algorithm>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

constexpr int kPointerHeight = 20;  // the tip starts below the mouse pointer
constexpr int kPadding = 3;

}  // namespace

ToolTip::ToolTip(Form& form) : form_(form) { form.Loop().AddTimer(*this); }

ToolTip::~ToolTip() { form_.Loop().RemoveTimer(*this); }

void ToolTip::Hover(const Control* control, int x, int y) {
  // A control with empty tip text counts as no control.
  if (control != nullptr && control->ToolTipText().empty()) control = nullptr;
  x_ = x;
  y_ = y;
  // The position is kept even on the same control, so Bounds follows the pointer. Only a change of
  // control restarts the delay and clears popped_.
  if (control == control_) return;
  control_ = control;
  shown_ = false;
  popped_ = false;
  due_.reset();
  if (control != nullptr) due_ = form_.Loop().Clock().Now() + kToolTipDelay;
}

void ToolTip::Pop() {
  Hide();
  popped_ = control_ != nullptr;
}

void ToolTip::Hide() {
  shown_ = false;
  due_.reset();
}

std::optional<time::Clock::TimePoint> ToolTip::NextDue() const {
  // While the form is hidden or the tip is popped, the loop gets no due time, so Fire is not
  // called.
  return form_.Visible() && !popped_ ? due_ : std::nullopt;
}

void ToolTip::Fire() {
  // A second firing, after the show time, or text emptied since the hover, takes the tip away.
  if (shown_ || control_ == nullptr || control_->ToolTipText().empty()) {
    Hide();
    return;
  }
  shown_ = true;
  due_ = form_.Loop().Clock().Now() + kToolTipShowTime;
}

draw::Rect ToolTip::Bounds() const {
  if (Shown() == nullptr) return {};
  const draw::Size text = draw::TextExtent(draw::Font{}, control_->ToolTipText());
  // Example: 100x13 text gives 100+6+2=108 wide and 15 high; the 2 leaves room for a one-pixel
  // frame on each side.
  const int width = text.cx + 2 * kPadding + 2;
  const int height = text.cy + 2;
  // Under the pointer, kept on the form.
  const int left = std::clamp(x_, 0, std::max(0, form_.PixelWidth() - width));
  int top = y_ + kPointerHeight;
  // Example: form 200 high, y 170, height 15: 190+15 > 200, so top becomes 155, above the pointer.
  if (top + height > form_.PixelHeight()) top = std::max(0, y_ - height);
  return draw::Rect::FromXywh(left, top, width, height);
}

void ToolTip::Paint(draw::Surface& surface) const {
  if (Shown() == nullptr) return;
  const draw::Rect box{0, 0, surface.Width(), surface.Height()};
  surface.FillRect(box, draw::GetSysColor(draw::COLOR_INFOBK));
  surface.FrameRect(box, draw::GetSysColor(draw::COLOR_INFOTEXT));
  surface.SetFont(draw::Font{});
  surface.SetTextColor(draw::GetSysColor(draw::COLOR_INFOTEXT));
  surface.DrawText(control_->ToolTipText(), {1 + kPadding, 1, box.right - 1, box.bottom - 1},
                   draw::DT_LEFT | draw::DT_SINGLELINE | draw::DT_NOPREFIX);
}

}  // namespace platform::ui
