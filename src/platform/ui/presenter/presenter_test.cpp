/*
 * Drives the presenter against a real X server that the Xvfb support starts, and skips every test
 * when none can be had. Each test builds forms on the fixture's loop, shows them, and runs the
 * loop until a condition holds or 20 s pass. It then checks what a second X client sees of the
 * presenter's windows: their pixels, size, shape, colormap, input focus and selections. Input
 * comes from that client through xdotool, so it reaches the presenter as real X events. Where a
 * modal form runs its own nested loop on the test thread, another thread plays the user with its
 * own connection.
 */
#include "platform/ui/presenter/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/dialogs/message_box_form.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/region.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"
#include "support/ink.h"
#include "support/xvfb.h"

namespace platform::ui::presenter {
namespace {

using namespace std::chrono_literals;
using testing_support::XClient;

// Ends a wait that would otherwise wait for ever when what it waits for never comes. Meanwhile it
// has the loop look again every 10 ms: the X server may carry out another client's requests (the
// test's own, xdotool's) after this one's, and what it then shows raises no event here.
class Deadline final : public Scheduled {
 public:
  // The deadline is `after` from now and the first recheck 10 ms from now. Registering in the
  // constructor and removing in the destructor ties the timer to this object's scope, so the loop
  // never keeps it past the RunUntil that made it.
  Deadline(EventLoop& loop, std::chrono::seconds after)
      : loop_(loop), at_(loop.Clock().Now() + after), look_(loop.Clock().Now() + kLookAgain) {
    loop_.AddTimer(*this);
  }
  ~Deadline() override { loop_.RemoveTimer(*this); }
  // Due at the earlier of the next recheck and the deadline, and never once passed. For a 20 s
  // deadline it falls due at about +10 ms, +20 ms and so on, until the deadline itself.
  std::optional<time::Clock::TimePoint> NextDue() const override {
    if (passed) return std::nullopt;
    return std::min(look_, at_);
  }
  // A firing sets `passed` only once the clock has reached the deadline. Before that it only moves
  // the recheck 10 ms on from now, which keeps the loop waking so RunUntil's condition is asked
  // again.
  void Fire() override {
    const time::Clock::TimePoint now = loop_.Clock().Now();
    passed = now >= at_;
    look_ = now + kLookAgain;
  }
  bool passed = false;

 private:
  static constexpr std::chrono::milliseconds kLookAgain{10};

  EventLoop& loop_;
  time::Clock::TimePoint at_;
  time::Clock::TimePoint look_;
};

// A face large enough for the strokes of a character to stand apart.
const draw::Font kLargeFont{"Arial", 24};

// The picture of a form once a box of it took text from the keyboard and the focus moved on (no
// caret shows), and the box's inside, within its frame.
struct TypedBox {
  draw::Surface picture;
  // The pixels within the box's one-pixel frame; TypeIntoBox takes one pixel off each side of the
  // box's bounds.
  draw::Rect inside;
};

class PresenterTest : public ::testing::Test {
 protected:
  // The presenter is made only once a server exists, so a skipped test never opens a display. The
  // client is a separate connection to the same server and sees the windows as any other program
  // would.
  void SetUp() override {
    if (xvfb_.Name().empty()) GTEST_SKIP() << "no X server: " << xvfb_.Problem();
    presenter_.emplace(loop_, xvfb_.Name());
    // Records each part painted, so tests can check that only what changed was painted.
    presenter_->on_painted = [this](const Form& form, const draw::Rect& area) {
      painted_.push_back({&form, area});
    };
    client_.emplace(xvfb_.Name());
  }

  // A form of `width` x `height` pixels with that caption, shown.
  std::shared_ptr<Form> ShowForm(const std::string& caption, int width, int height) {
    // The size is given in twips, kTwipsPerPixel per pixel, and the scale mode is set to pixels
    // afterwards. That way the coordinates tests give controls, such as Move(10, 10, 200, 30), are
    // pixels. The form is not shown yet; callers call Show.
    auto form = std::make_shared<Form>(caption, loop_);
    form->SetCaption(caption);
    form->Move(0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel);
    form->SetScaleMode(vbPixels);
    forms_.push_back(form);
    return form;
  }

  // Runs the loop until `done` answers true; false when that takes more than 20 s.
  bool RunUntil(const std::function<bool()>& done) {
    // The loop stops when `done` holds or the deadline passes. The answer asks `done` once more,
    // so a condition met just as the deadline passes still counts.
    Deadline deadline(loop_, 20s);
    loop_.RunUntil([&] { return done() || deadline.passed; });
    return done();
  }

  // True once the window shows exactly the form's picture.
  bool ShowsPicture(const Form& form) {
    // A window of 0 means the presenter has none. Matching the client's lookup by caption also
    // waits for a new caption to reach the server before the pixels over the whole form are
    // compared with the form's own snapshot.
    const unsigned long window = presenter_->WindowOf(form);
    if (window == 0 || client_->FindWindow(form.Caption()) != window) return false;
    return client_->Rgba(window, {0, 0, form.PixelWidth(), form.PixelHeight()}) ==
           form.Snapshot().Rgba();
  }

  // A box of a new form, 200 x 44 pixels in the large face, takes `typed` from the keyboard; then
  // the focus moves on to the next box.
  TypedBox TypeIntoBox(const std::string& typed, bool unicode);

  // Clicks at a pixel of the form's window with the display's mouse.
  void ClickAt(const Form& form, int x, int y, int button = 1) {
    // `--window` makes the coordinates relative to the presenter's window for the form, so they
    // are form pixels.
    client_->XDoTool({"mousemove", "--window", std::to_string(presenter_->WindowOf(form)),
                      std::to_string(x), std::to_string(y), "click", std::to_string(button)});
  }
  void ClickOn(const Control& control) {
    const draw::Rect bounds = control.PixelBounds();
    // The centre of the bounds: a control at (10, 10)-(110, 40) is clicked at (60, 25).
    ClickAt(control.Parent(), bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2);
  }

  testing_support::Xvfb xvfb_;
  EventLoop loop_{time::SystemClock::Instance()};
  std::vector<std::shared_ptr<Form>> forms_;  // destroyed after the presenter
  std::optional<Presenter> presenter_;
  std::optional<XClient> client_;
  std::vector<std::pair<const Form*, draw::Rect>> painted_;  // what the presenter painted
};

TEST_F(PresenterTest, AShownFormIsAWindowOfItsSizeCaptionAndPictureRedrawnWhereItChanges) {
  auto form = ShowForm("Presenter picture", 240, 120);
  form->SetBackColor(0x00336699);
  auto& label = form->Add<Label>("lblText");
  label.Move(10, 10, 200, 30);
  label.SetCaption("Before");
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));
  const draw::Rect bounds = client_->ScreenBounds(presenter_->WindowOf(*form));
  EXPECT_EQ(bounds.Width(), 240);
  EXPECT_EQ(bounds.Height(), 120);

  // Cleared so that only the paints caused by the changes below are counted.
  painted_.clear();
  label.SetCaption("After, longer");
  form->SetCaption("Presenter picture changed");
  // Empty work makes the loop run and then go idle, which is when the presenter paints.
  loop_.Post([] {});
  EXPECT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));
  using Painted = std::pair<const Form*, draw::Rect>;
  // The new caption goes to the window's title, not its picture, so the label's bounds are the
  // only part reported.
  EXPECT_EQ(painted_, (std::vector<Painted>{{form.get(), label.PixelBounds()}}))
      << "the label alone is painted again";

  form->Hide();
  // Present drops the window at once, so WindowOf answers 0 without running the loop; the client
  // may still see the window until the server has carried out its destruction.
  presenter_->Present();
  EXPECT_EQ(presenter_->WindowOf(*form), 0u);
  EXPECT_TRUE(RunUntil([&] { return client_->FindWindow("Presenter picture changed") == 0; }));
}

TEST_F(PresenterTest, ATimerThatChangesNothingPaintsNothing) {
  auto form = ShowForm("Presenter idle", 200, 80);
  auto& clock = form->Add<Label>("lblClock");
  clock.Move(10, 10, 180, 30);
  clock.SetCaption("12:00 PM");
  auto& timer = form->Add<Timer>("tmrClock");
  timer.SetInterval(10);
  // A 10 ms interval, so the ticks come quickly.
  int ticks = 0;
  timer.on_timer = [&] {
    ++ticks;
    // Ticks 1 to 4 write the text already shown; tick 5 is the first to change it.
    clock.SetCaption(ticks < 5 ? "12:00 PM" : "12:01 PM");
  };
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));
  painted_.clear();
  ASSERT_TRUE(RunUntil([&] { return ticks == 4; }));
  EXPECT_TRUE(painted_.empty()) << "ticks that write the text shown";
  ASSERT_TRUE(RunUntil([&] { return ticks == 5; }));
  EXPECT_TRUE(RunUntil([&] { return ShowsPicture(*form); })) << "the tick that changes the text";
  ASSERT_FALSE(painted_.empty());
  // The first paint after the change covers the label alone.
  EXPECT_EQ(painted_.front().second, clock.PixelBounds());
}

TEST_F(PresenterTest, ClicksKeysTabAndTheWheelReachTheControls) {
  auto form = ShowForm("Presenter input", 300, 200);
  auto& button = form->Add<CommandButton>("cmdGo");
  button.Move(10, 10, 100, 30);
  button.SetCaption("&Go");
  auto& first = form->Add<TextBox>("txtFirst");
  first.Move(10, 50, 200, 24);
  auto& second = form->Add<TextBox>("txtSecond");
  second.Move(10, 80, 200, 24);
  auto& list = form->Add<ListBox>("lstItems");
  list.Move(10, 110, 200, 60);
  // Thirty items in a list 60 pixels high overflow it, so the list has room to scroll.
  for (int i = 0; i < 30; ++i) list.AddItem("Item " + std::to_string(i));
  int clicks = 0;
  button.on_click = [&] { ++clicks; };
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));

  ClickOn(button);
  EXPECT_TRUE(RunUntil([&] { return clicks == 1; }));

  ClickOn(first);
  // `--delay 0` types the keys with no pause between them.
  client_->XDoTool({"type", "--delay", "0", "Hi there"});
  EXPECT_TRUE(RunUntil([&] { return first.Text() == "Hi there"; })) << first.Text();

  client_->XDoTool({"key", "Tab"});
  EXPECT_TRUE(RunUntil([&] { return form->ActiveControl() == &second; }));
  client_->XDoTool({"key", "shift+Tab"});
  EXPECT_TRUE(RunUntil([&] { return form->ActiveControl() == &first; }));
  // The `&` in "&Go" made G the button's access key.
  client_->XDoTool({"key", "alt+g"});
  EXPECT_TRUE(RunUntil([&] { return clicks == 2; })) << "the access key clicks the button";

  const draw::Rect items = list.PixelBounds();
  // Button 5 is the X wheel's downward notch; two of them must move the list's first visible item
  // past 0.
  client_->XDoTool({"mousemove", "--window", std::to_string(presenter_->WindowOf(*form)),
                    std::to_string(items.left + 20), std::to_string(items.top + 20), "click", "5",
                    "click", "5"});
  EXPECT_TRUE(RunUntil([&] { return list.TopIndex() > 0; })) << "the wheel scrolls the list";
}

TEST_F(PresenterTest, AFormWithAWindowRegionIsCutToItsShapeWithoutAFrame) {
  auto form = ShowForm("Presenter shape", 200, 160);
  form->SetBorderStyle(vbBSNone);
  // A corner radius of 24 pixels; the client reports the window's shape as rectangles, and their
  // union must equal this region.
  const auto region = draw::Region::RoundRectangle(0, 0, 200, 160, 24, 24);
  form->SetWindowRegion(region);
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return client_->FindWindow("Presenter shape") != 0; }));
  draw::Region shape;
  for (const draw::Rect& r : client_->Shape(presenter_->WindowOf(*form))) {
    shape = shape.Union(draw::Region::Rectangle(r));
  }
  EXPECT_EQ(shape, region);
}

TEST_F(PresenterTest, WindowsShowInTheScreensInstalledColormap) {
  auto owner = ShowForm("Presenter colours", 200, 160);
  owner->Show();
  // The frame is added after the owner is shown, and the embedded form sits over it.
  auto& frame = owner->Add<Frame>("fraSite");
  frame.Move(10, 10, 100, 80);
  auto embedded = ShowForm("Presenter colours inside", 100, 80);
  embedded->SetSite(&frame);
  embedded->Show();
  ASSERT_TRUE(RunUntil([&] {
    return presenter_->WindowOf(*owner) != 0 && presenter_->WindowOf(*embedded) != 0;
  }));
  EXPECT_TRUE(client_->UsesInstalledColormap(presenter_->WindowOf(*owner)));
  EXPECT_TRUE(client_->UsesInstalledColormap(presenter_->WindowOf(*embedded)));
}

TEST_F(PresenterTest, AModalFormBlocksItsOwnerUntilItCloses) {
  auto owner = ShowForm("Presenter owner", 300, 200);
  auto& owner_button = owner->Add<CommandButton>("cmdOwner");
  owner_button.Move(10, 10, 100, 30);
  int owner_clicks = 0;
  owner_button.on_click = [&] { ++owner_clicks; };
  owner->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*owner); }));

  auto dialog = ShowForm("Presenter dialog", 160, 80);
  dialog->SetBorderStyle(vbFixedDialog);
  auto& ok = dialog->Add<CommandButton>("cmdOK");
  ok.Move(30, 20, 100, 30);
  ok.on_click = [&] { dialog->Hide(); };
  // Read before the dialog's nested loop starts, because the user thread needs screen coordinates
  // to click the owner's button.
  const draw::Rect owner_bounds = client_->ScreenBounds(presenter_->WindowOf(*owner));
  // The user's side, while the dialog's nested loop runs on this thread.
  std::thread user([&] {
    XClient client(xvfb_.Name());
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (client.FindWindow("Presenter dialog") == 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "the dialog shows no window";
        // Hiding the dialog through the loop ends its nested loop, so the test fails without
        // hanging.
        loop_.Post([&] { dialog->Hide(); });
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    // The owner's button centre on screen, (10 + 50, 10 + 15) from the window's corner. The modal
    // dialog must swallow this press.
    client.XDoTool({"mousemove", std::to_string(owner_bounds.left + 60),
                    std::to_string(owner_bounds.top + 25), "click", "1"});
    const unsigned long window = client.FindWindow("Presenter dialog");
    // The centre of OK, (30 + 50, 20 + 15) in the dialog's window; its click hides the dialog.
    client.XDoTool({"mousemove", "--window", std::to_string(window), "80", "35", "click", "1"});
  });
  // Returns only once the dialog is hidden, running a nested loop on this thread meanwhile.
  dialog->Show(vbModal);
  user.join();
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(owner_clicks, 0) << "the owner took no click while the dialog was open";

  ClickOn(owner_button);
  EXPECT_TRUE(RunUntil([&] { return owner_clicks == 1; }));
}

TEST_F(PresenterTest, AMessageBoxTakesTheKeysAndGivesThemBackToTheOwnersFocusedControl) {
  auto owner = ShowForm("Presenter owner", 400, 300);
  auto& text = owner->Add<TextBox>("txtFirst");
  text.Move(10, 10, 200, 24);
  FormMessageBoxes boxes("Presenter box");
  std::optional<MsgBoxResult> answer;
  // Enter in the box is swallowed (key set to 0) and opens the message box. The box's nested loop
  // runs inside this handler until it closes.
  text.on_key_press = [&](std::int16_t& key) {
    if (key != vbKeyReturn) return;
    key = 0;
    answer = MsgBox("Proceed?");
  };
  owner->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*owner); }));
  ClickOn(text);  // the pointer stays there, outside the box that opens over the middle
  client_->XDoTool({"type", "--delay", "0", "ab"});
  ASSERT_TRUE(RunUntil([&] { return text.Text() == "ab"; }));

  std::thread user([&] {
    XClient client(xvfb_.Name());
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    unsigned long box = 0;
    // Waits both for the box's window and for that window to hold the input focus, so the Return
    // below reaches the box.
    while ((box = client.FindWindow("Presenter box")) == 0 || client.FocusedWindow() != box) {
      if (std::chrono::steady_clock::now() > give_up) break;
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(client.FocusedWindow(), box) << "the box has the keyboard";
    client.XDoTool({"key", "Return"});
    const auto closed_by = std::chrono::steady_clock::now() + 5s;
    while (client.FindWindow("Presenter box") != 0) {
      if (std::chrono::steady_clock::now() > closed_by) {
        ADD_FAILURE() << "Enter did not close the box";
        // Closing the window by the client's close request ends the box's loop, so the main thread
        // is not left waiting.
        client.Close(box);
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    // Typed after the box is gone, this must reach the owner's text box, proving the focus came
    // back.
    client.XDoTool({"type", "--delay", "0", "c"});
  });
  // This Return opens the box; the RunUntil below spans the whole exchange with the user thread.
  client_->XDoTool({"key", "Return"});
  EXPECT_TRUE(RunUntil([&] { return text.Text() == "abc"; })) << text.Text();
  user.join();
  EXPECT_EQ(answer, vbOK);
  EXPECT_EQ(owner->ActiveControl(), &text);
  EXPECT_EQ(client_->FocusedWindow(), presenter_->WindowOf(*owner));
}

TEST_F(PresenterTest, AnEmbeddedFormShowsOverItsSiteWhileTheSiteIsShown) {
  auto host = ShowForm("Presenter host", 400, 300);
  auto& tabs = host->Add<TabControl>("tabViews", -1, 2);
  tabs.Move(10, 10, 380, 280);
  auto& site = host->Add<Frame>("fraSite");
  // The site sits on the tab control's second tab, which is not the one shown, so the guest's
  // window must not show yet.
  site.SetContainer(&tabs, 1);
  site.Move(10, 40, 200, 100);
  auto guest = ShowForm("Presenter guest", 200, 100);
  auto& button = guest->Add<CommandButton>("cmdGuest");
  button.Move(10, 10, 100, 30);
  int clicks = 0;
  button.on_click = [&] { ++clicks; };
  guest->SetSite(&site);
  host->Show();
  guest->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*host); }));
  EXPECT_EQ(client_->FindWindow("Presenter guest"), 0u) << "its tab is not shown";

  // Showing tab 1 shows the site, and with it the guest's child window.
  tabs.SetTab(1);
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*guest); }));
  const draw::Rect host_bounds = client_->ScreenBounds(presenter_->WindowOf(*host));
  const draw::Rect guest_bounds = client_->ScreenBounds(presenter_->WindowOf(*guest));
  // The child window's offset in the host's window equals the site's pixel bounds.
  EXPECT_EQ(guest_bounds.left - host_bounds.left, site.PixelBounds().left);
  EXPECT_EQ(guest_bounds.top - host_bounds.top, site.PixelBounds().top);

  ClickOn(button);
  EXPECT_TRUE(RunUntil([&] { return clicks == 1; }));
  // A click in the embedded form activates it.
  EXPECT_EQ(loop_.ActiveForm(), guest.get());
}

TEST_F(PresenterTest, TheCloseBoxUnloadsTheForm) {
  auto form = ShowForm("Presenter close", 120, 80);
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return client_->FindWindow("Presenter close") != 0; }));
  // The close request reaches the presenter, which unloads the form through the loop.
  client_->Close(presenter_->WindowOf(*form));
  EXPECT_TRUE(RunUntil([&] { return !form->IsLoaded(); }));
}

TEST_F(PresenterTest, WorkPostedFromAnotherThreadWakesTheIdleLoop) {
  auto form = ShowForm("Presenter wake", 120, 80);
  form->Show();
  bool done = false;
  // The post comes from another thread while the loop may be idle; `done` turns true only when the
  // loop runs the posted work.
  std::thread poster([&] { loop_.Post([&] { done = true; }); });
  EXPECT_TRUE(RunUntil([&] { return done; }));
  poster.join();
}

// A text box of the form, 200 x 24 pixels, `top` pixels down; a Unicode one when said.
TextBox& AddBox(Form& form, const char* name, int top, bool unicode) {
  auto& box = form.Add<TextBox>(name);
  box.Move(10, top, 200, 24);
  // Only when asked does a box take UTF-8; the others keep their default coding.
  if (unicode) box.SetCoding(text::Coding::kUtf8);
  return box;
}

TEST_F(PresenterTest, TextTypedInAnyScriptReachesEachBoxInItsCoding) {
  auto form = ShowForm("Presenter typing", 300, 100);
  auto& unicode = AddBox(*form, "txtUnicode", 10, true);
  auto& ansi = AddBox(*form, "txtAnsi", 50, false);
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));
  // Binds keys to these characters so xdotool can type them.
  client_->BindKeys(U"\u65E5\u672C\u6771\u4EAC\u00E9\u00F1\u00FC");
  const struct {
    TextBox& box;
    std::string expected;
  } boxes[] = {
      {unicode, "\xE6\x97\xA5\xE6\x9C\xAC \xE6\x9D\xB1\xE4\xBA\xAC \xC3\xA9 \xC3\xB1 \xC3\xBC"},
      {ansi, "?? ?? \xE9 \xF1 \xFC"},
  };
  // Each box in turn is clicked and takes the same typed text. The ANSI box shows a `?` for each
  // character its coding cannot hold, as its expected text spells out.
  for (const auto& entry : boxes) {
    ClickOn(entry.box);
    client_->XDoTool({"type", "--delay", "0", "\u65E5\u672C \u6771\u4EAC \u00E9 \u00F1 \u00FC"});
    EXPECT_TRUE(RunUntil([&] { return entry.box.Text() == entry.expected; }))
        << entry.box.Name() << entry.box.Text();
  }
}

TypedBox PresenterTest::TypeIntoBox(const std::string& typed, bool unicode) {
  auto form = ShowForm("Presenter typed", 300, 120);
  auto& box = AddBox(*form, "txtTyped", 10, unicode);
  box.SetFont(kLargeFont);
  // 44 pixels tall, so the large face fits in the box.
  box.Move(10, 10, 200, 44);
  auto& next = AddBox(*form, "txtNext", 80, false);
  form->Show();
  EXPECT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));
  ClickOn(box);
  client_->XDoTool({"type", "--delay", "0", typed});
  EXPECT_TRUE(RunUntil([&] { return box.Text() == typed; })) << box.Text();
  // Tab moves the focus to the next box, so no caret shows in the box before the snapshot is
  // taken.
  client_->XDoTool({"key", "Tab"});
  EXPECT_TRUE(RunUntil([&] { return form->ActiveControl() == &next && ShowsPicture(*form); }));
  const draw::Rect bounds = box.PixelBounds();
  return {form->Snapshot(), {bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1}};
}

TEST_F(PresenterTest, ACharacterTypedThatTheBoxsFontLacksShowsItsOwnShape) {
  // Binds a key to the character so it can be typed.
  client_->BindKeys(U"\u4E09");
  const TypedBox typed = TypeIntoBox("\u4E09", true);  // three strokes
  EXPECT_EQ(testing_support::StrokesAcrossTheMiddle(typed.picture, typed.inside), 3)
      << "a missing glyph's box crosses the middle twice";
}

TEST_F(PresenterTest, ALineTypedLongerThanItsBoxShowsItsEnd) {
  // An equals sign at each end of a run of hyphens far wider than the box: the one typed first
  // goes out of view at the left; the one typed last shows whole at the right, ending at most a
  // hyphen short of the column kept for the caret (the last one inside the right margin).
  const TypedBox typed = TypeIntoBox("=" + std::string(50, '-') + "=", false);
  std::vector<int> equals_sign;  // the columns two strokes cross
  for (int x = typed.inside.left; x < typed.inside.right; ++x) {
    if (testing_support::StrokesDown(typed.picture, x, typed.inside) == 2) equals_sign.push_back(x);
  }
  ASSERT_FALSE(equals_sign.empty()) << "the equals sign typed last shows";
  // The caret column, 2 pixels inside the inside's right edge.
  const int caret_column = typed.inside.right - 2;
  // The equals sign typed last starts no farther left than the caret column minus a hyphen's and
  // an equals sign's width.
  EXPECT_GE(equals_sign.front(), caret_column - draw::TextExtent(kLargeFont, "-").cx -
                                     draw::TextExtent(kLargeFont, "=").cx);
  EXPECT_LT(equals_sign.back(), caret_column);
}

TEST_F(PresenterTest, TheClipboardKeysAndTheMiddleButtonShareTextWithOtherClients) {
  auto form = ShowForm("Presenter clipboard", 300, 100);
  auto& box = AddBox(*form, "txtBox", 10, true);
  auto& locked = AddBox(*form, "txtLocked", 50, false);
  locked.SetText("fixed");
  locked.SetLocked(true);
  form->Show();
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(*form); }));
  // What another client reads of a selection, while the loop runs to answer it.
  const auto read = [&](const std::string& selection) {
    // Reads on another thread, because the loop must run on this one to answer the selection
    // request. The post wakes the loop once the read ends.
    auto reading = std::async(std::launch::async, [&] {
      auto got = client_->ReadSelection(selection);
      loop_.Post([] {});  // the loop looks again
      return got;
    });
    // `wait_for(0s)` only looks at whether the read has finished, without blocking the loop.
    EXPECT_TRUE(RunUntil([&] { return reading.wait_for(0s) == std::future_status::ready; }));
    return reading.get();
  };
  const std::string text = "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC";

  // Another client owns the clipboard, so ctrl+v pastes its text into the box.
  client_->OwnSelection("clipboard", text);
  ClickOn(box);
  client_->XDoTool({"key", "ctrl+v"});
  EXPECT_TRUE(RunUntil([&] { return box.Text() == text; })) << box.Text();

  // shift+Home selects back to the start of the box, and ctrl+c copies the selection. The
  // selection made with the keys also becomes the primary selection.
  client_->XDoTool({"key", "shift+Home", "ctrl+c"});
  EXPECT_TRUE(RunUntil([&] { return box.SelLength() == 6; }));
  EXPECT_EQ(read("clipboard"), text);
  EXPECT_EQ(read("primary"), text) << "the selection made with the keys";

  client_->OwnSelection("primary", "mid ");
  const draw::Rect bounds = box.PixelBounds();
  // Button 2, the middle button, near the box's left edge pastes the primary selection at the
  // start of the text.
  ClickAt(*form, bounds.left + 2, bounds.top + bounds.Height() / 2, 2);
  EXPECT_TRUE(RunUntil([&] { return box.Text() == "mid " + text; })) << box.Text();

  ClickOn(locked);
  // In the locked box both pastes must change nothing, while Home then shift+End selects all five
  // letters and ctrl+c copies them.
  client_->XDoTool({"key", "ctrl+v", "shift+Insert", "Home", "shift+End", "ctrl+c"});
  // A middle-button paste into the locked box must change nothing either.
  ClickAt(*form, locked.PixelBounds().left + 2, locked.PixelBounds().top + 12, 2);
  EXPECT_TRUE(RunUntil([&] { return locked.SelLength() == 5; }));
  EXPECT_EQ(read("clipboard"), "fixed") << "a locked box copies";
  EXPECT_EQ(locked.Text(), "fixed") << "and takes no paste";
}

}  // namespace
}  // namespace platform::ui::presenter
