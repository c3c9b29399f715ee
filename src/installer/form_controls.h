#pragma once
// Adding the installer form's standard controls in one call each: name, text or caption, and
// place in twips.

#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/form.h"
#include "platform/ui/parts/scroll_bar.h"

namespace pellumar::installer {

struct Place {
  int left;
  int top;
  int width;
  int height;
};

// A control of kind T at the place.
template <typename T>
T& AddAt(platform::ui::Form& form, std::string name, const Place& place) {
  T& control = form.Add<T>(std::move(name));
  control.Move(place.left, place.top, place.width, place.height);
  return control;
}

// A text box; the form's multi-line boxes all have both scroll bars.
inline platform::ui::TextBox& AddTextBox(platform::ui::Form& form, std::string name,
                                         std::string_view text, const Place& place,
                                         bool multiLine = false) {
  auto& box = AddAt<platform::ui::TextBox>(form, std::move(name), place);
  box.SetMultiLine(multiLine);
  if (multiLine) box.SetScrollBars(platform::ui::vbBoth);
  box.SetText(text);
  return box;
}

// A control with a caption (label, button, check box).
template <typename T>
T& AddCaptioned(platform::ui::Form& form, std::string name, std::string_view caption,
                const Place& place) {
  T& control = AddAt<T>(form, std::move(name), place);
  control.SetCaption(caption);
  return control;
}

}  // namespace pellumar::installer
