#pragma once
// ProgressBar: a bar filled in proportion to Value between Min and Max.

#include <string>

#include "platform/ui/form/control.h"

namespace platform::ui {

class ProgressBar final : public Control {
 public:
  ProgressBar(ControlKey key, Form& form, std::string name, int index);

  double Min() const { return min_; }
  double Max() const { return max_; }
  // Run-time error 380 when Min would not be below Max or Value would leave the range.
  void SetMin(double min);
  void SetMax(double max);
  double Value() const { return value_; }
  void SetValue(double value);

  void Paint(draw::Surface& surface) const override;

 private:
  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
};

}  // namespace platform::ui
