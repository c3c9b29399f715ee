/*
 * Puts the process's text on the X selections CLIPBOARD and PRIMARY and reads other clients' text
 * from them, using a 1×1 input-only window that owns, requests and receives the selections.
 * SetText claims a selection and keeps the text in its Held entry. Handle answers other clients'
 * requests from that entry through Answer, and drops the text on a SelectionClear. Text returns
 * the entry while this client still owns the selection. Otherwise it calls Ask, which waits up to
 * answer_time_ while taking only this window's selection events off the queue, and then Received
 * reads the property the owner put on the window.
 */
#include "platform/ui/presenter/x_clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <utility>

#include "platform/text/coding.h"
#include "platform/ui/presenter/x_errors.h"
#include "platform/ui/presenter/x_strings.h"

namespace platform::ui::presenter {
namespace {

// The events of the selections at the clipboard's window (the argument).
Bool IsSelectionEvent(Display*, XEvent* event, XPointer window) {
  // Matches only events that name the clipboard's window, so XCheckIfEvent in Ask leaves every
  // other event queued for the event loop.
  const Window ours = *reinterpret_cast<const Window*>(window);
  switch (event->type) {
    case SelectionNotify: return event->xselection.requestor == ours;
    case SelectionRequest: return event->xselectionrequest.owner == ours;
    case SelectionClear: return event->xselectionclear.window == ours;
    default: return False;
  }
}

// The most bytes one property change may carry.
std::size_t ReplyLimit(Display* display) {
  // XExtendedMaxRequestSize is 0 without the BIG-REQUESTS extension, hence the larger of the two;
  // both count 4-byte words.
  const long words = std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display));
  // Keeps 1024 bytes below the request limit; e.g. 65535 words give 262140 − 1024 = 261116 bytes.
  return static_cast<std::size_t>(words) * 4 - 1024;
}

}  // namespace

// previous_ takes the loop's earlier clipboard from SetClipboard so the destructor can give it
// back; the window is never mapped here and serves only as owner, requestor and property holder.
XClipboard::XClipboard(Display* display, EventLoop& loop, std::chrono::milliseconds answer_time)
    : display_(display),
      loop_(loop),
      answer_time_(answer_time),
      previous_(loop.SetClipboard(this)),
      window_(XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                            InputOnly, CopyFromParent, 0, nullptr)),
      targets_(XInternAtom(display, "TARGETS", False)),
      utf8_string_(XInternAtom(display, "UTF8_STRING", False)),
      text_(XInternAtom(display, "TEXT", False)),
      incr_(XInternAtom(display, "INCR", False)),
      held_{Held{.atom = XInternAtom(display, "CLIPBOARD", False)}, Held{.atom = XA_PRIMARY}} {
  TolerateErrorsOfOtherClients();
}

XClipboard::~XClipboard() {
  // The loop gets its old clipboard back before the window goes.
  loop_.SetClipboard(previous_);
  XDestroyWindow(display_, window_);
}

// Searches the two entries in turn; it returns nullptr for any selection other than CLIPBOARD and
// PRIMARY, which Answer then refuses.
XClipboard::Held* XClipboard::HeldOf(Atom atom) {
  const auto it =
      std::find_if(held_.begin(), held_.end(), [atom](const Held& h) { return h.atom == atom; });
  return it == held_.end() ? nullptr : &*it;
}

void XClipboard::SetText(Selection selection, std::string utf8) {
  Held& held = HeldOf(selection);
  // The server may not grant ownership, so the owner is read back; the text is kept only on
  // success, and otherwise any text held before is dropped.
  XSetSelectionOwner(display_, held.atom, window_, CurrentTime);
  if (XGetSelectionOwner(display_, held.atom) == window_) {
    held.owned = std::move(utf8);
  } else {
    held.owned.reset();
  }
}

std::optional<std::string> XClipboard::Text(Selection selection) {
  Held& held = HeldOf(selection);
  // Another client may have taken the selection since: its loss may still be on the way.
  if (held.owned && XGetSelectionOwner(display_, held.atom) != window_) held.owned.reset();
  if (held.owned) return held.owned;
  // When Ask times out, answer is empty and the STRING request below is never made; only an
  // explicit refusal (property None) leads to it.
  std::optional<XSelectionEvent> answer = Ask(held.atom, utf8_string_);
  // A client that knows no UTF-8 may still give Latin-1.
  if (answer && answer->property == None) answer = Ask(held.atom, XA_STRING);
  if (!answer || answer->property == None) return std::nullopt;
  return Received(*answer);
}

std::optional<XSelectionEvent> XClipboard::Ask(Atom selection, Atom target) {
  // The property is named after the selection and deleted first, so a value left by an earlier
  // answer cannot be taken for this one.
  XDeleteProperty(display_, window_, selection);
  XConvertSelection(display_, selection, target, selection, window_, CurrentTime);
  // The deadline is fixed once, so events that keep arriving never extend the wait.
  const auto give_up = std::chrono::steady_clock::now() + answer_time_;
  while (true) {
    XEvent event;
    while (
        XCheckIfEvent(display_, &event, IsSelectionEvent, reinterpret_cast<XPointer>(&window_))) {
      // An answer for the other selection goes to Handle, which drops it as a late one.
      if (event.type == SelectionNotify && event.xselection.selection == selection) {
        return event.xselection;
      }
      Handle(event);  // requests for this client's own selections go on being answered
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd wait{ConnectionNumber(display_), POLLIN, 0};
    // poll only wakes the loop when the connection has data; the next XCheckIfEvent reads it, and
    // a wake for other events just rechecks the deadline.
    poll(&wait, 1, static_cast<int>(left.count()));
  }
}

std::optional<std::string> XClipboard::Received(const XSelectionEvent& answer) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // LONG_MAX / 4 asks for all of the data, since the length is in 4-byte units; delete=True
  // removes the property as it is read, so the window holds nothing for the next Ask.
  const int status = XGetWindowProperty(display_, window_, answer.property, 0, LONG_MAX / 4, True,
                                        AnyPropertyType, &type, &format, &items, &left, &data);
  // Frees data on every return below.
  const std::unique_ptr<unsigned char, int (*)(void*)> owned_data(data, XFree);
  // Only 8-bit data read in one go is taken: left above 0 means more remained than was fetched,
  // and an INCR type announces a transfer in pieces, which is not followed.
  if (status != Success || format != 8 || left != 0 || type == incr_) return std::nullopt;
  const std::string_view bytes(reinterpret_cast<const char*>(data), items);
  if (type == utf8_string_) return std::string(bytes);
  // STRING data is Latin-1 and is converted to UTF-8, e.g. byte 0xEB becomes C3 AB.
  if (type == XA_STRING) return Utf8OfLatin1(bytes);
  return std::nullopt;
}

// true means the event concerned this window and has been dealt with.
bool XClipboard::Handle(const XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      if (event.xselectionrequest.owner != window_) return false;
      Answer(event.xselectionrequest);
      return true;
    case SelectionClear:
      if (event.xselectionclear.window != window_) return false;
      // The loss of a selection other than the two is still claimed, but it changes nothing.
      if (Held* held = HeldOf(event.xselectionclear.selection)) held->owned.reset();
      return true;
    case SelectionNotify:  // an answer that came too late
      // A SelectionNotify that arrives after Ask gave up is swallowed; its property stays on the
      // window until the next Ask deletes it.
      return event.xselection.requestor == window_;
    default: return false;
  }
}

void XClipboard::Answer(const XSelectionRequestEvent& request) {
  // The reply copies the request's fields; property None in it tells the requestor that the
  // request was refused.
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
  // Refused when this client does not hold the selection's text, either because it was cleared or
  // because it was never set.
  if (held == nullptr || !held->owned) {
    reply.property = None;
  } else if (request.target == targets_) {
    const Atom targets[] = {targets_, utf8_string_, text_, XA_STRING};
    // Four atoms in 32-bit format, the form X uses for atom lists.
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
  // No event mask means the event goes to the client that created the requestor window.
  XSendEvent(display_, request.requestor, False, NoEventMask, &sent);
  // Flushed at once so the reply is not held in Xlib's buffer until some later call.
  XFlush(display_);
}

}  // namespace platform::ui::presenter
