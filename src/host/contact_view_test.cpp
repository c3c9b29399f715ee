/*
 * Drives a ContactView on a virtual-clock loop over a fixture's contacts. Changes come from the
 * user clicking and typing in the window, and from a control working on the same session through
 * ACT!'s automation. After each step the test checks the position label and the Company box, and
 * it also checks the message box that a lookup finding nothing shows.
 */
#include "host/contact_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/act/automation.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/window_user.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"

namespace pellumar::host {
namespace {

namespace act = platform::act;
namespace ui = platform::ui;

// The view's place in the lookup and the card follow every change of ACT!'s lookup at once,
// whether the user makes it in the window or a control through ACT!'s automation.
TEST(ContactViewTest, PlaceAndCardFollowEveryChangeOfTheLookup) {
  act::fixtures::ContactFixture fixture;
  // Records in this order, so among all five, Alpha 2 is third and Gamma fourth, as later steps
  // expect.
  for (const char* company : {"Alpha 1", "Beta", "Alpha 2", "Gamma", "Alpha 3"}) {
    fixture.Contact({{act::field::kCompany, company}});
  }
  const auto session = fixture.Start();
  platform::time::VirtualClock clock;
  ui::EventLoop loop(clock);
  ContactView view(session, loop, {"Pellumar"}, 480, 240);
  view.Window().Show();
  // Shares the view's session, so its lookups and moves reach the view only through the session
  // and ACT!'s events.
  act::ContactView control(session);  // what a control reaches through ACT!'s automation
  ui::WindowUser user(loop);
  const auto click = [&](const char* button) {
    user.Click({button});
    // Runs the click's handlers before the step is checked.
    loop.DoEvents();
  };
  // Reads "n of m" and the current Company, such as "2 of 3 Alpha 2".
  const auto shown = [&] {
    return view.Window().Get<ui::Label>("lblPosition").Caption() + " " +
           view.Window().Get<ui::TextBox>("txtField", act::field::kCompany).Text();
  };

  // The steps run in order, each from the place the last one left.
  const struct {
    const char* change;
    std::function<void()> make;
    const char* shown;
  } steps[] = {
      {"the control's lookup keeps the current contact first",
       [&] { control.Lookup(act::field::kCompany, "alpha", true); }, "1 of 3 Alpha 1"},
      {"the user moves on in the lookup", [&] { click("cmdNext"); }, "2 of 3 Alpha 2"},
      {"the control's lookup of every contact keeps the current one",
       [&] { control.ResetLookup(); }, "3 of 5 Alpha 2"},
      {"the control narrows the lookup to the current contact",
       [&] { control.Lookup(act::field::kCompany, "Alpha 2", false); }, "1 of 1 Alpha 2"},
      {"the control's lookup that finds nothing changes nothing",
       [&] { control.Lookup(act::field::kCompany, "Omega", true); }, "1 of 1 Alpha 2"},
      {"the user's lookup",
       [&] {
         // Company is still the chosen field, and only Gamma starts with "g", so the lookup holds
         // one contact.
         user.Type({"txtLookup"}, "g");
         click("cmdLookup");
       },
       "1 of 1 Gamma"},
      {"the user brings every contact back", [&] { click("cmdAllContacts"); }, "4 of 5 Gamma"},
      {"the control moves", [&] { control.GoToFirst(); }, "1 of 5 Alpha 1"},
      {"the user moves to the last contact", [&] { click("cmdLast"); }, "5 of 5 Alpha 3"},
  };
  for (const auto& step : steps) {
    step.make();
    EXPECT_EQ(shown(), step.shown) << step.change;
  }
}

// ACT!'s own box keeps every character of a lookup that finds nothing.
TEST(ContactViewTest, ALookupThatFindsNothingSaysSoWithTheTextAsTyped) {
  act::fixtures::ContactFixture fixture;
  fixture.Contact({{act::field::kCompany, "Alpha"}});
  platform::time::VirtualClock clock;
  ui::EventLoop loop(clock);
  ContactView view(fixture.Start(), loop, {"Pellumar"}, 480, 240);
  view.Window().Show();
  ui::RecordingMessageBoxSink boxes;
  // Sets the text directly instead of typing it.
  view.Window().Get<ui::TextBox>("txtLookup").SetText("\u6771\u4EAC");  // 東京
  ui::WindowUser(loop).Click({"cmdLookup"});
  loop.DoEvents();
  // Exactly one message box shows for the failed lookup.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].prompt, "No contact's Company starts with \"\u6771\u4EAC\".");
  // The prompt is marked UTF-8, so the looked-up text reaches the box unchanged.
  EXPECT_EQ(boxes.Shown()[0].prompt_coding, platform::text::Coding::kUtf8);
  EXPECT_EQ(boxes.Shown()[0].title, "ACT!");
}

}  // namespace
}  // namespace pellumar::host
