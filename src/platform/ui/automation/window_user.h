#pragma once
// Plays the user at the active window of an event loop (the innermost modal form, else the form
// shown or clicked last): finds its controls by name and posts the input a user gives, which the
// loop then handles at its next pass as it would a real user's. A script host and tests use it.
// Failures raise std::runtime_error naming the window and the control.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

// A control as a script names it: "OpAddress", or "OpAddress(1)" for an element of an array.
struct ControlName {
  std::string name;
  int index = -1;

  std::string ToString() const;
};

// A window as messages name it: its caption in quotes, with a message box's prompt beside it
// (UTF-8).
std::string NameOfWindow(const Form& form);

class WindowUser {
 public:
  explicit WindowUser(EventLoop& loop) : loop_(loop) {}

  // The active window; raises when no window is shown.
  Form& Window() const;

  // The mouse moves onto the control (where it shows, its middle when nothing covers that),
  // presses the left button and lets go: one click, never the second of a double click.
  void Click(const ControlName& name);
  // Two clicks that make a double click.
  void DoubleClick(const ControlName& name);
  // The mouse moves onto the control and rests there.
  void Hover(const ControlName& name);
  // The mouse moves onto the control and turns the wheel (positive: away from the user).
  void Wheel(const ControlName& name, int notches);
  // The control takes the focus, then the text is typed into it.
  void Type(const ControlName& name, std::string_view text);
  // Keys in the notation of keys.h, to the control that has the focus.
  void Keys(std::string_view keys);
  // Chooses an item of a list box (scrolled into view and clicked) or of a combo box (its list
  // opened by the keys, the item highlighted and Enter pressed), by position from 0 or by its
  // text (letter case ignored).
  void SelectIndex(const ControlName& name, int item);
  void SelectText(const ControlName& name, std::string_view text);
  // Clicks the tab of a tab control's page, by position from 0 or by its caption.
  void ShowTabIndex(const ControlName& name, int page);
  void ShowTabCaption(const ControlName& name, std::string_view caption);

  // "window: " and the window's name, or one line "NAME: VALUE" with the control's text, value
  // or state
  // (a text box's text, a check box's value, a list's selected item, the tab shown ...), and
  // " (disabled)" or " (hidden)" when it is so; line breaks of the value become LF.
  std::string DescribeWindow() const;
  std::string Describe(const ControlName& name) const;

 private:
  struct Spot {
    int x;
    int y;
  };

  // The named control of the active window; Usable() also demands it shown and enabled.
  Control& Find(const ControlName& name) const;
  Control& Usable(const ControlName& name) const;
  // Where (pixels of the form) the mouse reaches the control: the middle of `part` (pixels from
  // the control's corner; the whole control when empty) unless something covers it, else the
  // first point of the part that the control itself shows.
  Spot SpotOn(const Control& control, const draw::Rect& part = {}) const;
  void MoveTo(Form& form, Spot spot);
  // A press and release of the left button; `clicks` as the device counts them.
  void ClickAt(Form& form, Spot spot, std::int16_t clicks);

  EventLoop& loop_;
};

}  // namespace platform::ui
