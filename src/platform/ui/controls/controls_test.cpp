// Properties and the events that setting them raises, for each kind of control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/property_bag.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "support/runtime_errors.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

using testing_support::ErrorOf;

// Each test starts from a form in pixels that is not yet shown; events_ gathers what the handlers
// report, in order.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() : form_("Pellumar", loop_) { form_.SetScaleMode(vbPixels); }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_;
  std::vector<std::string> events_;
};

// Only a value that differs from the current one raises Click. The repeated vbChecked raises
// nothing, and 3 lies outside the three states and fails with error 380.
TEST_F(ControlsTest, CheckBoxValueRaisesClickWhenItChanges) {
  auto& check = form_.Add<CheckBox>("chkAutomaticUpdate");
  check.on_click = [&] { events_.push_back("Click " + std::to_string(check.Value())); };
  check.SetValue(vbChecked);
  check.SetValue(vbChecked);
  check.SetValue(vbGrayed);
  check.SetValue(vbUnchecked);
  EXPECT_THAT(events_, ElementsAre("Click 1", "Click 2", "Click 0"));
  EXPECT_EQ(ErrorOf([&] { check.SetValue(3); }), 380);
}

// The first key-up is dispatched with no press before it and leaves the box unchecked. Posting the
// key through the loop toggles it.
TEST_F(ControlsTest, CheckBoxTogglesOnSpaceReleasedAfterItsPress) {
  auto& check = form_.Add<CheckBox>("chkBatch");
  check.Move(0, 0, 80, 20);
  form_.Show();
  form_.Dispatch({InputMessage::Kind::kKeyUp, 0, 0, 0, 0, vbKeySpace});  // no press before
  EXPECT_EQ(check.Value(), vbUnchecked);
  PostKey(form_, vbKeySpace);
  loop_.DoEvents();
  EXPECT_EQ(check.Value(), vbChecked);
}

// The three options placed in the frame form one group, so selecting one clears the others. The
// option left outside the frame keeps its own value.
TEST_F(ControlsTest, OptionButtonsOfAContainerAreOneGroup) {
  auto& frame = form_.Add<Frame>("FrToolPanel");
  std::vector<OptionButton*> panel;
  for (int i = 0; i < 3; ++i) {
    auto& option = form_.Add<OptionButton>("OpAddress", i);
    option.SetContainer(&frame);
    option.on_click = [&, i] { events_.push_back("OpAddress(" + std::to_string(i) + ")"); };
    panel.push_back(&option);
  }
  auto& outside = form_.Add<OptionButton>("OpOutside");
  outside.SetValue(true);
  panel[0]->SetValue(true);
  panel[2]->SetValue(true);
  panel[2]->SetValue(true);   // already selected: nothing
  panel[0]->SetValue(false);  // clearing raises nothing
  EXPECT_THAT(events_, ElementsAre("OpAddress(0)", "OpAddress(2)"));
  EXPECT_FALSE(panel[0]->Value());
  EXPECT_FALSE(panel[1]->Value());
  EXPECT_TRUE(panel[2]->Value());
  EXPECT_TRUE(outside.Value());  // another container, another group

  // A click on the selected button raises Click again.
  frame.Move(0, 0, 200, 100);
  panel[2]->Move(0, 20, 100, 20);
  form_.Show();
  events_.clear();
  PostClick(*panel[2]);
  loop_.DoEvents();
  EXPECT_THAT(events_, ElementsAre("OpAddress(2)"));
}

// "10" twice and then "" raise 2 Changes, because the repeated text is not new.
TEST_F(ControlsTest, TextBoxTextRaisesChangeOnlyForANewText) {
  auto& box = form_.Add<TextBox>("txtRecordsNumber");
  int changes = 0;
  box.on_change = [&] { ++changes; };
  box.SetText("10");
  box.SetText("10");
  box.SetText("");
  EXPECT_EQ(changes, 2);
}

// Each case gives a starting text and selection, the input to post, the expected text and
// selection afterwards, and the expected number of Change events.
struct EditCase {
  std::string name;
  std::string text;
  int sel_start;
  int sel_length;
  std::function<void(Form&)> keys;
  std::string expected_text;
  int expected_start;
  int expected_length;
  int changes;
};

// key builds one posted key with an optional shift mask, keys chains several steps, and text posts
// the characters of a string.
TEST_F(ControlsTest, TextBoxEditingKeys) {
  auto key = [](std::int16_t code, std::int16_t shift = 0) {
    return [=](Form& f) { PostKey(f, code, shift); };
  };
  auto keys = [](std::vector<std::function<void(Form&)>> all) {
    return [=](Form& f) {
      for (const auto& k : all) k(f);
    };
  };
  auto text = [](std::string t) { return [=](Form& f) { PostText(f, t); }; };
  // Worked case: "12345" with start 1 and length 3 selects "234", and typing "x" replaces it to
  // give "1x5" with the caret at 2. With shift+left twice from caret 3, the anchor stays at 3,
  // giving start 1 and length 2. With shift+home from caret 2, "ab" is selected and then replaced
  // by "Z".
  const std::vector<EditCase> cases = {
      {"typing inserts at the caret", "1", 1, 0, text("0a"), "10a", 3, 0, 2},
      {"typing replaces the selection", "12345", 1, 3, text("x"), "1x5", 2, 0, 1},
      {"backspace removes before the caret", "abc", 2, 0, key(vbKeyBack), "ac", 1, 0, 1},
      {"backspace at the start does nothing", "abc", 0, 0, key(vbKeyBack), "abc", 0, 0, 0},
      {"delete removes after the caret", "abc", 1, 0, key(vbKeyDelete), "ac", 1, 0, 1},
      {"delete removes the selection", "abcd", 1, 2, key(vbKeyDelete), "ad", 1, 0, 1},
      {"shift+left stretches leftwards", "abcd", 3, 0,
       keys({key(vbKeyLeft, vbShiftMask), key(vbKeyLeft, vbShiftMask)}), "abcd", 1, 2, 0},
      {"shift+home then typing", "abcd", 2, 0, keys({key(vbKeyHome, vbShiftMask), text("Z")}),
       "Zcd", 1, 0, 1},
      {"left collapses a selection at its start", "abcd", 1, 2, key(vbKeyLeft), "abcd", 1, 0, 0},
      {"right collapses a selection at its end", "abcd", 1, 2, key(vbKeyRight), "abcd", 3, 0, 0},
      {"end then shift+left", "abcd", 0, 0, keys({key(vbKeyEnd), key(vbKeyLeft, vbShiftMask)}),
       "abcd", 3, 1, 0},
      {"single line ignores enter", "ab", 2, 0, key(vbKeyReturn), "ab", 2, 0, 0},
  };
  // Each case gets a fresh form, so no focus or selection carries over. on_change is attached only
  // after the setup, so the SetText, SetSelStart and SetSelLength calls are not counted.
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Form form("frm", loop_);
    auto& box = form.Add<TextBox>("txt");
    box.Move(0, 0, 1500, 300);
    form.Show();
    box.SetText(c.text);
    box.SetSelStart(c.sel_start);
    box.SetSelLength(c.sel_length);
    int changes = 0;
    box.on_change = [&] { ++changes; };
    c.keys(form);
    loop_.DoEvents();
    EXPECT_EQ(box.Text(), c.expected_text);
    EXPECT_EQ(box.SelStart(), c.expected_start);
    EXPECT_EQ(box.SelLength(), c.expected_length);
    EXPECT_EQ(changes, c.changes);
  }
}

// With MaxLength 3, the typed "12345" stops at "123".
TEST_F(ControlsTest, TextBoxLimitsLockAndLines) {
  auto& box = form_.Add<TextBox>("txtQuenlor");
  box.Move(0, 0, 100, 20);
  form_.Show();
  box.SetMaxLength(3);
  PostText(form_, "12345");
  loop_.DoEvents();
  EXPECT_EQ(box.Text(), "123");
  box.SetText("code may set more");  // MaxLength limits typing only
  EXPECT_EQ(box.Text(), "code may set more");

  // A MaxLength of 0 lifts the limit. In a multi-line box, Enter inserts a carriage return and
  // line feed at the caret.
  box.SetMaxLength(0);
  box.SetMultiLine(true);
  box.SetText("a");
  box.SetSelStart(1);
  PostKey(form_, vbKeyReturn);
  loop_.DoEvents();
  EXPECT_EQ(box.Text(), "a\r\n");

  // A locked box ignores both typed characters and Backspace.
  box.SetLocked(true);
  PostText(form_, "x");
  PostKey(form_, vbKeyBack);
  loop_.DoEvents();
  EXPECT_EQ(box.Text(), "a\r\n");

  // A KeyPress handler may cancel the key.
  box.SetLocked(false);
  // The handler receives the key by reference, and setting it to 0 keeps the character out of the
  // text.
  box.on_key_press = [](std::int16_t& key) { key = 0; };
  PostText(form_, "y");
  loop_.DoEvents();
  EXPECT_EQ(box.Text(), "a\r\n");

  // A start past the end is held at the text's length (3). A length past the end stops at the end,
  // so "bc" is selected. SetSelText replaces the selection. A negative length fails with 380.
  box.SetText("abc");
  box.SetSelStart(99);
  EXPECT_EQ(box.SelStart(), 3);
  box.SetSelStart(1);
  box.SetSelLength(99);
  EXPECT_EQ(box.SelText(), "bc");
  box.SetSelText("Z");
  EXPECT_EQ(box.Text(), "aZ");
  EXPECT_EQ(ErrorOf([&] { box.SetSelLength(-1); }), 380);
}

// The combo's style here raises no Change. Inserting "User1" at index 0 gives the list User1,
// User10, User11, so index 2 is "User11". Unlike the check box, every SetListIndex raises Click,
// even a repeated one. Setting -1 empties the text. Index 3 and index -2 fail with 380, and
// reading List(3) fails with 381.
TEST_F(ControlsTest, ComboListIndexRaisesClickEveryTimeAndTheTextFollows) {
  auto& combo = form_.Add<ComboBox>("ComboActStatusField", 0);
  combo.on_click = [&] { events_.push_back("Click " + combo.Text()); };
  int changes = 0;
  combo.on_change = [&] { ++changes; };
  combo.AddItem("User10");
  combo.AddItem("User11");
  combo.AddItem("User1", 0);
  EXPECT_EQ(combo.NewIndex(), 0);
  combo.SetItemData(2, 29);
  combo.SetListIndex(2);
  combo.SetListIndex(2);
  combo.SetListIndex(-1);
  EXPECT_THAT(events_, ElementsAre("Click User11", "Click User11", "Click "));
  EXPECT_EQ(changes, 0);  // a drop-down list raises no Change
  EXPECT_EQ(combo.ItemData(2), 29);
  EXPECT_EQ(ErrorOf([&] { combo.SetListIndex(3); }), 380);
  EXPECT_EQ(ErrorOf([&] { combo.SetListIndex(-2); }), 380);
  EXPECT_EQ(ErrorOf([&] { combo.List(3); }), 381);

  combo.SetText("user10");  // an item's text, letter case aside, selects it
  EXPECT_EQ(combo.ListIndex(), 1);
  combo.AddItem("\xC9tat");  // accented letters compare as the ANSI case mapping pairs them
  combo.SetText("\xE9TAT");
  EXPECT_EQ(combo.ListIndex(), 3);
  // This style only takes a text that matches one of its items; any other text fails with 383.
  EXPECT_EQ(ErrorOf([&] { combo.SetText("User99"); }), 383);
  // Clear empties the list, the selection and the text alike.
  combo.Clear();
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(combo.ListCount(), 0);
}

// The vbComboDropdown style takes any text and raises Change for each SetText. The text selects an
// item only when it matches one, as the second call does with index 0.
TEST_F(ControlsTest, EditableComboTakesAnyTextAndRaisesChange) {
  auto& combo = form_.Add<ComboBox>("ComboLookupType", 0, vbComboDropdown);
  int changes = 0;
  combo.on_change = [&] { ++changes; };
  combo.AddItem("US Address Verification Status");
  combo.SetText("anything");
  EXPECT_EQ(combo.ListIndex(), -1);
  combo.SetText("US Address Verification Status");
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(changes, 2);
}

// Inserting "first" at 0 moves the selected "b" from index 1 to 2, and removing index 0 moves it
// back to 1. Removing the selected item itself leaves no selection. Removing index 5 fails with
// kInvalidCall.
TEST_F(ControlsTest, ComboSelectionFollowsItsItemAndKeysMoveIt) {
  auto& combo = form_.Add<ComboBox>("Combo");
  combo.Move(0, 0, 100, 20);
  for (const char* item : {"a", "b", "c"}) combo.AddItem(item);
  combo.SetListIndex(1);
  combo.AddItem("first", 0);
  EXPECT_EQ(combo.ListIndex(), 2);
  combo.RemoveItem(0);
  EXPECT_EQ(combo.ListIndex(), 1);
  combo.RemoveItem(1);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(ErrorOf([&] { combo.RemoveItem(5); }), text::kInvalidCall);

  // The list is now "a", "c" with no selection. The first Down selects index 0 and the second
  // selects index 1 ("c"), each raising Click. The third Down finds the last item already selected
  // and raises nothing.
  form_.Show();
  int clicks = 0;
  combo.on_click = [&] { ++clicks; };
  PostKey(form_, vbKeyDown);
  PostKey(form_, vbKeyDown);
  PostKey(form_, vbKeyDown);  // already on the last: nothing
  loop_.DoEvents();
  EXPECT_EQ(combo.Text(), "c");
  EXPECT_EQ(clicks, 2);
}

// Items may hold tabs. Setting index 1 twice raises one Click, because a list box, unlike the
// combo, raises Click only on a change.
TEST_F(ControlsTest, ListBoxRowsItemDataAndClicks) {
  auto& list = form_.Add<ListBox>("List1");
  list.Move(0, 0, 200, 200);
  list.on_click = [&] { events_.push_back("Click " + std::to_string(list.ListIndex())); };
  list.AddItem("CSIDL_DESKTOP\tvirtual\t\tDesktop");
  list.SetItemData(list.NewIndex(), 0);
  list.AddItem("CSIDL_PERSONAL\tfile\t\tMy Documents");
  list.SetItemData(list.NewIndex(), 5);
  list.SetListIndex(1);
  list.SetListIndex(1);  // no change, no Click
  form_.Show();
  const int row = list.RowHeight();
  // The press and release land in the middle of the first row, one pixel below the top, and select
  // row 0.
  PostMouse(form_, InputMessage::Kind::kMouseDown, 10, 1 + row / 2, vbLeftButton);
  PostMouse(form_, InputMessage::Kind::kMouseUp, 10, 1 + row / 2, vbLeftButton);
  loop_.DoEvents();
  EXPECT_THAT(events_, ElementsAre("Click 1", "Click 0"));
  EXPECT_EQ(list.ItemData(1), 5);
}

// The range is 1 to 30. Setting 15 twice raises one Change, and 31 or 0 fail with 380.
TEST_F(ControlsTest, SliderValueRaisesChangeAndStaysInRange) {
  auto& slider = form_.Add<Slider>("SliderTimerTimeOut");
  slider.Move(0, 0, 110, 30);
  slider.SetMin(1);
  slider.SetMax(30);
  int changes = 0;
  slider.on_change = [&] { ++changes; };
  slider.SetValue(15);
  slider.SetValue(15);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ErrorOf([&] { slider.SetValue(31); }), 380);
  EXPECT_EQ(ErrorOf([&] { slider.SetValue(0); }), 380);

  form_.Show();
  // From 15, Right and then PageDown give 21, stepping 1 and then 5. End goes to Max, 30, and a
  // Right there changes nothing.
  PostKey(form_, vbKeyRight);
  PostKey(form_, vbKeyPageDown);
  loop_.DoEvents();
  EXPECT_EQ(slider.Value(), 21);
  PostKey(form_, vbKeyEnd);
  PostKey(form_, vbKeyRight);  // at Max already
  loop_.DoEvents();
  EXPECT_EQ(slider.Value(), 30);

  int scrolls = 0;
  slider.on_scroll = [&] { ++scrolls; };
  // A press near the track's start pages from 30 down towards it by 5, to 25, and raises Scroll
  // once.
  PostMouse(form_, InputMessage::Kind::kMouseDown, 5, 15, vbLeftButton);  // the track's start
  PostMouse(form_, InputMessage::Kind::kMouseUp, 5, 15, vbLeftButton);
  loop_.DoEvents();
  EXPECT_EQ(slider.Value(), 25) << "a click on the track pages by LargeChange";
  EXPECT_EQ(scrolls, 1);

  slider.SetValue(30);
  slider.SetMax(10);  // the value follows the range
  EXPECT_EQ(slider.Value(), 10);
}

// Setting Max to 900 allows the value 900, while 901 fails. A Max below the current value fails,
// and so does a Min that is not below Max. Each failure leaves the value at 900.
TEST_F(ControlsTest, ProgressBarRefusesValuesOutsideItsRange) {
  auto& bar = form_.Add<ProgressBar>("PrBarRunnning");
  bar.SetMax(900);
  bar.SetValue(900);
  EXPECT_EQ(ErrorOf([&] { bar.SetValue(901); }), 380);
  EXPECT_EQ(ErrorOf([&] { bar.SetMax(800); }), 380);  // below the value
  EXPECT_EQ(ErrorOf([&] { bar.SetMin(900); }), 380);  // not below Max
  EXPECT_EQ(bar.Value(), 900);
}

// Three tabs across 300 pixels. SetTab(2) raises TabClick with the previous tab 0, and the repeat
// raises nothing. A click at x 150 falls on the middle tab and reports 2 as the previous tab. Tab
// 3 fails with 381. Cutting the tab count to 1 moves the current tab to 0.
TEST_F(ControlsTest, TabControlRaisesClickWithThePreviousTab) {
  auto& tabs = form_.Add<TabControl>("SSTab3", -1, 3);
  tabs.Move(0, 0, 300, 200);
  tabs.SetTabCaption(0, "Address and Phone Number");
  tabs.SetTabCaption(1, "Geo-Demographic Codes");
  tabs.SetTabCaption(2, "Advanced");
  tabs.on_tab_click = [&](int previous) {
    events_.push_back(std::to_string(previous) + "->" + std::to_string(tabs.Tab()));
  };
  tabs.SetTab(2);
  tabs.SetTab(2);
  form_.Show();
  PostMouse(form_, InputMessage::Kind::kMouseDown, 150, 5, vbLeftButton);  // the middle tab
  PostMouse(form_, InputMessage::Kind::kMouseUp, 150, 5, vbLeftButton);
  loop_.DoEvents();
  EXPECT_THAT(events_, ElementsAre("0->2", "2->1"));
  EXPECT_EQ(ErrorOf([&] { tabs.SetTab(3); }), 381);
  tabs.SetTabs(1);
  EXPECT_EQ(tabs.Tab(), 0);
}

// The two areas get distinct window handles. Only a change of size raises Resize, so the second
// Move stays silent. The third Move clears the blue picture to the back colour. Making the area
// the default and then replacing it reports true and then false. PropertyChanged reaches
// on_property_changed with its key.
TEST_F(ControlsTest, CommandAreaGivesItsControlTheContainersServices) {
  auto& ok = form_.Add<CommandArea>("btnOK");
  auto& other = form_.Add<CommandArea>("btnSysInfo");
  EXPECT_NE(ok.Hwnd(), other.Hwnd());
  EXPECT_EQ(ok.ScaleHeight(), 0);  // nothing to draw on before the first resize
  ok.on_resize = [&] {
    events_.push_back("Resize " + std::to_string(ok.ScaleWidth()) + "x" +
                      std::to_string(ok.ScaleHeight()));
  };
  ok.on_ambient_changed = [&](std::string_view name) {
    events_.push_back(std::string(name) + " " + (ok.DisplayAsDefault() ? "true" : "false"));
  };
  ok.on_property_changed = [&](std::string_view key) {
    events_.push_back("changed " + std::string(key));
  };
  ok.Move(10, 10, 81, 20);
  ok.Move(20, 20, 81, 20);  // moved, not resized
  ok.Surface().Clear(0x0000FF);
  ok.Move(20, 20, 81, 21);  // a resize clears the picture
  EXPECT_EQ(ok.Surface().GetPixel(5, 5), draw::ResolveColor(ok.BackColor()));
  form_.SetDefaultControl(&ok);
  form_.SetDefaultControl(&other);
  ok.PropertyChanged("TX");
  EXPECT_THAT(events_, ElementsAre("Resize 81x20", "Resize 81x21", "DisplayAsDefault true",
                                   "DisplayAsDefault false", "changed TX"));
}

// The area paints its picture when asked while it is shown; while it is not, the asked-for
// painting waits until the picture is read, drawn on or painted, and then comes once.
TEST_F(ControlsTest, CommandAreaPaintsAskedForPicturesWhenTheyAreNeeded) {
  // The form's size is given in twips; multiplying by kTwipsPerPixel makes it 200 by 100 pixels.
  form_.Move(0, 0, 200 * kTwipsPerPixel, 100 * kTwipsPerPixel);
  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.Move(10, 10, 40, 20);
  // Reading through this const reference uses the const Surface(), which makes any painting put
  // off without marking the area changed.
  const CommandArea& read = area;
  draw::Color colour = 0x0000FF;
  int paints = 0;
  area.on_paint = [&] {
    ++paints;
    area.Surface().Clear(colour);
  };

  // Two asks while hidden paint nothing. The first read makes the painting once and the second
  // read makes none, so the count is 1.
  area.RequestPaint();
  area.RequestPaint();
  EXPECT_EQ(paints, 0) << "not shown, nothing reads the picture";
  EXPECT_EQ(read.Surface().GetPixel(5, 5), colour);
  EXPECT_EQ(read.Surface().GetPixel(5, 5), colour);
  EXPECT_EQ(paints, 1);

  colour = 0x00FF00;
  // Taking Surface() to draw on first makes the painting put off, in green, and then the white
  // pixel is drawn over it at (0, 0).
  area.RequestPaint();
  area.Surface().SetPixel(0, 0, 0xFFFFFF);  // drawn on over the asked-for picture
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(read.Surface().GetPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(read.Surface().GetPixel(5, 5), colour);

  colour = 0xFF0000;
  area.RequestPaint();
  // The resize drops the pending painting with the picture, so the count stays at 2 and the
  // picture shows the back colour.
  area.Move(10, 10, 40, 21);  // a resize clears the picture, and the painting asked before it
  EXPECT_EQ(read.Surface().GetPixel(5, 5), draw::ResolveColor(area.BackColor()));
  EXPECT_EQ(paints, 2);

  area.RequestPaint();
  // Snapshot paints the area onto the form, which makes the pending painting. Pixel (15, 15) lies
  // inside the area's 10..50 by 10..30 pixels.
  EXPECT_EQ(form_.Snapshot().GetPixel(15, 15), colour);
  EXPECT_EQ(paints, 3);

  colour = 0x00FFFF;
  area.RequestPaint();
  // The painting asked for before Show waits until PaintChanges paints the area onto the form.
  form_.Show();
  draw::Surface picture(form_.PixelWidth(), form_.PixelHeight());
  form_.PaintChanges(picture);
  EXPECT_EQ(picture.GetPixel(15, 15), colour);
  EXPECT_EQ(paints, 4);
  EXPECT_TRUE(form_.ChangedArea().IsEmpty()) << "painting the picture it shows changes nothing";

  colour = 0xFF00FF;
  // Once the form is shown, the painting is made at once and the changed area is exactly the
  // area's pixel bounds.
  area.RequestPaint();
  EXPECT_EQ(paints, 5) << "shown: at once";
  EXPECT_EQ(form_.ChangedArea(), area.PixelBounds());
}

// Navigate raises BeforeNavigate2 on the spot, so its three events come before the loop runs.
// Cancelling "blocked" leaves LocationURL on the previous address, but all three navigations are
// recorded, along with the post data. The Play calls only queue page events, which DoEvents
// delivers in call order. The false flag reports a frame document and the true flag the top-level
// one.
TEST_F(ControlsTest, WebBrowserRecordsNavigationsAndRaisesThePagesEventsThroughTheLoop) {
  auto form = std::make_unique<Form>("frmMain", loop_);
  auto& browser = form->Add<WebBrowser>("WebBrowser1");
  browser.on_before_navigate2 = [&](const Navigation& n, bool& cancel) {
    events_.push_back("BeforeNavigate2 " + n.url);
    cancel = n.url == "blocked";
  };
  browser.on_status_text_change = [&](const std::string& text) { events_.push_back(text); };
  browser.on_progress_change = [&](std::int32_t p, std::int32_t max) {
    events_.push_back(std::to_string(p) + "/" + std::to_string(max));
  };
  browser.on_document_complete = [&](const void* document, const std::string& url) {
    events_.push_back((document == browser.TopLevelDocument() ? "top " : "frame ") + url);
  };
  browser.Navigate("about:blank");
  browser.Navigate("host/Survey.php?", 0, "", "a=1&b=2", "Content-Type: x\r\n");
  browser.Navigate("blocked");
  EXPECT_EQ(browser.LocationURL(), "host/Survey.php?");
  ASSERT_EQ(browser.Navigations().size(), 3u);
  EXPECT_EQ(browser.Navigations()[1].post_data, "a=1&b=2");

  browser.PlayStatusText("Done");
  browser.PlayProgress(1000, 10000);
  browser.PlayDocumentComplete(false);
  browser.PlayDocumentComplete(true);
  EXPECT_EQ(events_.size(), 3u);  // nothing of the page before the loop runs
  loop_.DoEvents();
  EXPECT_THAT(events_,
              ElementsAre("BeforeNavigate2 about:blank", "BeforeNavigate2 host/Survey.php?",
                          "BeforeNavigate2 blocked", "Done", "1000/10000", "frame host/Survey.php?",
                          "top host/Survey.php?"));
  browser.PlayStatusText("late");
  // Destroying the form before the loop runs drops the queued "late" event, so the last event
  // stays the earlier one.
  form.reset();  // the window went before its browser's event ran
  loop_.DoEvents();
  EXPECT_EQ(events_.back(), "top host/Survey.php?");
}

// The rows of the picture's area that hold a pixel other than `paper`, as runs: each run's first
// row and its height, with the colours seen in it.
struct InkLine {
  int top;
  int height;
  std::set<draw::Color> colours;
};

// Scans the area row by row. A row with any ink either starts a new run, when the row above had
// none, or extends the current run by one and adds its colours. For example, ink on rows 3, 4 and
// 6 gives runs {3, 2} and {6, 1}.
std::vector<InkLine> InkLines(const draw::Surface& picture, const draw::Rect& area,
                              draw::Color paper) {
  std::vector<InkLine> lines;
  bool in_line = false;
  for (int y = area.top; y < area.bottom; ++y) {
    std::set<draw::Color> row;
    for (int x = area.left; x < area.right; ++x) {
      if (picture.GetPixel(x, y) != paper) row.insert(picture.GetPixel(x, y));
    }
    if (!row.empty() && !in_line) lines.push_back({y, 0, {}});
    if (!row.empty()) {
      ++lines.back().height;
      lines.back().colours.insert(row.begin(), row.end());
    }
    in_line = !row.empty();
  }
  return lines;
}

TEST_F(ControlsTest, WebBrowserShowsABlankPageEmptyAndAnyOtherAddressAsNotReached) {
  form_.Move(0, 0, 480 * kTwipsPerPixel, 320 * kTwipsPerPixel);
  auto& browser = form_.Add<WebBrowser>("WebBrowser1");
  browser.Move(0, 0, 480, 320);
  // Leaves out the one-pixel ring around the browser's 480 by 320 pixels, so only the page's
  // inside is scanned.
  const draw::Rect inside{1, 1, 479, 319};
  const draw::Color paper = draw::GetSysColor(draw::COLOR_WINDOW);
  browser.Navigate("about:blank");
  EXPECT_TRUE(InkLines(form_.Snapshot(), inside, paper).empty());

  // An address other than about:blank draws the not-reached page. Its seven ink runs are checked
  // for size and colour: the address in grey only, every other line in window text.
  browser.Navigate("http://www.example.invalid/Survey.php?Product=Pellumar&Version=1");
  const std::vector<InkLine> lines = InkLines(form_.Snapshot(), inside, paper);
  // The heading, "The address could not be reached:", the address, "Try this:" and three tries.
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GT(lines[0].height, lines[i].height) << "the heading is the largest text; line " << i;
  }
  const auto shows = [](const InkLine& line, draw::Color colour) {
    return line.colours.count(colour) != 0;
  };
  const draw::Color text = draw::GetSysColor(draw::COLOR_WINDOWTEXT);
  const draw::Color grey = draw::GetSysColor(draw::COLOR_GRAYTEXT);
  EXPECT_TRUE(shows(lines[2], grey) && !shows(lines[2], text)) << "the address, in grey";
  for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u}) EXPECT_TRUE(shows(lines[i], text)) << i;
}

// A missing key reads as the default given. Rewriting BTYPE changes its value but keeps its first
// place in Keys. Reading the string stored under TX as a bool fails with kTypeMismatch.
TEST(PropertyBagTest, ReadsWithDefaultsAndKeepsTheWriteOrder) {
  PropertyBag bag;
  EXPECT_EQ(bag.ReadProperty<std::int32_t>("BTYPE", 2), 2);
  bag.WriteProperty("BTYPE", std::int32_t{3});
  bag.WriteProperty("TX", std::string("&OK"));
  bag.WriteProperty("ENAB", true);
  bag.WriteProperty("FONT", draw::Font{"Arial", 8.25, true});
  bag.WriteProperty("BTYPE", std::int32_t{5});  // keeps its place
  EXPECT_EQ(bag.ReadProperty<std::int32_t>("BTYPE", 2), 5);
  EXPECT_EQ(bag.ReadProperty<std::string>("TX", ""), "&OK");
  EXPECT_TRUE(bag.ReadProperty<draw::Font>("FONT", {}).bold);
  EXPECT_THAT(bag.Keys(), ElementsAre("BTYPE", "TX", "ENAB", "FONT"));
  EXPECT_EQ(ErrorOf([&] { bag.ReadProperty<bool>("TX", false); }), text::kTypeMismatch);
}

}  // namespace
}  // namespace platform::ui
