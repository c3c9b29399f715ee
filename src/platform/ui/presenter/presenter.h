#pragma once
// The window presenter: shows the forms of an event loop on an X display and feeds the user's
// mouse and keys back to them.
//
// Every form that is loaded and visible becomes a top-level window of its size and caption:
// without a frame for a borderless form, cut to its window region when it has one, above its
// owner while it is shown modally. A form embedded over a control of another form (Form::Site)
// shows as a child window of that form's window instead, over the control while it is shown.
// Windows are drawn from the forms' pictures; whenever the loop has run and goes idle, each
// form paints the part of its window's picture that it marked changed and the window sends the
// display that part; a form that changed nothing costs nothing.
//
// Mouse moves, buttons and the wheel at a window go to its form (the press's window keeps the
// mouse until the buttons are up); keys at a top-level window go to the one of its forms (its
// own or an embedded one) that was activated last. The top-level window of the active form
// takes the keyboard (the X input focus) once it is mapped, without a window manager too: a
// modal form's window as it shows, its owner's again when it closes. Keys type text in any
// script through an X input method (x_text_input.h), and while the presenter lives the display's
// selections are the loop's clipboard (x_clipboard.h). The pointer takes the screen's shape when
// one is set (the hourglass while busy), else the one the form asks for under it (the control's,
// a text box's I-beam, the form's). A window's close box unloads its form, unless a modal form
// blocks it.
//
// The presenter is the loop's input source: an idle loop waits on the display, on posted work
// and on its next timer at once, without polling. The loop must run on the system clock.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/time/clock.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/form/event_loop.h"

namespace platform::ui {
class Form;
}  // namespace platform::ui

namespace platform::ui::presenter {

// No X display can be used; what() says why.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Presenter final : public InputSource {
 public:
  // Opens the X display `display_name` (empty: the one $DISPLAY names) and becomes `loop`'s
  // input source. Raises DisplayError when the display cannot be opened, has no 24-bit
  // true-colour visual, or offers no input method.
  explicit Presenter(EventLoop& loop, std::string_view display_name = {});
  // Closes every window and gives the loop back the input source it had.
  ~Presenter() override;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Brings every window up to date with its form now (the loop's idle wait does this first).
  void Present();

  // The X window that shows `form`; 0 while none does.
  unsigned long WindowOf(const Form& form) const;

  // Told of each part of a form's picture painted and sent to the display (pixels of the form).
  std::function<void(const Form& form, const draw::Rect& area)> on_painted;

  bool Supply(std::optional<time::Clock::TimePoint> due) override;
  void Wake() override;

 private:
  class Windows;
  EventLoop& loop_;
  InputSource* previous_source_;
  std::unique_ptr<Windows> windows_;
};

}  // namespace platform::ui::presenter
