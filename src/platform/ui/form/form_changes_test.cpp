// What a form marks changed: after any change of what it shows, the picture a window keeps,
// painted again only where the form marked, equals a whole new snapshot; a change that shows
// nothing marks nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/form/tool_tip.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;
using namespace std::chrono_literals;

// The form's size in pixels, and the size Settle gives the kept picture, so that the picture and
// every snapshot compare pixel for pixel.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A shown form with a control of every kind that draws, and the picture a window keeps of it.
struct Scene {
  // Every case builds a fresh Scene, so each starts from the same controls, values and picture;
  // the cases that set values back to what they are rely on these exact ones, such as the label's
  // "Label" at 10,10 and the slider at 2.
  Scene() {
    // Done before anything draws, so each Scene paints with the same system colours whatever an
    // earlier case changed.
    draw::ResetSysColors();
    // Set before the moves, so the controls' positions below are in pixels; the form's own Move is
    // given in twips, kWidth and kHeight times kTwipsPerPixel, which makes it 400 by 300 pixels.
    form.SetScaleMode(vbPixels);
    form.Move(0, 0, kWidth * kTwipsPerPixel, kHeight * kTwipsPerPixel);
    label.Move(10, 10, 100, 20);
    label.SetCaption("Label");
    text.Move(10, 40, 100, 20);
    text.SetText("Text");
    memo.Move(10, 70, 100, 50);
    memo.SetMultiLine(true);
    memo.SetScrollBars(vbVertical);
    // Seven lines and a vertical bar give the scroll-bar case something to take away.
    memo.SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven");
    check.Move(10, 130, 100, 20);
    check.SetCaption("Check");
    one.Move(10, 155, 100, 20);
    one.SetCaption("One");
    // One starts chosen, so choosing two moves the choice, and setting one again changes nothing.
    one.SetValue(true);
    two.Move(10, 180, 100, 20);
    two.SetCaption("Two");
    button.Move(10, 205, 100, 24);
    button.SetCaption("Button");
    frame.Move(10, 235, 150, 55);
    frame.SetCaption("Frame");
    // The container is set before the Move; the second test expects a caption change here to paint
    // exactly this label's bounds.
    inside.SetContainer(&frame);
    inside.Move(10, 20, 80, 20);
    inside.SetCaption("Inside");
    image.Move(120, 10, 40, 20);
    list.Move(170, 10, 100, 60);
    // Eight items in a list 60 pixels high give the scroll cases room: selecting the last item has
    // to scroll it into view, and the top index can move to 2.
    for (const char* item : {"A", "B", "C", "D", "E", "F", "G", "H"}) list.AddItem(item);
    combo.Move(170, 80, 100, 20);
    for (const char* item : {"Red", "Green", "Blue"}) combo.AddItem(item);
    progress.Move(170, 110, 100, 16);
    progress.SetValue(30);
    slider.Move(170, 130, 100, 24);
    slider.SetValue(2);
    browser.Move(170, 160, 100, 40);
    tabs.Move(280, 10, 110, 120);
    tabs.SetTabCaption(0, "P0");
    tabs.SetTabCaption(1, "P1");
    // On page 1 while page 0 is shown, so a change to this label shows nothing and, as the second
    // test checks, marks nothing.
    paged.SetContainer(&tabs, 1);
    paged.Move(10, 40, 80, 20);
    paged.SetCaption("Paged");
    area.Move(280, 140, 60, 40);
    rich.Move(280, 190, 110, 50);
    rich.SetText("Rich");
    // Kept off here; the timer cases set on_timer and enable it, and one Wait of a second at this
    // 1000 ms interval then gives one tick.
    clock_timer.SetInterval(1000);
    clock_timer.SetEnabled(false);
    form.Show();
    // The first Settle paints the new picture whole, so each case begins with a picture that
    // already matches the form.
    Settle();
  }

  // Brings the kept picture up to date (a new one is painted whole); answers the part painted.
  draw::Rect Settle() {
    // A width of 0 means the picture was never painted: it is sized to the form in black and the
    // whole form is marked, so the first PaintChanges draws every pixel rather than only changed
    // ones.
    if (picture.Width() == 0) {
      picture.Resize(kWidth, kHeight, draw::kBlack);
      form.Invalidate();
    }
    // Paints only what the form marked into the kept picture; the marks are cleared by it, and the
    // rectangle is empty when nothing was marked.
    return form.PaintChanges(picture);
  }

  // Input as the loop hands it over.
  void Mouse(Kind kind, int x, int y, std::int16_t mouse_button = 0) {
    // The loop handles what was posted at once, so the change is done before the next Settle.
    PostMouse(form, kind, x, y, mouse_button);
    loop.DoEvents();
  }
  void Key(std::int16_t key_code, std::int16_t shift = 0) {
    PostKey(form, key_code, shift);
    loop.DoEvents();
  }
  // A key pressed and held.
  void KeyDown(std::int16_t key_code) {
    // Only the key-down is posted, with no key-up after it, unlike Key.
    loop.PostInput(form, {.kind = Kind::kKeyDown, .key = key_code});
    loop.DoEvents();
  }
  // Moves the virtual clock on, then lets the loop run what falls due by then, such as a timer
  // tick or the tool-tip delay.
  void Wait(time::Clock::Duration how_long) {
    clock.Advance(how_long);
    loop.DoEvents();
  }
  // The mouse comes to rest on the label until its tool-tip shows.
  void ShowLabelTip() {
    label.SetToolTipText("Tip 1234");
    // 20,15 lies inside the label at 10,10, 100 by 20.
    Mouse(Kind::kMouseMove, 20, 15);
    Wait(kToolTipDelay);
  }

  // Declared in this order because members are built in it: the loop takes the clock, the form
  // takes the loop, and the controls are added to the form once it exists.
  time::VirtualClock clock;
  EventLoop loop{clock};
  Form form{"Changes", loop};
  Label& label = form.Add<Label>("lblLabel");
  TextBox& text = form.Add<TextBox>("txtText");
  TextBox& memo = form.Add<TextBox>("txtMemo");
  CheckBox& check = form.Add<CheckBox>("chkCheck");
  OptionButton& one = form.Add<OptionButton>("optOne");
  OptionButton& two = form.Add<OptionButton>("optTwo");
  CommandButton& button = form.Add<CommandButton>("cmdButton");
  Frame& frame = form.Add<Frame>("fraFrame");
  Label& inside = form.Add<Label>("lblInside");
  Image& image = form.Add<Image>("imgImage");
  ListBox& list = form.Add<ListBox>("lstList");
  ComboBox& combo = form.Add<ComboBox>("cboCombo", -1, vbComboDropdown);
  ProgressBar& progress = form.Add<ProgressBar>("prgProgress");
  Slider& slider = form.Add<Slider>("sldSlider");
  WebBrowser& browser = form.Add<WebBrowser>("webBrowser");
  TabControl& tabs = form.Add<TabControl>("tabPages", -1, 2);
  Label& paged = form.Add<Label>("lblPaged");
  CommandArea& area = form.Add<CommandArea>("ctlArea");
  RichTextBox& rich = form.Add<RichTextBox>("rtbRich");
  Timer& clock_timer = form.Add<Timer>("tmrClock");
  // Empty until the first Settle sizes it.
  draw::Surface picture{0, 0};
};

// One change and the claim about it; what prepare does is painted into the picture before the
// change, so only the change itself is judged.
struct Case {
  const char* name;
  std::function<void(Scene&)> prepare;  // before the picture is brought up to date
  std::function<void(Scene&)> change;
  bool shows;  // whether the change shows on the form
};

// Each case gets its own Scene; after prepare, a Settle and a snapshot, the change runs, and three
// things are checked: the kept picture equals a new snapshot, so every change that showed was
// marked; the snapshot differs from the one before exactly when the case says it shows; and the
// painted rectangle is empty exactly when it does not.
TEST(FormChangesTest, EveryChangeThatShowsIsPaintedAndNothingElse) {
  // One 20 by 10 surface for both picture cases; the lambdas capture it by reference, and it
  // outlives the loop that calls them.
  const std::shared_ptr<const draw::Surface> red =
      std::make_shared<const draw::Surface>(20, 10, 0x0000FF);
  const auto none = [](Scene&) {};
  // Opens the combo's drop-down list as a prepare step, so the list cases start from a picture
  // that already shows it open.
  const auto show_list = [](Scene& s) {
    s.combo.SetFocus();
    s.combo.SetDroppedDown(true);
  };
  // Counts the ticks of the case that writes what already shows; it is checked after the loop,
  // proving both of that case's waits ran the timer although nothing showed.
  int ticks = 0;
  const Case cases[] = {
      // Properties of every control.
      {"a caption", none, [](Scene& s) { s.label.SetCaption("Changed"); }, true},
      {"a fore colour", none, [](Scene& s) { s.label.SetForeColor(0x0000FF); }, true},
      {"a back colour", none, [](Scene& s) { s.label.SetBackColor(0x00FF00); }, true},
      {"a font", none, [](Scene& s) { s.label.SetFont({"Arial", 14, true}); }, true},
      {"a move", none, [](Scene& s) { s.label.Move(30, 20, 100, 20); }, true},
      {"hidden", none, [](Scene& s) { s.label.SetVisible(false); }, true},
      {"shown", [](Scene& s) { s.label.SetVisible(false); },
       [](Scene& s) { s.label.SetVisible(true); }, true},
      {"disabled", none, [](Scene& s) { s.label.SetEnabled(false); }, true},
      {"its frame disabled", none, [](Scene& s) { s.frame.SetEnabled(false); }, true},
      {"its frame hidden", none, [](Scene& s) { s.frame.SetVisible(false); }, true},
      {"into a frame", none, [](Scene& s) { s.label.SetContainer(&s.frame); }, true},
      {"the focus", none, [](Scene& s) { s.check.SetFocus(); }, true},
      {"the default button", none, [](Scene& s) { s.form.SetDefaultControl(&s.button); }, true},
      {"no default button", [](Scene& s) { s.form.SetDefaultControl(&s.button); },
       [](Scene& s) { s.form.SetDefaultControl(nullptr); }, true},
      // Each kind's own.
      {"a text", none, [](Scene& s) { s.text.SetText("Other"); }, true},
      {"a caret", none, [](Scene& s) { s.text.SetSelStart(2); }, true},
      {"a selection replaced", none, [](Scene& s) { s.text.SetSelText("New "); }, true},
      {"a box's caret back to its start", [](Scene& s) { s.text.SetSelStart(3); },
       [](Scene& s) { s.text.SetText("Text"); }, true},
      {"a box's scroll bar", none, [](Scene& s) { s.memo.SetScrollBars(vbSBNone); }, true},
      {"a tick", none, [](Scene& s) { s.check.SetValue(vbChecked); }, true},
      {"an option", none, [](Scene& s) { s.two.SetValue(true); }, true},
      {"a picture", none, [&red](Scene& s) { s.image.SetPicture(red); }, true},
      {"a picture stretched", [&red](Scene& s) { s.image.SetPicture(red); },
       [](Scene& s) { s.image.SetStretch(true); }, true},
      {"an item added", none, [](Scene& s) { s.list.AddItem("Added", 0); }, true},
      {"an item removed", none, [](Scene& s) { s.list.RemoveItem(0); }, true},
      {"an item's text", none, [](Scene& s) { s.list.SetList(1, "Bee"); }, true},
      {"the items cleared", none, [](Scene& s) { s.list.Clear(); }, true},
      {"a selection", none, [](Scene& s) { s.list.SetListIndex(1); }, true},
      {"a selection scrolled into view", none, [](Scene& s) { s.list.SetListIndex(7); }, true},
      {"a list scrolled", none, [](Scene& s) { s.list.SetTopIndex(2); }, true},
      {"a combo's text", none, [](Scene& s) { s.combo.SetText("Purple"); }, true},
      {"a combo's choice", none, [](Scene& s) { s.combo.SetListIndex(2); }, true},
      {"a progress", none, [](Scene& s) { s.progress.SetValue(80); }, true},
      {"a progress's range", none, [](Scene& s) { s.progress.SetMax(40); }, true},
      {"a slider's value", none, [](Scene& s) { s.slider.SetValue(9); }, true},
      {"a slider's range", none, [](Scene& s) { s.slider.SetMax(4); }, true},
      {"a page", none, [](Scene& s) { s.tabs.SetTab(1); }, true},
      {"a tab's caption", none, [](Scene& s) { s.tabs.SetTabCaption(1, "Other"); }, true},
      {"tabs added", none, [](Scene& s) { s.tabs.SetTabs(3); }, true},
      {"a navigation", none, [](Scene& s) { s.browser.Navigate("http://example.com/"); }, true},
      {"a rich text", none, [](Scene& s) { s.rich.SetTextRTF(R"({\rtf1 {\b Bold} text})"); },
       true},
      {"an owner-drawn picture", none,
       [](Scene& s) { s.area.Surface().FillRect({5, 5, 30, 30}, 0x00FF00); }, true},
      {"an owner-drawn area's region", [](Scene& s) { s.area.Surface().Clear(0x00FF00); },
       [](Scene& s) { s.area.SetWindowRegion(draw::Region::Rectangle(0, 0, 20, 20)); }, true},
      // The form's own.
      {"the form's colour", none, [](Scene& s) { s.form.SetBackColor(0x00FFFF); }, true},
      {"the form disabled", none, [](Scene& s) { s.form.SetEnabled(false); }, true},
      {"the form's region", none,
       [](Scene& s) {
         // The outline covers the whole form but rounds its corners, so pixels at the corners
         // change.
         s.form.SetWindowRegion(draw::Region::RoundRectangle(0, 0, kWidth, kHeight, 40, 40));
       },
       true},
      {"the form's scale", none, [](Scene& s) { s.form.SetScaleMode(vbTwips); }, true},
      {"a change while the form was hidden", none,
       [](Scene& s) {
         // The caption changes while the form is hidden; that change still has to be painted by
         // the Settle after Show.
         s.form.Hide();
         s.label.SetCaption("Hidden");
         s.form.Show();
       },
       true},
      {"a timer's tick that writes another text", none,
       [](Scene& s) {
         // The handler captures the scene by reference; a one-second Wait at the 1000 ms interval
         // runs it once.
         s.clock_timer.on_timer = [&s] { s.label.SetCaption("12:01"); };
         s.clock_timer.SetEnabled(true);
         s.Wait(1s);
       },
       true},
      // Input the controls take.
      {"a character typed", none,
       [](Scene& s) {
         // Posted straight to the loop as a character, with no key-down or key-up around it.
         s.loop.PostInput(s.form, {.kind = Kind::kChar, .character = U'x'});
         s.loop.DoEvents();
       },
       true},
      {"a caret key", none, [](Scene& s) { s.Key(vbKeyEnd); }, true},
      {"a caret key held down", none, [](Scene& s) { s.KeyDown(vbKeyEnd); }, true},
      {"Tab", none, [](Scene& s) { s.Key(vbKeyTab); }, true},
      {"a click", none,
       [](Scene& s) {
         // PostClick aims at the check box itself rather than at a form position.
         PostClick(s.check);
         s.loop.DoEvents();
       },
       true},
      {"the wheel", none,
       [](Scene& s) {
         // 200,30 is inside the list at 170,10, 100 by 60.
         s.loop.PostInput(s.form, {.kind = Kind::kMouseWheel, .x = 200, .y = 30, .wheel = -1});
         s.loop.DoEvents();
       },
       true},
      // The list's scroll bar: its thumb just below the upper arrow, its lower arrow at the
      // bottom, at the list's right edge.
      {"a scroll bar's arrow pressed", [](Scene& s) { s.list.SetFocus(); },
       [](Scene& s) { s.Mouse(Kind::kMouseDown, 260, 62, vbLeftButton); }, true},
      {"a scroll bar's thumb dragged",
       [](Scene& s) { s.Mouse(Kind::kMouseDown, 260, 30, vbLeftButton); },
       [](Scene& s) { s.Mouse(Kind::kMouseMove, 260, 50, vbLeftButton); }, true},
      {"a combo's list opened by the keys", [](Scene& s) { s.combo.SetFocus(); },
       [](Scene& s) { s.Key(vbKeyDown, vbAltMask); }, true},
      {"a combo's list opened by code", none, [](Scene& s) { s.combo.SetDroppedDown(true); },
       true},
      {"a combo's list closed by code", show_list,
       [](Scene& s) { s.combo.SetDroppedDown(false); }, true},
      {"a combo's highlight moved by the keys", show_list,
       [](Scene& s) { s.Key(vbKeyDown); }, true},
      {"a combo's highlight following the mouse", show_list,
       [](Scene& s) { s.Mouse(Kind::kMouseMove, 200, 130); }, true},
      {"a combo's list closed by a press elsewhere", show_list,
       [](Scene& s) { s.Mouse(Kind::kMouseDown, 390, 290, vbLeftButton); }, true},
      {"a combo's list growing", show_list, [](Scene& s) { s.combo.AddItem("Cyan"); }, true},
      {"a combo's list shrinking", show_list, [](Scene& s) { s.combo.RemoveItem(2); }, true},
      {"a tool-tip shown", none, [](Scene& s) { s.ShowLabelTip(); }, true},
      {"a tool-tip's text", [](Scene& s) { s.ShowLabelTip(); },
       [](Scene& s) { s.label.SetToolTipText("Tip 5678"); }, true},
      {"a tool-tip following the mouse", [](Scene& s) { s.ShowLabelTip(); },
       [](Scene& s) { s.Mouse(Kind::kMouseMove, 40, 18); }, true},
      {"a tool-tip put away by a key", [](Scene& s) { s.ShowLabelTip(); },
       [](Scene& s) { s.Key(vbKeyF12); }, true},
      // Changes that show nothing.
      {"values set as they stand", none,
       [](Scene& s) {
         // Each value equals what the constructor set or what the control starts with, so no call
         // here may mark anything.
         s.label.SetCaption("Label");
         s.label.Move(10, 10, 100, 20);
         s.label.SetVisible(true);
         s.label.SetEnabled(true);
         s.text.SetText("Text");
         s.check.SetValue(vbUnchecked);
         s.one.SetValue(true);
         s.list.SetListIndex(-1);
         s.combo.SetText("");
         s.progress.SetValue(30);
         s.slider.SetValue(2);
         s.slider.SetMin(0);
         s.tabs.SetTab(0);
         s.tabs.SetTabCaption(0, "P0");
         s.rich.SetText("Rich");
         // The colour set is the one read back, so it changes nothing whatever it is.
         s.form.SetBackColor(s.form.BackColor());
         s.form.SetEnabled(true);
       },
       false},
      {"properties that draw nothing", none,
       [](Scene& s) {
         // None of these changes a pixel; Refresh must not mark the label either, since the
         // painted area has to stay empty.
         s.label.SetMousePointer(vbHourglass);
         s.label.SetToolTipText("A tip that does not show");
         s.text.SetTabStop(false);
         s.text.SetLocked(true);
         s.text.SetMaxLength(3);
         s.form.SetCaption("Other caption");
         s.label.Refresh();
       },
       false},
      {"a timer's tick that writes what shows", none,
       [&ticks](Scene& s) {
         // Writes the label's and the box's present values on each tick; two ticks must leave
         // nothing marked.
         s.clock_timer.on_timer = [&s, &ticks] {
           ++ticks;
           s.label.SetCaption("Label");
           s.text.SetText("Text");
         };
         // Two one-second waits at the 1000 ms interval give two ticks, which the check of ticks
         // after the loop confirms.
         s.clock_timer.SetEnabled(true);
         s.Wait(1s);
         s.Wait(1s);
       },
       false},
      {"the mouse passing over the controls", none,
       [](Scene& s) {
         // Over the text box at 10,40, then the list at 170,10; passing over them must change
         // nothing drawn.
         s.Mouse(Kind::kMouseMove, 20, 45);
         s.Mouse(Kind::kMouseMove, 200, 30);
       },
       false},
  };
  for (const Case& c : cases) {
    // Names the case in any failure below.
    SCOPED_TRACE(c.name);
    Scene s;
    // Prepare runs before the Settle, so what it shows is already in both the picture and before.
    c.prepare(s);
    s.Settle();
    // Taken from the form itself after the Settle, not from the kept picture.
    const draw::Surface before = s.form.Snapshot();
    c.change(s);
    const draw::Rect painted = s.Settle();
    const draw::Surface after = s.form.Snapshot();
    // Any area that changed but was not marked keeps its old pixels in the picture, so the two
    // differ.
    EXPECT_TRUE(s.picture.Rgba() == after.Rgba()) << "a change was not marked";
    // Keeps each case honest about whether it shows.
    EXPECT_EQ(before.Rgba() != after.Rgba(), c.shows) << "the case shows what it says";
    // On failure prints the painted rectangle as left,top and width x height.
    EXPECT_EQ(painted.IsEmpty(), !c.shows)
        << painted.left << "," << painted.top << " " << painted.Width() << "x" << painted.Height();
  }
  // Two waits of a second each at a 1000 ms interval.
  EXPECT_EQ(ticks, 2);
}

TEST(FormChangesTest, AChangeIsPaintedWhereTheControlShowsAlone) {
  // Marks are kept per control: before any Settle the changed area is exactly the union of the two
  // changed controls' bounds, and after one it is empty.
  Scene s;
  s.label.SetCaption("Changed");
  s.slider.SetValue(8);
  EXPECT_EQ(s.form.ChangedArea(), draw::Union(s.label.PixelBounds(), s.slider.PixelBounds()));
  s.Settle();
  EXPECT_TRUE(s.form.ChangedArea().IsEmpty());

  // This label is on page 1 of the tabs while page 0 shows, so its change marks nothing.
  s.paged.SetCaption("Not on the page shown");
  EXPECT_TRUE(s.form.ChangedArea().IsEmpty());
  s.inside.SetCaption("In its frame");
  // Only the label inside the frame is painted, not the frame around it.
  EXPECT_EQ(s.Settle(), s.inside.PixelBounds());
}

}  // namespace
}  // namespace platform::ui
