/*
 * Installs, once per process, an Xlib error handler that swallows the focus, property and
 * send-event errors listed below and passes every other error on to the handler that was set
 * before it.
 */
#include "platform/ui/presenter/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <mutex>

namespace platform::ui::presenter {
namespace {

XErrorHandler g_next_error_handler = nullptr;

int IgnoreErrorsOfOtherClients(Display* display, XErrorEvent* error) {
  switch (error->request_code) {
    case X_SetInputFocus:
      if (error->error_code == BadMatch) return 0;
      break;
    case X_ChangeProperty:
    case X_SendEvent:
      if (error->error_code == BadWindow) return 0;
      break;
    default: break;
  }
  return g_next_error_handler != nullptr ? g_next_error_handler(display, error) : 0;
}

}  // namespace

void TolerateErrorsOfOtherClients() {
  static std::once_flag installed;
  // call_once keeps the saved handler from ever being this handler itself, which a second
  // installation would do, making the handler call itself forever.
  std::call_once(installed,
                 [] { g_next_error_handler = XSetErrorHandler(IgnoreErrorsOfOtherClients); });
}

}  // namespace platform::ui::presenter
