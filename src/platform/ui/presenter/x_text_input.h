#pragma once
// Keyboard input as text: the keys pressed at the presenter's windows go through an X input
// method, which makes text of them in any script: the input method server the user has set up
// (XMODIFIERS), else Xlib's own, which composes and types any key symbol the keyboard map has.
// The method opens in the user's locale: the presenter takes the character type (LC_CTYPE) from
// the environment, as X programs do. Internal to the presenter; it runs on the event loop's
// thread.

#include <X11/Xlib.h>

#include <string>
#include <string_view>

namespace platform::ui::presenter {

class XTextInput {
 public:
  // Opens the input method for the display; raises DisplayError when the display offers none.
  explicit XTextInput(Display* display);
  ~XTextInput();
  XTextInput(const XTextInput&) = delete;
  XTextInput& operator=(const XTextInput&) = delete;

  // Whether the input method took the event for itself (a key of a composition): then the event
  // is no one else's. Every event goes through here first.
  bool Filter(XEvent& event);
  // The text a key press types, UTF-8; empty for none.
  std::string Typed(XKeyEvent& event);

 private:
  Display* display_;
  XIM method_ = nullptr;
  Window client_ = 0;  // the input context's own window
  XIC context_ = nullptr;
  Window focus_ = 0;  // the window whose keys the context takes now
};

// The characters a key press types into a control, of the text it made: none with Ctrl or Alt
// held (those are keys, as the keys.h notation sends them), and none for Delete.
std::u32string CharactersOf(std::string_view utf8, unsigned int state);

}  // namespace platform::ui::presenter
