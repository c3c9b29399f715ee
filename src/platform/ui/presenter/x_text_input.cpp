/*
 * Wraps an Xlib input method and one input context that turn key presses into UTF-8 text. The
 * constructor opens the method and binds the context to a hidden input-only window. Filter moves
 * the context's focus to each new key window and lets the method swallow the events it composes.
 * Typed reads a press's committed text, and CharactersOf turns that text into characters for a
 * control.
 */
#include "platform/ui/presenter/x_text_input.h"

#include <X11/Xutil.h>

#include <clocale>

#include "platform/text/coding.h"
#include "platform/ui/presenter/presenter.h"

namespace platform::ui::presenter {
namespace {

// An input method for the locale: the one XMODIFIERS names, else Xlib's own.
XIM OpenMethod(Display* display) {
  // XOpenIM opens the method for the current LC_CTYPE, so the locale is set first; an unsupported
  // locale falls back to C.
  std::setlocale(LC_CTYPE, "");
  if (XSupportsLocale() == False) std::setlocale(LC_CTYPE, "C");
  XSetLocaleModifiers("");
  if (XIM method = XOpenIM(display, nullptr, nullptr, nullptr)) return method;
  // When the modifiers name no reachable server, @im=none asks for Xlib's built-in method.
  XSetLocaleModifiers("@im=none");
  return XOpenIM(display, nullptr, nullptr, nullptr);
}

}  // namespace

XTextInput::XTextInput(Display* display) : display_(display), method_(OpenMethod(display)) {
  if (method_ == nullptr) {
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    throw DisplayError(std::string("the X display offers no input method for the locale ") +
                       (locale == nullptr ? "C" : locale));
  }
  client_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, CopyFromParent,
                          InputOnly, CopyFromParent, 0, nullptr);
  // Tries the two styles in order and keeps the first context the method creates; neither style
  // has the client draw preedit or status text.
  for (const XIMStyle style :
       {XIMStyle{XIMPreeditNothing | XIMStatusNothing}, XIMStyle{XIMPreeditNone | XIMStatusNone}}) {
    context_ = XCreateIC(method_, XNInputStyle, style, XNClientWindow, client_, nullptr);
    if (context_ != nullptr) return;
  }
  // A throwing constructor runs no destructor, so the window and the method are released here.
  XDestroyWindow(display_, client_);
  XCloseIM(method_);
  throw DisplayError("the X input method takes no input context without a window of its own");
}

XTextInput::~XTextInput() {
  XDestroyIC(context_);
  XCloseIM(method_);
  XDestroyWindow(display_, client_);
}

bool XTextInput::Filter(XEvent& event) {
  // The context is pointed at each new key window before filtering, so the method composes for the
  // window that has the keys.
  if ((event.type == KeyPress || event.type == KeyRelease) && event.xkey.window != focus_) {
    focus_ = event.xkey.window;
    XSetICValues(context_, XNFocusWindow, focus_, nullptr);
    XSetICFocus(context_);
  }
  return XFilterEvent(&event, None) == True;
}

std::string XTextInput::Typed(XKeyEvent& event) {
  std::string text(16, '\0');
  KeySym keysym = 0;
  Status status = 0;
  int length = Xutf8LookupString(context_, &event, text.data(), static_cast<int>(text.size()),
                                 &keysym, &status);
  // On overflow, Xutf8LookupString returns the size it needs, and the lookup is repeated with a
  // buffer of exactly that size.
  if (status == XBufferOverflow) {
    text.resize(static_cast<std::size_t>(length));
    length = Xutf8LookupString(context_, &event, text.data(), length, &keysym, &status);
  }
  if (status != XLookupChars && status != XLookupBoth) return {};
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::u32string CharactersOf(std::string_view utf8, unsigned int state) {
  std::u32string characters;
  if ((state & (ControlMask | Mod1Mask)) != 0) return characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t character = text::NextCharacter(text::Coding::kUtf8, utf8, at);
    if (character != U'\x7F') characters += character;
  }
  return characters;
}

}  // namespace platform::ui::presenter
