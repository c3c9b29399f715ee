/*
 * Tests XClipboard against a virtual X server from Xvfb, skipping when none is available. Other
 * clients are played by the support XClient and by Owner, a scripted selection owner with its own
 * connection and thread. A read by another client goes through Read, which runs that client's
 * blocking read on an async task while PumpUntil hands the clipboard's events to Handle, because
 * this clipboard answers only the events it is given. Text needs no pumping: Ask takes its own
 * events, and an Owner answers from its own thread.
 */
#include <gtest/gtest.h>
// After the test framework: X's headers define None and Bool as macros.
#include <X11/Xatom.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/presenter/x_clipboard.h"
#include "support/xvfb.h"

namespace platform::ui::presenter {
namespace {

using namespace std::chrono_literals;
using Selection = Clipboard::Selection;

// "Zoë 東京" in UTF-8.
const std::string kText = "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC";

// Another client that owns a selection and answers its requests, on a thread of its own, as a
// test says.
class Owner {
 public:
  using Answer = std::function<void(Owner& owner, const XSelectionRequestEvent& request)>;

  // The owner has a connection of its own, so its requests and events never mix with the
  // clipboard's.
  Owner(const std::string& display, Atom selection, Answer answer)
      : display_(XOpenDisplay(display.c_str())), answer_(std::move(answer)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, selection, window_, CurrentTime);
    // XSync makes the ownership take effect before any test asks for the selection.
    XSync(display_, False);
    // The serving thread starts only once the window owns the selection.
    serving_ = std::thread([this] { Serve(); });
  }
  ~Owner() {
    // Serve sees stop_ within one 20 ms poll; the thread is joined before the connection it reads
    // from is closed.
    stop_ = true;
    serving_.join();
    XCloseDisplay(display_);
  }

  Display* Get() const { return display_; }
  // Puts the property and tells the requestor (refused: property None).
  void Reply(const XSelectionRequestEvent& request, Atom type, int format, const void* data,
             int items, bool refuse = false) {
    XEvent reply{};
    // Fields in XSelectionEvent order: type, serial, send_event, display, requestor, selection,
    // target, property, time; a refusal sets property None.
    reply.xselection = {SelectionNotify,
                        0,
                        True,
                        display_,
                        request.requestor,
                        request.selection,
                        request.target,
                        refuse ? None : request.property,
                        request.time};
    if (!refuse) {
      // The property is written before the notice is sent, so the requestor finds it when
      // notified.
      XChangeProperty(display_, request.requestor, request.property, type, format, PropModeReplace,
                      static_cast<const unsigned char*>(data), items);
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{ConnectionNumber(display_), POLLIN, 0};
      // Waits at most 20 ms, so stop_ is checked at that rate even with no events.
      if (XPending(display_) == 0) poll(&wait, 1, 20);
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Every other event is read and dropped.
        if (event.type == SelectionRequest) answer_(*this, event.xselectionrequest);
      }
    }
  }

  Display* display_;
  Window window_;
  Answer answer_;
  std::atomic<bool> stop_ = false;
  std::thread serving_;
};

class XClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP ends SetUp and skips the test body.
    if (xvfb_.Name().empty()) GTEST_SKIP() << "no X server: " << xvfb_.Problem();
    display_ = XOpenDisplay(xvfb_.Name().c_str());
    ASSERT_NE(display_, nullptr);
    // From here on the clipboard is loop_'s clipboard.
    clipboard_.emplace(display_, loop_);
    client_.emplace(xvfb_.Name());
  }

  void TearDown() override {
    // The clipboard goes first: its destructor hands the loop its old clipboard back and destroys
    // a window on display_, which must still be open.
    clipboard_.reset();
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // Takes the display's events and runs the loop's work until `done`; false after 20 s.
  bool PumpUntil(const std::function<bool()>& done) {
    // The 20 s bound makes a broken exchange fail the test instead of hanging it.
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      pollfd wait{ConnectionNumber(display_), POLLIN, 0};
      if (XPending(display_) == 0) poll(&wait, 1, 20);
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Handle's result is ignored, so events that are not the clipboard's are simply dropped
        // here.
        clipboard_->Handle(event);
      }
      loop_.DoEvents();
    }
    return true;
  }

  // What xclip reads of the selection, while this clipboard answers.
  std::optional<std::string> Read(const std::string& selection,
                                  const std::string& target = "UTF8_STRING") {
    auto read =
        std::async(std::launch::async, [&] { return client_->ReadSelection(selection, target); });
    // wait_for(0s) checks readiness without blocking the pump.
    EXPECT_TRUE(PumpUntil([&] { return read.wait_for(0s) == std::future_status::ready; }));
    return read.get();
  }

  testing_support::Xvfb xvfb_;
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Display* display_ = nullptr;
  std::optional<XClipboard> clipboard_;
  std::optional<testing_support::XClient> client_;
  std::optional<Owner> owner_;
};

TEST_F(XClipboardTest, TextCopiedHereIsReadElsewhereInEachTarget) {
  // The constructor made the clipboard the loop's.
  EXPECT_EQ(&loop_.Clipboard(), &*clipboard_) << "the loop's clipboard";
  clipboard_->SetText(Selection::kClipboard, kText);
  EXPECT_EQ(Read("clipboard"), kText);
  EXPECT_EQ(Read("clipboard", "TEXT"), kText);
  // ë is 0xEB in Latin-1, while each of the two CJK characters becomes '?'.
  EXPECT_EQ(Read("clipboard", "STRING"), "Zo\xEB ??") << "Latin-1";
  // The atoms come in the order Answer lists them, one per line as the helper client prints them.
  EXPECT_EQ(Read("clipboard", "TARGETS"), "TARGETS\nUTF8_STRING\nTEXT\nSTRING\n");
  // Nothing was set for PRIMARY, so Answer refuses it.
  EXPECT_EQ(Read("primary"), std::nullopt) << "PRIMARY is another selection";
  clipboard_->SetText(Selection::kPrimary, "selected");
  EXPECT_EQ(Read("primary"), "selected");
  // Setting PRIMARY leaves CLIPBOARD's text untouched.
  EXPECT_EQ(Read("clipboard"), kText);
}

TEST_F(XClipboardTest, TextCopiedElsewhereIsPastedHere) {
  // With no owner, the server refuses both the UTF8_STRING and the STRING request.
  EXPECT_EQ(clipboard_->Text(Selection::kClipboard), std::nullopt) << "no owner";
  clipboard_->SetText(Selection::kClipboard, "ours");
  // Answered from the held text, without any request.
  EXPECT_EQ(clipboard_->Text(Selection::kClipboard), "ours");
  client_->OwnSelection("clipboard", kText);
  // No SelectionClear has been handled here; Text sees the new owner through XGetSelectionOwner
  // and asks it.
  EXPECT_EQ(clipboard_->Text(Selection::kClipboard), kText)
      << "the selection went to the other client";
  client_->OwnSelection("primary", "middle");
  EXPECT_EQ(clipboard_->Text(Selection::kPrimary), "middle");
}

TEST_F(XClipboardTest, AnOwnerThatKnowsNoUtf8GivesLatin1) {
  // Refuses every target but STRING, so Text gets a refusal for UTF8_STRING and then asks for
  // STRING.
  owner_.emplace(xvfb_.Name(), XInternAtom(display_, "CLIPBOARD", False),
                 [](Owner& owner, const XSelectionRequestEvent& request) {
                   const bool latin1 = request.target == XA_STRING;
                   owner.Reply(request, XA_STRING, 8, "Zo\xEB", 3, !latin1);
                 });
  // The 3 Latin-1 bytes come back as UTF-8, with 0xEB as C3 AB.
  EXPECT_EQ(clipboard_->Text(Selection::kClipboard), "Zo\xC3\xAB");
}

TEST_F(XClipboardTest, AnAnswerInPiecesIsRefused) {
  owner_.emplace(xvfb_.Name(), XInternAtom(display_, "CLIPBOARD", False),
                 [](Owner& owner, const XSelectionRequestEvent& request) {
                   const long size = 1 << 24;
                   // An INCR reply in 32-bit format announcing 1 << 24 = 16777216 bytes; Received
                   // rejects it both for its format and for its type.
                   owner.Reply(request, XInternAtom(owner.Get(), "INCR", False), 32, &size, 1);
                 });
  EXPECT_EQ(clipboard_->Text(Selection::kClipboard), std::nullopt);
}

TEST_F(XClipboardTest, AnOwnerThatNeverAnswersGivesNothingOnceItsTimeIsUp) {
  // Rebuilt with a 100 ms answer time; the old clipboard is reset first, so the loop gets its
  // earlier clipboard back before the new one takes over.
  clipboard_.reset();
  clipboard_.emplace(display_, loop_, 100ms);
  owner_.emplace(xvfb_.Name(), XA_PRIMARY, [](Owner&, const XSelectionRequestEvent&) {});
  // The UTF8_STRING request times out after about 100 ms, and with no answer at all, STRING is
  // never asked for.
  EXPECT_EQ(clipboard_->Text(Selection::kPrimary), std::nullopt);
  // Takes PRIMARY back from the silent owner.
  clipboard_->SetText(Selection::kPrimary, "ours again");
  EXPECT_EQ(Read("primary"), "ours again") << "the late request left nothing behind";
}

TEST_F(XClipboardTest, ARequestorGoneBeforeItsAnswerLeavesTheClipboardWorking) {
  clipboard_->SetText(Selection::kClipboard, "ours");
  // Another client asks for the text for a window that is gone by the time the answer comes.
  Display* other = XOpenDisplay(xvfb_.Name().c_str());
  ASSERT_NE(other, nullptr);
  const Atom clipboard = XInternAtom(other, "CLIPBOARD", False);
  // Created and destroyed at once, so its id names no window by the time the answer comes.
  const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(other, gone);
  XEvent request{};
  // A synthetic request to the current CLIPBOARD owner, the clipboard's window, in
  // XSelectionRequestEvent order: type, serial, send_event, display, owner, requestor, selection,
  // target, property, time.
  request.xselectionrequest = {SelectionRequest,
                               0,
                               True,
                               other,
                               XGetSelectionOwner(other, clipboard),
                               gone,
                               clipboard,
                               XInternAtom(other, "UTF8_STRING", False),
                               clipboard,
                               CurrentTime};
  XSendEvent(other, request.xselectionrequest.owner, False, NoEventMask, &request);
  // XSync sends the request before this connection closes, so it still reaches the clipboard.
  XSync(other, False);
  XCloseDisplay(other);
  // The stale request reaches Handle during Read's pumping; the real read must still be answered
  // after Answer writes to the missing window.
  EXPECT_EQ(Read("clipboard"), "ours") << "the answer to the window gone did no harm";
}

}  // namespace
}  // namespace platform::ui::presenter
