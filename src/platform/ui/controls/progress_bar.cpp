/*
 * Keeps a progress value within an inclusive Min and Max, raising run-time error 380 for any
 * setting that would break Min < Max or put Value outside the range, and paints the filled share
 * of the bar.
 */
#include "platform/ui/controls/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {
namespace {

text::RuntimeError InvalidValue(const char* what, double value) {
  // std::to_string prints a double with six decimals, e.g. "Min 150.000000".
  return text::RuntimeError(
      380, std::string("Invalid property value: ") + what + " " + std::to_string(value));
}

}  // namespace

ProgressBar::ProgressBar(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {}

void ProgressBar::SetMin(double min) {
  // A new Min above the current Value is rejected, so Min 0, Max 100, Value 50 refuses SetMin(60)
  // until Value is raised.
  if (min >= max_ || value_ < min) throw InvalidValue("Min", min);
  SetDrawn(min_, min);
}

void ProgressBar::SetMax(double max) {
  // Max cannot drop below Value either, so narrowing the range means moving Value first.
  if (max <= min_ || value_ > max) throw InvalidValue("Max", max);
  SetDrawn(max_, max);
}

void ProgressBar::SetValue(double value) {
  if (value < min_ || value > max_) throw InvalidValue("Value", value);
  SetDrawn(value_, value);
}

void ProgressBar::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  surface.FrameRect({0, 0, w, h}, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const int filled =
      static_cast<int>(std::lround((value_ - min_) / (max_ - min_) * std::max(0, w - 2)));
  surface.FillRect({1, 1, 1 + filled, h - 1}, draw::GetSysColor(draw::COLOR_HIGHLIGHT));
}

}  // namespace platform::ui
