/*
 * Implements option buttons that act as a group: the other option buttons with the same container
 * and container page. Selecting one clears the rest, and the tab order stops only at the selected
 * one, or at any of them when none is selected.
 */
#include "platform/ui/controls/option_button.h"

#include "platform/ui/controls/check_box.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

OptionButton::OptionButton(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

template <typename Fn>
void OptionButton::ForEachInGroup(Fn&& fn) const {
  for (const auto& control : Parent().Controls()) {
    // The search covers every control of the parent, since any of them may share this button's
    // container and page.
    auto* option = dynamic_cast<OptionButton*>(control.get());
    if (option != nullptr && option != this && option->Container() == Container() &&
        option->ContainerPage() == ContainerPage()) {
      fn(*option);
    }
  }
}

void OptionButton::SetValue(bool value) {
  // An unchanged value returns early, so setting True again raises no Click.
  if (value == value_) return;
  value_ = value;
  Invalidate();
  // Clearing a button affects only that button and raises no Click.
  if (!value) return;
  ForEachInGroup([](OptionButton& other) {
    // Only buttons that were set need a repaint.
    if (other.value_) other.Invalidate();
    other.value_ = false;
  });
  Raise(on_click);
}

void OptionButton::Select() {
  if (value_) {
    // A click on the selected button raises Click again; any other click selects it through
    // SetValue, which raises Click.
    Raise(on_click);
  } else {
    SetValue(true);
  }
}

bool OptionButton::IsTabTarget() const {
  if (value_) return true;
  bool any_selected = false;
  ForEachInGroup([&](const OptionButton& other) { any_selected = any_selected || other.value_; });
  // When no button in the group is selected, every one of them is a tab target.
  return !any_selected;
}

void OptionButton::Paint(draw::Surface& surface) const {
  DrawChoice(surface, *this, caption_, true, value_ ? 1 : 0);
}

}  // namespace platform::ui
