/*
 * Tests the event loop on a VirtualClock that moves only when a test advances it or when an idle
 * modal loop jumps it to the next timer. Timer ticks, modal dialogs and queued input are therefore
 * checked at exact times without sleeping. Each test builds forms on loop_, posts input or work,
 * and runs DoEvents passes by hand. The last test uses the system clock and a second thread to
 * check a real blocking wait.
 */
#include "platform/ui/form/event_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"
#include "support/scripted_input.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

class EventLoopTest : public ::testing::Test {
 protected:
  time::VirtualClock clock_;
  // clock_ is declared first, so it is built before loop_ and destroyed after it.
  EventLoop loop_{clock_};
};

TEST_F(EventLoopTest, ATestLoopIsCurrentWhileItLives) {
  EXPECT_EQ(&EventLoop::Current(), &loop_);
  {
    time::VirtualClock other_clock;
    EventLoop inner(other_clock);
    EXPECT_EQ(&EventLoop::Current(), &inner);
  }
  EXPECT_EQ(&EventLoop::Current(), &loop_);

  // Ended out of order: the newest loop still alive stays current, and no ended one returns.
  time::VirtualClock clock;
  auto older = std::make_unique<EventLoop>(clock);
  auto newer = std::make_unique<EventLoop>(clock);
  // older is destroyed while newer still links to it, so the destructor must unlink it from the
  // middle of the chain.
  older.reset();
  EXPECT_EQ(&EventLoop::Current(), newer.get());
  newer.reset();
  EXPECT_EQ(&EventLoop::Current(), &loop_);
}

TEST_F(EventLoopTest, TimerTicksWhenItsIntervalHasPassedAndLateTicksDoNotPileUp) {
  Form form("frmMain", loop_);
  form.Load();
  auto& timer = form.Add<Timer>("Timer1");
  int ticks = 0;
  timer.on_timer = [&] { ++ticks; };
  timer.SetInterval(600);

  // 599ms is one short of the 600ms interval; the tick comes at 600ms.
  clock_.Advance(599ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 0);
  clock_.Advance(1ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 1);
  clock_.Advance(1800ms);  // three intervals late: one tick
  loop_.DoEvents();
  EXPECT_EQ(ticks, 2);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 2);
  clock_.Advance(600ms);  // counted from the last tick
  loop_.DoEvents();
  EXPECT_EQ(ticks, 3);
}

TEST_F(EventLoopTest, SettingIntervalOrEnabledStartsTheCountAgainAndZeroStops) {
  Form form("frmMain", loop_);
  form.Load();
  auto& timer = form.Add<Timer>("TimeTimer");
  int ticks = 0;
  timer.on_timer = [&] { ++ticks; };
  timer.SetInterval(1000);

  clock_.Advance(700ms);
  timer.SetEnabled(false);
  // Toggling Enabled at 700ms restarts the count, so the tick falls at 1700ms rather than 1000ms.
  timer.SetEnabled(true);
  clock_.Advance(700ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 0);
  clock_.Advance(300ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 1);

  // An interval of zero stops the timer.
  timer.SetInterval(0);
  clock_.Advance(5000ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 1);

  timer.SetEnabled(false);
  // Setting an interval while the timer is disabled does not start it.
  timer.SetInterval(100);
  clock_.Advance(5000ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 1);
  // An interval outside the allowed range raises a run-time error.
  EXPECT_THROW(timer.SetInterval(65536), text::RuntimeError);
}

TEST_F(EventLoopTest, ATimerSetUpBeforeItsFormLoadsCountsFromTheLoading) {
  Form form("frmMain", loop_);
  auto& timer = form.Add<Timer>("Timer1");
  int ticks = 0;
  timer.on_timer = [&] { ++ticks; };
  timer.SetInterval(600);
  clock_.Advance(5000ms);
  // The count starts at Load, so the 5000ms before it are ignored.
  form.Load();
  clock_.Advance(599ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 0);
  clock_.Advance(1ms);
  loop_.DoEvents();
  EXPECT_EQ(ticks, 1);
}

TEST_F(EventLoopTest, DueTimersTickInTheOrderTheyFellDueAndOnlyOnLoadedForms) {
  Form form("frmMain", loop_);
  form.Load();
  Form unloaded("frmOther", loop_);
  std::vector<std::string> ticks;
  auto& slow = form.Add<Timer>("Slow");
  auto& fast = form.Add<Timer>("Fast");
  auto& idle = unloaded.Add<Timer>("Idle");
  slow.on_timer = [&] { ticks.push_back("slow"); };
  fast.on_timer = [&] { ticks.push_back("fast"); };
  idle.on_timer = [&] { ticks.push_back("idle"); };
  slow.SetInterval(900);
  fast.SetInterval(300);
  idle.SetInterval(100);
  // At 1000ms, fast (due at 300ms) fires once before slow (due at 900ms). The timer on the form
  // that was never loaded does not tick.
  clock_.Advance(1000ms);
  loop_.DoEvents();
  EXPECT_THAT(ticks, ElementsAre("fast", "slow"));
}

TEST_F(EventLoopTest, APassRunsWhatWasQueuedBeforeItAndLeavesTheRestForTheNext) {
  std::vector<int> ran;
  loop_.Post([&] {
    ran.push_back(1);
    // Posted during the pass, so it runs in the next one.
    loop_.Post([&] { ran.push_back(3); });
  });
  loop_.Post([&] { ran.push_back(2); });
  loop_.DoEvents();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  loop_.DoEvents();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

TEST_F(EventLoopTest, PendingInputCountsKeysAndButtonsButNotMoves) {
  Form form("frmMain", loop_);
  form.Show();
  EXPECT_FALSE(loop_.HasPendingInput());
  // The move is queued but does not count as pending input.
  PostMouse(form, InputMessage::Kind::kMouseMove, 5, 5, 0);
  EXPECT_FALSE(loop_.HasPendingInput());
  PostKey(form, vbKeySpace);
  EXPECT_TRUE(loop_.HasPendingInput());
  loop_.DoEvents();
  EXPECT_FALSE(loop_.HasPendingInput());
  PostMouse(form, InputMessage::Kind::kMouseDown, 5, 5, vbLeftButton);
  EXPECT_TRUE(loop_.HasPendingInput());
}

TEST_F(EventLoopTest, ModalFormClosedFromItsTimerReturnsToTheCaller) {
  Form main("Pellumar", loop_);
  auto& about_button = main.Add<CommandArea>("cmdAboutUs");
  about_button.Move(0, 0, 855, 255);
  main.Show();

  auto about = std::make_shared<Form>("frmMain", loop_);
  auto& close_timer = about->Add<Timer>("CloseTimer");
  close_timer.on_timer = [&] { about->Unload(); };
  close_timer.SetInterval(1000);

  std::vector<std::string> events;
  int main_clicks = 0;
  about_button.on_click = [&] { ++main_clicks; };
  about->on_load = [&] {
    events.push_back("load");
    // A click on the main form while the dialog is up never reaches it.
    PostClick(about_button);
  };
  const auto start = clock_.Now();
  // Nothing is queued and no input source is set, so the nested loop moves the virtual clock to
  // CloseTimer's due time. The timer's handler unloads the dialog, which ends the loop.
  about->Show(vbModal);
  events.push_back("returned");

  EXPECT_THAT(events, ElementsAre("load", "returned"));
  EXPECT_EQ(loop_.ActiveForm(), &main);  // keystrokes go back to the main form
  EXPECT_FALSE(about->IsLoaded());
  EXPECT_EQ(clock_.Now() - start, std::chrono::milliseconds(1000));
  // The modal loop dropped the click meant for main, so this pass finds nothing to run.
  loop_.DoEvents();
  EXPECT_EQ(main_clicks, 0);
}

TEST_F(EventLoopTest, ModalLoopWithNothingToWaitForThrowsInsteadOfHanging) {
  Form dialog("frmFeedback", loop_);
  // With no timer and no input source, WaitForWork answers false and RunUntil throws instead of
  // blocking.
  EXPECT_THROW(dialog.Show(vbModal), std::logic_error);
}

TEST_F(EventLoopTest, ShowingAVisibleFormModallyIsError400) {
  Form form("frmMain", loop_);
  form.Show();
  try {
    // The form is already visible.
    form.Show(vbModal);
    FAIL() << "no error";
  } catch (const text::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 400);
  }
}

TEST_F(EventLoopTest, FormUnloadedAndReleasedInsideItsOwnHandlerStaysValidUntilItReturns) {
  auto form = std::make_shared<Form>("frmMain", loop_);
  auto& button = form->Add<CommandArea>("chOKBrowser");
  button.Move(0, 0, 300, 300);
  int unloads = 0;
  form->on_unload = [&](int&) { ++unloads; };
  std::weak_ptr<Form> watch = form;
  button.on_click = [&] {
    form->Unload();
    form.reset();              // the last owner lets go while the handler runs
    button.SetVisible(false);  // the control is still there to use
  };
  form->Show();
  PostClick(button);
  loop_.DoEvents();
  EXPECT_EQ(unloads, 1);
  // The handler released the last owner, so the form is freed once the handler returns.
  EXPECT_TRUE(watch.expired());
}

TEST_F(EventLoopTest, TimerMayDestroyItsOwnFormFromItsHandler) {
  auto form = std::make_unique<Form>("frmMain", loop_);
  form->Load();
  auto& timer = form->Add<Timer>("Timer1");
  timer.SetInterval(100);
  timer.on_timer = [&] { form.reset(); };
  clock_.Advance(100ms);
  // The timer's handler destroys the form that owns the timer during RunDueTimers.
  loop_.DoEvents();
  EXPECT_EQ(form, nullptr);
}

TEST_F(EventLoopTest, AnErrorOfAHandlerRunFromTheLoopEndsInTheFormsErrorHandling) {
  RecordingMessageBoxSink boxes;
  auto form = std::make_shared<Form>("frmMain", loop_);
  auto& button = form->Add<CommandArea>("cmdFail");
  button.Move(0, 0, 300, 300);
  auto& timer = form->Add<Timer>("Timer1");
  auto& browser = form->Add<WebBrowser>("WebBrowser1");
  button.on_click = [] { throw text::RuntimeError(text::kOverflow); };
  timer.on_timer = [] { throw text::RuntimeError(text::kSubscriptOutOfRange); };
  browser.on_status_text_change = [](const std::string&) { throw std::runtime_error("browser"); };
  form->Show();
  timer.SetInterval(100);
  // Far enough apart that two clicks make no double click.
  auto fail_each = [&] {
    browser.PlayStatusText("Done");
    PostClick(button);
    clock_.Advance(1s);
    loop_.DoEvents();
  };

  // Without an error handler of the form's own: a message box each.
  EXPECT_NO_THROW(fail_each());
  // One prompt for each failure, in the order the three failures occur.
  EXPECT_THAT(boxes.Prompts(), ElementsAre("browser", "Overflow", "Subscript out of range"));

  std::vector<std::string> handled;
  form->SetEventErrorHandler([&](const std::exception& error) { handled.push_back(error.what()); });
  boxes.Clear();
  EXPECT_NO_THROW(fail_each());
  EXPECT_THAT(handled, ElementsAre("browser", "Overflow", "Subscript out of range"));
  EXPECT_TRUE(boxes.Prompts().empty());

  // An error handler that fails is shown in its turn.
  form->SetEventErrorHandler([](const std::exception&) { throw std::runtime_error("handling"); });
  EXPECT_NO_THROW(fail_each());
  // The failing error handler is itself shown once for each of the three failures.
  EXPECT_THAT(boxes.Prompts(), ElementsAre("handling", "handling", "handling"));

  // A handler that destroys its form before failing: the error is shown all the same.
  boxes.Clear();
  timer.on_timer = [&] {
    form.reset();
    throw text::RuntimeError(text::kTypeMismatch);
  };
  // 100ms makes the timer due again.
  clock_.Advance(100ms);
  EXPECT_NO_THROW(loop_.DoEvents());
  EXPECT_EQ(form, nullptr);
  EXPECT_THAT(boxes.Prompts(), ElementsAre("Type mismatch"));
}

TEST_F(EventLoopTest, UnloadCanBeCancelled) {
  Form form("frmMain", loop_);
  form.on_unload = [](int& cancel) { cancel = 1; };
  form.Show();
  // Unload answers false when on_unload sets cancel, and the form stays loaded and visible.
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_TRUE(form.Visible());
}

TEST_F(EventLoopTest, AFormIsDeactivatedWhenAnotherIsActivated) {
  Form first("frmFirst", loop_);
  Form second("frmSecond", loop_);
  std::vector<std::string> log;
  first.on_deactivate = [&] { log.push_back("first"); };
  second.on_deactivate = [&] { log.push_back("second"); };
  first.Show();
  second.Show();
  // Showing second already deactivated first. Activating second again logs nothing because it is
  // already at the back.
  loop_.Activate(second);
  loop_.Activate(first);
  EXPECT_THAT(log, ElementsAre("first", "second"));
  EXPECT_EQ(loop_.Forms().back(), &first);
}

TEST_F(EventLoopTest, InputForADestroyedFormIsDropped) {
  auto form = std::make_unique<Form>("frmMain", loop_);
  form->Show();
  PostKey(*form, vbKeySpace);
  form.reset();
  // Destroying the form removed its queued key, so nothing is pending and the pass dispatches
  // nothing.
  EXPECT_FALSE(loop_.HasPendingInput());
  loop_.DoEvents();
}

TEST_F(EventLoopTest, SendKeysTabMovesTheFocusAtTheNextPass) {
  Form form("frmMain", loop_);
  auto& first = form.Add<TextBox>("txtFirst");
  auto& second = form.Add<TextBox>("txtSecond");
  first.Move(0, 0, 1000, 300);
  second.Move(0, 400, 1000, 300);
  form.Show();
  ASSERT_TRUE(first.HasFocus());

  loop_.SendKeys("{Tab}");
  EXPECT_TRUE(first.HasFocus());  // not handled yet
  loop_.DoEvents();
  EXPECT_TRUE(second.HasFocus());
  // + adds Shift, and the key name also matches in upper case.
  loop_.SendKeys("+{TAB}");
  loop_.DoEvents();
  EXPECT_TRUE(first.HasFocus());
  // Left moves the caret between a and b before c is typed.
  loop_.SendKeys("ab{Left}c");
  loop_.DoEvents();
  EXPECT_EQ(first.Text(), "acb");
  EXPECT_THROW(loop_.SendKeys("{Nowhere}"), text::RuntimeError);
}

TEST_F(EventLoopTest, AnIdleModalLoopAsksTheInputSourceInsteadOfMovingTheClock) {
  Form form("frmMain", loop_);
  form.Load();
  auto& timer = form.Add<Timer>("TimeTimer");
  timer.SetInterval(1000);
  int ticks = 0;
  timer.on_timer = [&] { ++ticks; };
  Form dialog("frmAbout", loop_);
  auto& box = dialog.Add<TextBox>("txtNote");
  box.Move(0, 0, 1000, 300);
  testing_support::ScriptedInput input(loop_,
                                       {[&] { PostText(dialog, "hi"); }, [&] { dialog.Unload(); }});
  // Each time the modal loop goes idle, the source runs the next scripted step. timer_due shows
  // that both calls received a due time from the running TimeTimer.
  dialog.Show(vbModal);
  EXPECT_EQ(box.Text(), "hi");
  EXPECT_EQ(ticks, 0);  // the clock stood still
  // The clock never moved, because the source was asked instead.
  EXPECT_EQ(clock_.Now(), time::Clock::TimePoint{});
  EXPECT_THAT(input.timer_due, ElementsAre(true, true));

  // A spent source leaves a modal loop nothing to wait for.
  Form again("frmAbout", loop_);
  // The script is spent, so Supply answers false and the modal loop throws.
  EXPECT_THROW(again.Show(vbModal), std::logic_error);
}

TEST_F(EventLoopTest, ScreenMousePointerIsOneValue) {
  EXPECT_EQ(loop_.ScreenMousePointer(), vbDefault);
  loop_.SetScreenMousePointer(vbHourglass);
  // Current() is loop_, so the value set on loop_ reads back through it.
  EXPECT_EQ(EventLoop::Current().ScreenMousePointer(), vbHourglass);
}

TEST(EventLoopRealClockTest, AModalLoopWaitsForWorkPostedFromAnotherThread) {
  time::SystemClock clock;
  EventLoop loop(clock);
  Form dialog("frmFeedback", loop);
  // The post may land before or after the dialog starts waiting; the wait's predicate handles both
  // cases.
  std::thread poster([&] { loop.Post([&] { dialog.Unload(); }); });
  dialog.Show(vbModal);
  poster.join();
  EXPECT_FALSE(dialog.IsLoaded());
}

}  // namespace
}  // namespace platform::ui
