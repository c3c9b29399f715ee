/*
 * Checks how a form turns input posted to its event loop into control events and focus moves:
 * clicks and double clicks, a pressed control keeping the mouse, hit tests through window regions,
 * keys, Tab order, access keys, forms sited in another form, the default button shown and the
 * mouse pointer. EventLog sets every handler of a watched control to append a line of text, and
 * Take hands the lines over and empties the log. The fixture builds a virtual clock, a loop on it
 * and a form on the loop, in that order, with its scale in pixels; Post only queues mouse input,
 * and nothing is dispatched or logged until Run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using Kind = InputMessage::Kind;
using namespace std::chrono_literals;

// Records every event of a control as text.
class EventLog {
 public:
  // Replaces every event handler of the control, so a handler set before is lost; the name is
  // copied into each lambda so entries stay named after the control.
  void Watch(Control& c) {
    const std::string name = c.Name();
    c.on_click = [this, name] { Add(name + ".Click"); };
    c.on_dbl_click = [this, name] { Add(name + ".DblClick"); };
    c.on_mouse_down = Mouse(name + ".MouseDown");
    c.on_mouse_up = Mouse(name + ".MouseUp");
    c.on_mouse_move = Mouse(name + ".MouseMove");
    c.on_key_down = Key(name + ".KeyDown");
    c.on_key_up = Key(name + ".KeyUp");
    // Logs only the key code, so Space shows as "KeyPress 32".
    c.on_key_press = [this, name](std::int16_t& k) {
      Add(name + ".KeyPress " + std::to_string(k));
    };
    c.on_got_focus = [this, name] { Add(name + ".GotFocus"); };
    c.on_lost_focus = [this, name] { Add(name + ".LostFocus"); };
  }
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  // Hands over the entries and leaves the log empty, so each check sees only what happened since
  // the last Take.
  std::vector<std::string> Take() { return std::exchange(entries_, {}); }

 private:
  // Logs button, shift and the position cut to whole numbers, for example "MouseDown 1,0,10,5" for
  // button 1, shift 0, at 10,5 in the control.
  MouseHandler Mouse(std::string what) {
    return [this, what](std::int16_t& b, std::int16_t& s, float& x, float& y) {
      Add(what + " " + std::to_string(b) + "," + std::to_string(s) + "," +
          std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
  }
  // Logs key code and shift state, as in "KeyDown 37,0".
  KeyHandler Key(std::string what) {
    return [this, what](std::int16_t& k, std::int16_t& s) {
      Add(what + " " + std::to_string(k) + "," + std::to_string(s));
    };
  }
  std::vector<std::string> entries_;
};

class FormInputTest : public ::testing::Test {
 protected:
  // Pixels, so every Move and every logged position below is in pixels.
  FormInputTest() : form_("frmTest", loop_) { form_.SetScaleMode(vbPixels); }

  // Positions are in the form's pixels; the left button is the default.
  void Post(Kind kind, int x, int y, std::int16_t button = vbLeftButton) {
    PostMouse(form_, kind, x, y, button);
  }
  // Nothing posted is handled until Run, so the log stays as it was until then.
  void Run() { loop_.DoEvents(); }

  // Built in this order: the loop takes the clock and the form takes the loop.
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_;
  EventLog log_;
};

// The area at 10,10 turns the form's 20,15 into 10,5 in the control.
TEST_F(FormInputTest, ClickAndDoubleClickComeInTheOriginalsOrder) {
  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.Move(10, 10, 57, 17);
  form_.Show();
  log_.Watch(area);
  // Drops whatever Show logged, so the checks start from an empty log.
  log_.Take();

  Post(Kind::kMouseDown, 20, 15);
  Post(Kind::kMouseUp, 20, 15);
  Run();
  EXPECT_THAT(log_.Take(), ElementsAre("cmdVerify.MouseDown 1,0,10,5", "cmdVerify.MouseUp 1,0,10,5",
                                       "cmdVerify.Click"));

  // Ten seconds on, the next press cannot pair with the last one.
  clock_.Advance(10s);  // far apart: two single clicks
  // The presses land at 28,8 in the 57 by 17 area; the second is logged as DblClick in place of a
  // MouseDown, followed by its MouseUp.
  PostDoubleClick(area);
  Run();
  EXPECT_THAT(log_.Take(),
              ElementsAre("cmdVerify.MouseDown 1,0,28,8", "cmdVerify.MouseUp 1,0,28,8",
                          "cmdVerify.Click", "cmdVerify.DblClick", "cmdVerify.MouseUp 1,0,28,8"));

  // A third press right after is a plain press again.
  PostClick(area);
  // A third press straight after is a plain press: the second press of a pair does not start a new
  // pair.
  Run();
  EXPECT_THAT(log_.Take(), ElementsAre("cmdVerify.MouseDown 1,0,28,8", "cmdVerify.MouseUp 1,0,28,8",
                                       "cmdVerify.Click"));
}

// The cases mark the limits: 500 ms and 2 pixels apart still make a double click, while 501 ms, or
// 3 pixels at no delay, do not.
TEST_F(FormInputTest, PressesTooFarApartInTimeOrPlaceAreNoDoubleClick) {
  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.Move(0, 0, 57, 17);
  form_.Show();
  log_.Watch(area);
  struct Case {
    std::chrono::milliseconds gap;
    int dx;
    bool double_click;
  };
  for (const Case c : {Case{500ms, 2, true}, Case{501ms, 0, false}, Case{0ms, 3, false}}) {
    // Each case starts ten seconds after the last, so its first press pairs with nothing.
    clock_.Advance(10s);
    Post(Kind::kMouseDown, 10, 5);
    Post(Kind::kMouseUp, 10, 5);
    Run();
    clock_.Advance(c.gap);
    Post(Kind::kMouseDown, 10 + c.dx, 5);
    Post(Kind::kMouseUp, 10 + c.dx, 5);
    Run();
    const std::vector<std::string> events = log_.Take();
    // Counts DblClick entries only; the message names the gap and the distance.
    EXPECT_EQ(std::count(events.begin(), events.end(), "cmdVerify.DblClick"),
              c.double_click ? 1 : 0)
        << c.gap.count() << " ms, " << c.dx << " px";
  }
}

// Every press here is at one time and place, yet only the press whose device count is 2 gives
// DblClick: the count posted with the press decides.
TEST_F(FormInputTest, PressCountsFromTheDeviceOverruleTimeAndPlace) {
  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.Move(10, 10, 57, 17);
  form_.Show();
  log_.Watch(area);
  // Two single presses at one time and place, then a reported double click.
  for (const std::int16_t clicks : {1, 1, 1, 2}) {
    loop_.PostInput(
        form_,
        {.kind = Kind::kMouseDown, .x = 20, .y = 20, .button = vbLeftButton, .clicks = clicks});
    // The release carries no count of its own.
    Post(Kind::kMouseUp, 20, 20);
  }
  Run();
  EXPECT_THAT(
      log_.Take(),
      ElementsAre("cmdVerify.MouseDown 1,0,10,10", "cmdVerify.MouseUp 1,0,10,10", "cmdVerify.Click",
                  "cmdVerify.MouseDown 1,0,10,10", "cmdVerify.MouseUp 1,0,10,10", "cmdVerify.Click",
                  "cmdVerify.MouseDown 1,0,10,10", "cmdVerify.MouseUp 1,0,10,10", "cmdVerify.Click",
                  "cmdVerify.DblClick", "cmdVerify.MouseUp 1,0,10,10"));
}

TEST_F(FormInputTest, TheControlPressedKeepsTheMouseUntilRelease) {
  auto& pressed = form_.Add<CommandArea>("cmdVerify");
  auto& other = form_.Add<CommandArea>("cmdUpdate");
  // Pressed at 0,0 and the other at 100,0, both 50 by 20.
  pressed.Move(0, 0, 50, 20);
  other.Move(100, 0, 50, 20);
  form_.Show();
  log_.Watch(pressed);
  log_.Watch(other);
  log_.Take();

  // As pressed is at 0,0, form positions and its own are the same, so the move to 110,10 is logged
  // by it as 110,10 although that point is over the other.
  Post(Kind::kMouseDown, 10, 10);
  Post(Kind::kMouseMove, 110, 10);
  Post(Kind::kMouseUp, 110, 10);
  Run();
  // Released away from the control: no click, and the other control hears nothing.
  EXPECT_THAT(log_.Take(),
              ElementsAre("cmdVerify.MouseDown 1,0,10,10", "cmdVerify.MouseMove 1,0,110,10",
                          "cmdVerify.MouseUp 1,0,110,10"));

  // Out and back in again before the release: a click.
  Post(Kind::kMouseDown, 10, 10);
  Post(Kind::kMouseMove, 110, 10);
  Post(Kind::kMouseMove, 12, 10);
  Post(Kind::kMouseUp, 12, 10);
  clock_.Advance(10s);
  Run();
  const auto events = log_.Take();
  // Only the last entry is checked.
  EXPECT_EQ(events.back(), "cmdVerify.Click");
}

// The area takes right-button presses with button 2 and a Click; the check box takes the focus
// from the area but stays unticked.
TEST_F(FormInputTest, RightButtonClicksReachTheOwnerDrawnAreaButTickNoCheckBox) {
  auto& area = form_.Add<CommandArea>("cmdHelp");
  auto& check = form_.Add<CheckBox>("chkBatch");
  area.Move(0, 0, 50, 20);
  check.Move(0, 40, 80, 20);
  form_.Show();
  log_.Watch(area);
  log_.Take();
  // Lands at 25,10, the middle of the 50 by 20 area.
  PostClick(area, vbRightButton);
  PostClick(check, vbRightButton);
  Run();
  // The check box takes the focus on its press, whatever the button.
  EXPECT_THAT(log_.Take(), ElementsAre("cmdHelp.MouseDown 2,0,25,10", "cmdHelp.MouseUp 2,0,25,10",
                                       "cmdHelp.Click", "cmdHelp.LostFocus"));
  EXPECT_EQ(check.Value(), vbUnchecked);
  // A left click then ticks it.
  PostClick(check);
  Run();
  EXPECT_EQ(check.Value(), vbChecked);
}

// Three blocked clicks follow: the area disabled, its frame disabled, its frame hidden; none
// reaches it.
TEST_F(FormInputTest, DisabledOrHiddenControlsTakeNoInput) {
  auto& frame = form_.Add<Frame>("FrToolPanel");
  frame.Move(0, 0, 200, 100);
  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.SetContainer(&frame);
  area.Move(10, 20, 50, 20);
  form_.Show();
  log_.Watch(area);
  area.SetEnabled(false);  // it keeps the focus
  EXPECT_THAT(log_.Take(), ElementsAre());
  PostClick(area);
  Run();
  area.SetEnabled(true);
  frame.SetEnabled(false);  // a disabled container disables what it holds
  PostClick(area);
  Run();
  frame.SetEnabled(true);
  // Hiding the frame hides the area too, and the focus leaves it.
  frame.SetVisible(false);
  PostClick(area);
  Run();
  // The only entry comes from hiding the frame; the three blocked clicks logged nothing.
  EXPECT_THAT(log_.Take(), ElementsAre("cmdVerify.LostFocus"));
  frame.SetVisible(true);
  PostClick(area);
  Run();
  // With the frame shown again, the click first hands the area the focus, then the press, release
  // and Click follow.
  EXPECT_THAT(log_.Take(), ElementsAre("cmdVerify.GotFocus", "cmdVerify.MouseDown 1,0,25,10",
                                       "cmdVerify.MouseUp 1,0,25,10", "cmdVerify.Click"));
}

TEST_F(FormInputTest, WindowRegionsDecideWhoTakesTheMouse) {
  auto& area = form_.Add<CommandArea>("cmdLookup0");
  area.Move(10, 10, 57, 17);
  // Cut the top-left corner pixel out of the control, as a region difference.
  area.SetWindowRegion(
      draw::Region::Rectangle(0, 0, 57, 17).Difference(draw::Region::Rectangle(0, 0, 1, 1)));
  int form_clicks = 0;
  form_.on_click = [&] { ++form_clicks; };
  // Given in twips: 200 by 100 pixels.
  form_.Move(0, 0, 200 * kTwipsPerPixel, 100 * kTwipsPerPixel);
  // The rounded outline leaves the corner point 0,0 outside the form.
  form_.SetWindowRegion(draw::Region::RoundRectangle(0, 0, 200, 100, 24, 24));
  form_.Show();
  log_.Watch(area);

  Post(Kind::kMouseDown, 10, 10);  // the cut corner: the form beneath takes it
  Post(Kind::kMouseUp, 10, 10);
  Run();
  EXPECT_THAT(log_.Take(), ElementsAre());
  EXPECT_EQ(form_clicks, 1);

  Post(Kind::kMouseDown, 0, 0);  // outside the form's rounded outline: nobody
  Post(Kind::kMouseUp, 0, 0);
  Run();
  EXPECT_EQ(form_clicks, 1);

  // One pixel right of the cut is the area's 1,0.
  Post(Kind::kMouseDown, 11, 10);
  Post(Kind::kMouseUp, 11, 10);
  Run();
  EXPECT_THAT(log_.Take(), ElementsAre("cmdLookup0.MouseDown 1,0,1,0", "cmdLookup0.MouseUp 1,0,1,0",
                                       "cmdLookup0.Click"));
  // ControlAt agrees with the clicks: nullptr both for the cut pixel, where the form is beneath,
  // and for the point outside the outline.
  EXPECT_EQ(form_.ControlAt(10, 10), nullptr);
  EXPECT_EQ(form_.ControlAt(0, 0), nullptr);
  EXPECT_EQ(form_.ControlAt(11, 10), &area);
}

// The area is the only control, so it has the focus; Space gives KeyDown, KeyPress 32 and KeyUp,
// while the Left arrow, code 37, gives no KeyPress.
TEST_F(FormInputTest, KeysGoToTheFocusedControlDownPressUp) {
  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.Move(0, 0, 50, 20);
  form_.Show();
  log_.Watch(area);
  PostKey(form_, vbKeySpace);
  PostKey(form_, vbKeyLeft);
  Run();
  EXPECT_THAT(log_.Take(),
              ElementsAre("cmdVerify.KeyDown 32,0", "cmdVerify.KeyPress 32", "cmdVerify.KeyUp 32,0",
                          "cmdVerify.KeyDown 37,0", "cmdVerify.KeyUp 37,0"));
}

// The controls stand 25 pixels apart; Tab must pass the label, the hidden, disabled and no-stop
// boxes and the box on the page not shown, and stop once on the option group.
TEST_F(FormInputTest, TabFollowsTabIndexAndSkipsWhatCannotTakeTheFocus) {
  auto& a = form_.Add<TextBox>("A");
  auto& label = form_.Add<Label>("L");
  auto& b = form_.Add<TextBox>("B");
  auto& hidden = form_.Add<TextBox>("Hidden");
  auto& disabled = form_.Add<TextBox>("Disabled");
  auto& no_stop = form_.Add<TextBox>("NoStop");
  auto& tabs = form_.Add<TabControl>("SSTab3", -1, 2);
  auto& on_page1 = form_.Add<TextBox>("OnPage1");
  auto& c = form_.Add<TextBox>("C");
  auto& opt0 = form_.Add<OptionButton>("OpAddress", 0);
  auto& opt1 = form_.Add<OptionButton>("OpAddress", 1);
  int y = 0;
  for (Control* control : std::vector<Control*>{&a, &label, &b, &hidden, &disabled, &no_stop, &tabs,
                                                &c, &opt0, &opt1}) {
    control->Move(0, y, 100, 20);
    y += 25;
  }
  // Taller than the 20 given in the loop, so the page can hold a box at 40.
  tabs.SetHeight(80);
  on_page1.SetContainer(&tabs, 1);
  on_page1.Move(5, 40, 50, 20);
  hidden.SetVisible(false);
  disabled.SetEnabled(false);
  no_stop.SetTabStop(false);
  opt1.SetValue(true);
  c.SetTabIndex(0);  // C first, the others move one place on
  // A was added first, so SetTabIndex(0) on C pushed it to 1.
  EXPECT_EQ(a.TabIndex(), 1);
  form_.Show();
  // Show gives the focus to the first stop, C.
  ASSERT_TRUE(c.HasFocus());

  std::vector<std::string> order;
  // Six Tabs from C: A, B, the tab control, one stop for the option group, C, and A again once the
  // order goes round.
  for (int i = 0; i < 6; ++i) {
    PostKey(form_, vbKeyTab);
    Run();
    order.push_back(form_.ActiveControl()->Name());
  }
  EXPECT_THAT(order, ElementsAre("A", "B", "SSTab3", "OpAddress", "C", "A"));
  EXPECT_EQ(form_.ActiveControl(), &a);
  // Shift+Tab from A goes back to C.
  PostKey(form_, vbKeyTab, vbShiftMask);
  Run();
  EXPECT_TRUE(c.HasFocus());
  // Passing through the group left option 1 chosen.
  EXPECT_EQ(form_.Get<OptionButton>("OpAddress", 1).Value(), true);

  tabs.SetTab(1);  // the page's control becomes a stop
  // With page 1 shown, the next stop forward after the tabs is the box on it.
  EXPECT_EQ(form_.NextInTabOrder(&tabs, true), &on_page1);
}

// A has the focus after Show, so moving it to B logs A's LostFocus before B's GotFocus.
TEST_F(FormInputTest, FocusMovesWithLostFocusFirstAndStaysWithAControlThatIsDisabled) {
  auto& a = form_.Add<TextBox>("A");
  auto& b = form_.Add<TextBox>("B");
  auto& c = form_.Add<TextBox>("C");
  a.Move(0, 0, 50, 20);
  b.Move(0, 30, 50, 20);
  c.Move(0, 60, 50, 20);
  form_.Show();
  log_.Watch(a);
  log_.Watch(b);
  log_.Watch(c);
  b.SetFocus();
  EXPECT_THAT(log_.Take(), ElementsAre("A.LostFocus", "B.GotFocus"));
  // Disabled, it keeps the focus without showing it, and takes no key until it is enabled.
  b.SetEnabled(false);
  PostText(form_, "x");
  Run();
  EXPECT_THAT(log_.Take(), ElementsAre());
  EXPECT_TRUE(b.HasFocus());
  // It has the focus but not the keyboard, and the typed x went nowhere.
  EXPECT_FALSE(b.HasKeyboard());
  EXPECT_EQ(b.Text(), "");
  // SetFocus on a disabled control throws a RuntimeError numbered kInvalidCall and leaves the
  // focus with B.
  try {
    a.SetEnabled(false);
    a.SetFocus();
    FAIL() << "a disabled control took the focus";
  } catch (const text::RuntimeError& e) {
    EXPECT_EQ(e.Number(), text::kInvalidCall);
  }
  a.SetEnabled(true);
  b.SetEnabled(true);
  // Enabled again, B takes the keyboard back without a new GotFocus.
  EXPECT_TRUE(b.HasKeyboard());
  PostText(form_, "y");
  Run();
  EXPECT_EQ(b.Text(), "y");
  // Typing y gives key code 89 for the key and 121 for the character.
  EXPECT_THAT(log_.Take(), ElementsAre("B.KeyDown 89,0", "B.KeyPress 121", "B.KeyUp 89,0"));
  // Tab goes on from its place.
  b.SetEnabled(false);
  PostKey(form_, vbKeyTab);
  Run();
  // The Tab's key-down is not logged, but its key-up reaches C, which has the focus by then.
  EXPECT_THAT(log_.Take(), ElementsAre("B.LostFocus", "C.GotFocus", "C.KeyUp 9,0"));
}

// The order is A, the frame, B inside it, and C; each hiding passes the focus to the next that can
// take it.
TEST_F(FormInputTest, AControlHiddenWithTheFocusHandsItToTheNextInTheTabOrder) {
  auto& a = form_.Add<TextBox>("A");
  auto& frame = form_.Add<Frame>("FrBrowser");
  auto& b = form_.Add<TextBox>("B");
  auto& c = form_.Add<TextBox>("C");
  a.Move(0, 0, 50, 20);
  frame.Move(0, 30, 100, 100);
  b.SetContainer(&frame);
  b.Move(5, 20, 50, 20);
  c.Move(0, 150, 50, 20);
  form_.Show();
  log_.Watch(a);
  log_.Watch(b);
  log_.Watch(c);
  b.SetFocus();
  log_.Take();
  frame.SetVisible(false);
  // Hiding the frame hides B with it.
  EXPECT_THAT(log_.Take(), ElementsAre("B.LostFocus", "C.GotFocus"));
  c.SetVisible(false);  // the order goes round
  EXPECT_THAT(log_.Take(), ElementsAre("C.LostFocus", "A.GotFocus"));
  a.SetVisible(false);  // nothing left to take it
  EXPECT_THAT(log_.Take(), ElementsAre("A.LostFocus"));
  // With every box hidden, the form has no active control.
  EXPECT_EQ(form_.ActiveControl(), nullptr);
}

// An ampersand in a caption marks the access key, and a doubled one is a plain ampersand.
TEST_F(FormInputTest, AccessKeysActOnTheirControl) {
  auto& label = form_.Add<Label>("lblRecords");
  label.SetCaption("&Number of records:");
  auto& box = form_.Add<TextBox>("txtRecordsNumber");
  auto& check = form_.Add<CheckBox>("chkBatch");
  check.SetCaption("&Batch");
  auto& option = form_.Add<OptionButton>("OpAddress", 1);
  option.SetCaption("&Personal");
  auto& area = form_.Add<CommandArea>("btnOnlineHelp");
  // The area takes its key from SetAccessKeys rather than from a caption.
  area.SetAccessKeys("h");
  auto& escaped = form_.Add<CheckBox>("chkEscaped");
  escaped.SetCaption("A&&B");
  int y = 0;
  for (Control* c : std::vector<Control*>{&label, &box, &check, &option, &area, &escaped}) {
    c->Move(0, y, 100, 20);
    y += 25;
  }
  char pressed = 0;
  // Records the key handed to the area, in lower case though H was pressed.
  area.on_access_key_press = [&](char key) { pressed = key; };
  form_.Show();

  // Each Alt+letter acts on its control: B ticks the check box, P chooses the option, H calls the
  // area's handler, and N reaches the label, which passes the focus to the box after it.
  PostKey(form_, 'B', vbAltMask);
  PostKey(form_, 'P', vbAltMask);
  PostKey(form_, 'H', vbAltMask);
  PostKey(form_, 'N', vbAltMask);
  Run();
  EXPECT_EQ(check.Value(), vbChecked);
  EXPECT_TRUE(option.Value());
  EXPECT_EQ(pressed, 'h');
  EXPECT_TRUE(box.HasFocus());  // the label hands the focus on
  EXPECT_EQ(box.Text(), "");    // no letter was typed
  // "A&&B" has no access key.
  EXPECT_EQ(escaped.AccessKey(), 0);
}

// The guest form is sited on a host label; access keys the guest lacks go on to the host's form.
TEST_F(FormInputTest, AccessKeysAnEmbeddedFormDoesNotUseReachTheFormOfItsSite) {
  // The host's window: a lookup label and box, a button, and the site of a control's own form.
  auto& lookup_label = form_.Add<Label>("lblLookup");
  lookup_label.SetCaption("Loo&kup:");
  auto& lookup = form_.Add<TextBox>("txtLookup");
  auto& all = form_.Add<CheckBox>("chkAll");
  all.SetCaption("&All Contacts");
  auto& site = form_.Add<Label>("lblPage");
  int y = 0;
  for (Control* c : std::vector<Control*>{&lookup_label, &lookup, &all, &site}) {
    c->Move(0, y, 100, 20);
    y += 25;
  }
  // A second form on the same loop, placed in the host through its site.
  Form guest("Pellumar", loop_);
  guest.SetSite(&site);
  auto& batch = guest.Add<CheckBox>("chkBatch");
  batch.SetCaption("&Batch");
  auto& records = guest.Add<TextBox>("txtRecordsNumber");
  batch.Move(0, 0, 100, 20);
  records.Move(0, 25, 100, 20);
  form_.Show();
  guest.Show();
  records.SetFocus();
  // Focusing a guest control makes the guest the active form.
  ASSERT_EQ(loop_.ActiveForm(), &guest);

  PostKey(guest, 'B', vbAltMask);  // the guest's own
  Run();
  EXPECT_EQ(batch.Value(), vbChecked);
  EXPECT_EQ(loop_.ActiveForm(), &guest);
  PostKey(guest, 'A', vbAltMask);  // the host's
  Run();
  EXPECT_EQ(all.Value(), vbChecked);
  EXPECT_EQ(loop_.ActiveForm(), &form_) << "the focus moved to the host's window";
  EXPECT_TRUE(all.HasFocus());
  records.SetFocus();
  // K belongs to the host's lookup label, which hands the focus to the box added after it.
  PostKey(guest, 'K', vbAltMask);
  Run();
  EXPECT_TRUE(lookup.HasFocus()) << "the label hands the focus on";
}

// The guest's stops take the site's place in the host's order: Tab runs from txtFirst through the
// guest's two stops to chkLast and round to txtFirst, and Shift+Tab runs back.
TEST_F(FormInputTest, TabGoesIntoAnEmbeddedFormsTabOrderAndBackOut) {
  // The host's window: a box, the site of a control's own form, a button, and a label.
  auto& first = form_.Add<TextBox>("txtFirst");
  auto& site = form_.Add<Label>("lblPage");
  auto& last = form_.Add<CheckBox>("chkLast");
  form_.Add<Label>("lblNote");
  int y = 0;
  for (Control* c : std::vector<Control*>{&first, &site, &last}) {
    c->Move(0, y, 100, 20);
    y += 25;
  }
  Form guest("Pellumar", loop_);
  guest.SetSite(&site);
  auto& records = guest.Add<TextBox>("txtRecordsNumber");
  auto& hidden = guest.Add<TextBox>("txtHidden");
  auto& batch = guest.Add<CheckBox>("chkBatch");
  records.Move(0, 0, 100, 20);
  hidden.SetVisible(false);
  batch.Move(0, 25, 100, 20);
  batch.SetTabIndex(0);  // the guest's order: chkBatch, txtRecordsNumber
  form_.Show();
  guest.Show();
  first.SetFocus();
  // Makes the host the active form, so the first Tab starts from txtFirst.
  loop_.Activate(form_);
  // Names the active form and its active control, or "none".
  const auto focus = [&] {
    Form* active = loop_.ActiveForm();
    return active == nullptr || active->ActiveControl() == nullptr
               ? std::string("none")
               : active->Name() + "." + active->ActiveControl()->Name();
  };

  std::vector<std::string> forward;
  for (int i = 0; i < 4; ++i) {
    // Each Tab goes to whichever form is active at the time, as typed keys would.
    PostKey(*loop_.ActiveForm(), vbKeyTab);
    Run();
    forward.push_back(focus());
  }
  EXPECT_THAT(forward, ElementsAre("Pellumar.chkBatch", "Pellumar.txtRecordsNumber",
                                   "frmTest.chkLast", "frmTest.txtFirst"));

  std::vector<std::string> back;
  for (int i = 0; i < 4; ++i) {
    PostKey(*loop_.ActiveForm(), vbKeyTab, vbShiftMask);
    Run();
    back.push_back(focus());
  }
  EXPECT_THAT(back, ElementsAre("frmTest.chkLast", "Pellumar.txtRecordsNumber", "Pellumar.chkBatch",
                                "frmTest.txtFirst"));

  site.SetVisible(false);  // its page is not shown: Tab passes the site by
  PostKey(form_, vbKeyTab);
  Run();
  // From txtFirst, Tab passes the hidden site straight to chkLast.
  EXPECT_EQ(focus(), "frmTest.chkLast");
}

// The host's button shows as default while the host has the focus, and not while a guest control
// has it.
TEST_F(FormInputTest, AButtonShowsAsTheDefaultOnlyWhileTheFocusIsInItsOwnForm) {
  // The host's window: a button that had the focus, and the site of a control's own form.
  auto& first = form_.Add<CommandButton>("cmdFirst");
  auto& site = form_.Add<Label>("lblPage");
  first.Move(0, 0, 30, 20);
  site.Move(0, 30, 200, 100);
  Form guest("Pellumar", loop_);
  guest.SetSite(&site);
  auto& records = guest.Add<TextBox>("txtRecordsNumber");
  records.Move(0, 0, 100, 20);
  form_.Show();
  guest.Show();
  // Clicking the button gives it the focus.
  PostClick(first);
  Run();
  EXPECT_EQ(form_.DisplayedDefault(), &first);

  PostClick(records);
  Run();
  EXPECT_EQ(form_.DisplayedDefault(), nullptr) << "the focus is in the control's form";
  PostKey(guest, vbKeyTab, vbShiftMask);  // back out to the button
  Run();
  EXPECT_EQ(form_.DisplayedDefault(), &first);
}

// A box's own pointer wins, then the one its part uses, such as the I-beam over a box's text, and
// otherwise the form's crosshair, as over the border, the scroll bar, a disabled box or the label.
TEST_F(FormInputTest, ThePointerIsTheControlsThenItsOwnThenTheForms) {
  // 300 by 200 pixels, so 250,180 is on the form itself.
  form_.Move(0, 0, 300 * kTwipsPerPixel, 200 * kTwipsPerPixel);
  form_.SetMousePointer(vbCrosshair);
  auto& text = form_.Add<TextBox>("txtText");
  text.Move(10, 10, 100, 20);
  auto& memo = form_.Add<TextBox>("txtMemo");
  memo.Move(10, 40, 100, 50);
  memo.SetMultiLine(true);
  memo.SetScrollBars(vbVertical);
  auto& disabled = form_.Add<TextBox>("txtDisabled");
  disabled.Move(10, 100, 100, 20);
  disabled.SetEnabled(false);
  auto& sizing = form_.Add<TextBox>("txtSizing");
  sizing.Move(10, 130, 100, 20);
  sizing.SetMousePointer(vbSizeNS);
  form_.Add<Label>("lblLabel").Move(150, 10, 100, 20);
  form_.Show();
  const struct {
    const char* where;
    int x, y;
    int pointer;
  } cases[] = {
      {"a text box's text", 50, 20, vbIbeam},
      {"a text box's border", 10, 10, vbCrosshair},
      {"a multi-line box's text", 50, 60, vbIbeam},
      {"a multi-line box's scroll bar", 100, 60, vbCrosshair},
      {"a disabled text box", 50, 110, vbCrosshair},
      {"a text box that sets its own", 50, 140, vbSizeNS},
      {"a label", 200, 20, vbCrosshair},
      {"the form", 250, 180, vbCrosshair},
  };
  // Pointers are looked up directly, with no mouse input posted.
  for (const auto& c : cases) EXPECT_EQ(form_.MousePointerAt(c.x, c.y), c.pointer) << c.where;
}

// The letter after the first single ampersand, in lower case; a doubled ampersand is a plain one,
// so "&&&x" gives 'x' while "a&&b" and a trailing ampersand give none.
TEST(AccessKeyOfTest, TakesTheLetterAfterTheFirstSingleAmpersand) {
  const std::vector<std::pair<std::string, char>> cases = {
      {"Online &Help", 'h'}, {"&OK", 'o'}, {"&&&x", 'x'}, {"a&&b", 0},
      {"ends in &", 0},      {"X", 0},     {"Verify", 0}, {"&&", 0},
  };
  for (const auto& [caption, key] : cases) {
    EXPECT_EQ(AccessKeyOf(caption), key) << caption;
  }
}

// Get with an index not in the array throws error 340; Get with the wrong control type throws as
// well.
TEST_F(FormInputTest, MissingControlArrayElementIsError340) {
  form_.Add<OptionButton>("OpAddress", 0);
  EXPECT_NO_THROW(form_.Get<OptionButton>("OpAddress", 0));
  try {
    form_.Get<OptionButton>("OpAddress", 3);
    FAIL() << "no error";
  } catch (const text::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 340);
  }
  EXPECT_THROW(form_.Get<CheckBox>("OpAddress", 0), text::RuntimeError);
}

}  // namespace
}  // namespace platform::ui
