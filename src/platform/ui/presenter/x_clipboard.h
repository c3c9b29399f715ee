#pragma once
// The X display's selections as the process's clipboard, for as long as the presenter lives:
// CLIPBOARD holds what the user cuts or copies, PRIMARY the text selected last. The presenter
// owns a selection from a window of its own: it answers other clients' requests for its text
// (UTF8_STRING, TEXT, STRING as Latin-1, and TARGETS, which lists them), refusing a text too
// large for one reply rather than sending it in pieces (INCR). It asks a selection's owner for
// the text as UTF8_STRING, else STRING, and hands it on when the answer comes; nothing when the
// answer is refused, comes in pieces, or has not come within five seconds, while the loop goes on
// with its other work. Internal to the presenter; it runs on the event loop's thread.

#include <X11/Xlib.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/event_loop.h"

namespace platform::ui::presenter {

class XClipboard final : public Clipboard, private Scheduled {
 public:
  // Becomes `loop`'s clipboard.
  XClipboard(Display* display, EventLoop& loop);
  // Gives the loop back the clipboard it had; receivers still waiting get nothing.
  ~XClipboard() override;
  XClipboard(const XClipboard&) = delete;
  XClipboard& operator=(const XClipboard&) = delete;

  void SetText(Selection selection, std::string utf8) override;
  void GetText(Selection selection, Receiver receive) override;

  // Takes an event about the selections (a request for the text, its loss, an answer); false
  // for any other event.
  bool Handle(const XEvent& event);

 private:
  // One of the two selections: the text while this client owns it, and the receivers waiting
  // for the owner's answer.
  struct Held {
    Atom atom = None;
    std::optional<std::string> owned{};
    std::vector<Receiver> waiting{};
    Atom asked_as = None;  // the target of the request under way
    time::Clock::TimePoint deadline{};
  };

  Held& HeldOf(Selection selection) { return held_[selection == Selection::kPrimary ? 1 : 0]; }
  Held* HeldOf(Atom atom);
  void Ask(Held& held, Atom target);
  // Hands `text` to every receiver waiting for the selection, at the loop's next pass.
  void Deliver(Held& held, std::optional<std::string> text);
  void Answer(const XSelectionRequestEvent& request);
  void Received(const XSelectionEvent& answer);

  std::optional<time::Clock::TimePoint> NextDue() const override;
  void Fire() override;

  Display* display_;
  EventLoop& loop_;
  ui::Clipboard* previous_;
  Window window_;
  Atom targets_;
  Atom utf8_string_;
  Atom text_;
  Atom incr_;
  std::array<Held, 2> held_;  // CLIPBOARD, PRIMARY
};

}  // namespace platform::ui::presenter
