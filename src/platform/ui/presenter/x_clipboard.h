#pragma once
// The X display's selections as the process's clipboard, for as long as the presenter lives:
// CLIPBOARD holds what the user cuts or copies, PRIMARY the text selected last. The presenter
// owns a selection from a window of its own: it answers other clients' requests for its text
// (UTF8_STRING, TEXT, STRING as Latin-1, and TARGETS, which lists them), refusing a text too
// large for one reply rather than sending it in pieces (INCR). It asks a selection's owner for
// the text as UTF8_STRING, else STRING, and waits for the answer, taking only the selections'
// events meanwhile, for a bounded time: nothing comes of an answer refused, sent in pieces, or
// late. Internal to the presenter; it runs on the event loop's thread.

#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "platform/ui/form/event_loop.h"
#include "platform/ui/input/clipboard.h"

namespace platform::ui::presenter {

class XClipboard final : public Clipboard {
 public:
  // Becomes `loop`'s clipboard; an owner gets `answer_time` to answer.
  XClipboard(Display* display, EventLoop& loop,
             std::chrono::milliseconds answer_time = std::chrono::seconds(5));
  // Gives the loop back the clipboard it had.
  ~XClipboard() override;
  XClipboard(const XClipboard&) = delete;
  XClipboard& operator=(const XClipboard&) = delete;

  void SetText(Selection selection, std::string utf8) override;
  std::optional<std::string> Text(Selection selection) override;

  // Takes an event about the selections (a request for the text, its loss, a late answer);
  // false for any other event.
  bool Handle(const XEvent& event);

 private:
  // One of the two selections, with the text while this client owns it.
  struct Held {
    Atom atom = None;
    std::optional<std::string> owned{};
  };

  Held& HeldOf(Selection selection) { return held_[selection == Selection::kPrimary ? 1 : 0]; }
  Held* HeldOf(Atom atom);
  // Asks the owner for the selection's text as `target`: its answer, unless it comes too late.
  std::optional<XSelectionEvent> Ask(Atom selection, Atom target);
  // The text an answer put on the window, or nullopt for one sent in pieces or of another type.
  std::optional<std::string> Received(const XSelectionEvent& answer);
  // Answers another client's request for this client's text.
  void Answer(const XSelectionRequestEvent& request);

  Display* display_;
  EventLoop& loop_;
  std::chrono::milliseconds answer_time_;
  ui::Clipboard* previous_;
  Window window_;
  Atom targets_;
  Atom utf8_string_;
  Atom text_;
  Atom incr_;
  std::array<Held, 2> held_;  // CLIPBOARD, PRIMARY
};

}  // namespace platform::ui::presenter
