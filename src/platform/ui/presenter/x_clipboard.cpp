#include "platform/ui/presenter/x_clipboard.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <utility>

#include "platform/text/coding.h"

namespace platform::ui::presenter {
namespace {

using namespace std::chrono_literals;

constexpr auto kAnswerTime = 5s;

// Latin-1 (the STRING target) of UTF-8 text, "?" for a character past U+00FF, and back.
std::string Latin1Of(std::string_view utf8) {
  std::string latin1;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = text::NextCharacter(text::Coding::kUtf8, utf8, at);
    latin1 += c < 0x100 ? static_cast<char>(c) : '?';
  }
  return latin1;
}

std::string Utf8OfLatin1(std::string_view latin1) {
  std::string utf8;
  for (const char byte : latin1) {
    text::AppendCharacter(utf8, text::Coding::kUtf8, static_cast<unsigned char>(byte));
  }
  return utf8;
}

// The most bytes one property change may carry.
std::size_t ReplyLimit(Display* display) {
  const long words = std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display));
  return static_cast<std::size_t>(words) * 4 - 1024;
}

}  // namespace

XClipboard::XClipboard(Display* display, EventLoop& loop)
    : display_(display),
      loop_(loop),
      previous_(loop.SetClipboard(this)),
      window_(XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                            InputOnly, CopyFromParent, 0, nullptr)),
      targets_(XInternAtom(display, "TARGETS", False)),
      utf8_string_(XInternAtom(display, "UTF8_STRING", False)),
      text_(XInternAtom(display, "TEXT", False)),
      incr_(XInternAtom(display, "INCR", False)),
      held_{Held{.atom = XInternAtom(display, "CLIPBOARD", False)}, Held{.atom = XA_PRIMARY}} {
  loop_.AddTimer(*this);
}

XClipboard::~XClipboard() {
  loop_.RemoveTimer(*this);
  loop_.SetClipboard(previous_);
  XDestroyWindow(display_, window_);
}

XClipboard::Held* XClipboard::HeldOf(Atom atom) {
  const auto it =
      std::find_if(held_.begin(), held_.end(), [atom](const Held& h) { return h.atom == atom; });
  return it == held_.end() ? nullptr : &*it;
}

void XClipboard::SetText(Selection selection, std::string utf8) {
  Held& held = HeldOf(selection);
  XSetSelectionOwner(display_, held.atom, window_, CurrentTime);
  if (XGetSelectionOwner(display_, held.atom) == window_) {
    held.owned = std::move(utf8);
  } else {
    held.owned.reset();
  }
}

void XClipboard::GetText(Selection selection, Receiver receive) {
  Held& held = HeldOf(selection);
  // Another client may have taken the selection since: its loss may still be on the way.
  if (held.owned && XGetSelectionOwner(display_, held.atom) != window_) held.owned.reset();
  if (held.owned) {
    receive(held.owned);
    return;
  }
  held.waiting.push_back(std::move(receive));
  if (held.waiting.size() == 1) Ask(held, utf8_string_);
}

void XClipboard::Ask(Held& held, Atom target) {
  held.asked_as = target;
  held.deadline = loop_.Clock().Now() + kAnswerTime;
  XDeleteProperty(display_, window_, held.atom);
  XConvertSelection(display_, held.atom, target, held.atom, window_, CurrentTime);
  XFlush(display_);
}

void XClipboard::Deliver(Held& held, std::optional<std::string> text) {
  for (Receiver& receive : std::exchange(held.waiting, {})) {
    loop_.Post([receive = std::move(receive), text] { receive(text); });
  }
  held.asked_as = None;
}

bool XClipboard::Handle(const XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      if (event.xselectionrequest.owner != window_) return false;
      Answer(event.xselectionrequest);
      return true;
    case SelectionClear:
      if (event.xselectionclear.window != window_) return false;
      if (Held* held = HeldOf(event.xselectionclear.selection)) held->owned.reset();
      return true;
    case SelectionNotify:
      if (event.xselection.requestor != window_) return false;
      Received(event.xselection);
      return true;
    default: return false;
  }
}

void XClipboard::Answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = display_;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // A client of the old conventions names no property: the target is the property then.
  reply.property = request.property == None ? request.target : request.property;
  const Held* held = HeldOf(request.selection);
  const auto put = [&](Atom type, int format, const void* data, std::size_t items) {
    XChangeProperty(display_, request.requestor, reply.property, type, format, PropModeReplace,
                    static_cast<const unsigned char*>(data), static_cast<int>(items));
  };
  if (held == nullptr || !held->owned) {
    reply.property = None;
  } else if (request.target == targets_) {
    const Atom targets[] = {targets_, utf8_string_, text_, XA_STRING};
    put(XA_ATOM, 32, targets, std::size(targets));
  } else if (held->owned->size() > ReplyLimit(display_)) {
    reply.property = None;
  } else if (request.target == utf8_string_ || request.target == text_) {
    put(utf8_string_, 8, held->owned->data(), held->owned->size());
  } else if (request.target == XA_STRING) {
    const std::string latin1 = Latin1Of(*held->owned);
    put(XA_STRING, 8, latin1.data(), latin1.size());
  } else {
    reply.property = None;
  }
  XEvent sent{};
  sent.xselection = reply;
  XSendEvent(display_, request.requestor, False, NoEventMask, &sent);
  XFlush(display_);
}

void XClipboard::Received(const XSelectionEvent& answer) {
  Held* held = HeldOf(answer.selection);
  if (held == nullptr || held->asked_as == None) return;  // a late answer, or none of ours
  if (answer.property == None) {
    // Refused: a client that knows no UTF-8 may still give Latin-1.
    if (held->asked_as == utf8_string_) {
      Ask(*held, XA_STRING);
    } else {
      Deliver(*held, std::nullopt);
    }
    return;
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, window_, answer.property, 0, LONG_MAX / 4, True,
                                        AnyPropertyType, &type, &format, &items, &left, &data);
  const std::unique_ptr<unsigned char, int (*)(void*)> owned_data(data, XFree);
  std::optional<std::string> text;
  if (status == Success && format == 8 && left == 0 && type != incr_) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), items);
    if (type == utf8_string_) text = std::string(bytes);
    if (type == XA_STRING) text = Utf8OfLatin1(bytes);
  }
  Deliver(*held, std::move(text));
}

std::optional<time::Clock::TimePoint> XClipboard::NextDue() const {
  std::optional<time::Clock::TimePoint> due;
  for (const Held& held : held_) {
    if (!held.waiting.empty() && (!due || held.deadline < *due)) due = held.deadline;
  }
  return due;
}

void XClipboard::Fire() {
  const auto now = loop_.Clock().Now();
  for (Held& held : held_) {
    if (!held.waiting.empty() && held.deadline <= now) Deliver(held, std::nullopt);
  }
}

}  // namespace platform::ui::presenter
