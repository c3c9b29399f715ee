/*
 * Drives chButton through a form with a virtual clock and posted input, checking looks, raised
 * events, window regions, access keys and persistence. The fixture builds type 2 buttons in system
 * colours and records each raised event as text with its arguments. It reads looks from single
 * surface pixels: the top-left corner tells up from pressed, and a marked pixel at (30, 8) tells
 * whether anything painted over it. Run handles pending input, then advances the clock 10 seconds,
 * so presses in separate runs are never paired into a double click.
 */
#include "widgets/button/ch_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "support/runtime_errors.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = ui::InputMessage::Kind;
using namespace std::chrono_literals;

// The size the region pictures below assume: corners at columns 54 to 56 and rows 14 to 16.
constexpr int kWidth = 57;
constexpr int kHeight = 17;
// A colour no look of the button uses: a pixel that keeps it was not drawn over.
constexpr Color kMark = 0x123456;

// Records the events a button raises to its container.
class ButtonEvents {
 public:
  // Replaces each of the button's event handlers, so a test that wants its own handler sets it
  // after AddButton, as the cancel test does.
  void Watch(chButton& button, const std::string& name) {
    button.on_click = [this, name] { entries_.push_back(name + ".Click"); };
    button.on_mouse_down = Mouse(name + ".MouseDown");
    button.on_mouse_move = Mouse(name + ".MouseMove");
    button.on_mouse_up = Mouse(name + ".MouseUp");
    button.on_key_down = Key(name + ".KeyDown");
    button.on_key_up = Key(name + ".KeyUp");
    button.on_key_press = [this, name](std::int16_t& key_ascii) {
      entries_.push_back(name + ".KeyPress " + std::to_string(key_ascii));
    };
  }
  // Returns the entries so far and clears them, so each check sees only what followed the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(entries_, {}); }

 private:
  ui::MouseHandler Mouse(std::string what) {
    return [this, what](std::int16_t& b, std::int16_t& s, float& x, float& y) {
      // Coordinates are truncated to whole numbers: a left MouseDown at (10, 5) with no shift
      // reads "MouseDown 1,0,10,5".
      entries_.push_back(what + " " + std::to_string(b) + "," + std::to_string(s) + "," +
                         std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    };
  }
  ui::KeyHandler Key(std::string what) {
    return [this, what](std::int16_t& k, std::int16_t& s) {
      entries_.push_back(what + " " + std::to_string(k) + "," + std::to_string(s));
    };
  }
  std::vector<std::string> entries_;
};

class ChButtonTest : public ::testing::Test {
 protected:
  ChButtonTest() : form_("frmPanel", loop_) {
    // Pixel scale mode makes area sizes, positions and posted mouse coordinates all pixels; the
    // form is 300 x 100 pixels.
    form_.SetScaleMode(ui::vbPixels);
    form_.Move(0, 0, 300 * ui::kTwipsPerPixel, 100 * ui::kTwipsPerPixel);
  }
  // Restores the system colours, which one test changes.
  ~ChButtonTest() override { draw::ResetSysColors(); }

  // A type 2 button in the system colours (up: white top-left corner; pressed: black), placed
  // at (left, 0).
  chButton& AddButton(const std::string& name, std::string_view caption, int left = 0) {
    auto& area = form_.Add<ui::CommandArea>(name);
    buttons_.push_back(std::make_unique<chButton>(area));
    chButton& button = *buttons_.back();
    // Properties come before the caption and the move; the move runs the first resize, which draws
    // the button.
    button.UserControl_InitProperties();
    button.SetCaption(caption);
    area.Move(left, 0, kWidth, kHeight);
    events_.Watch(button, name);
    return button;
  }
  ui::CommandArea& Area(const std::string& name) { return form_.Get<ui::CommandArea>(name); }
  // "up" or "pressed", from the top-left corner of a type 2 button.
  std::string Look(const std::string& name) {
    // Type 2 looks differ at the top-left pixel: highlight when up, dark shadow when pressed.
    const Color corner = Area(name).Surface().GetPixel(0, 0);
    if (corner == draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT)) return "up";
    if (corner == draw::GetSysColor(draw::COLOR_3DDKSHADOW)) return "pressed";
    return "other";
  }
  // Plants kMark at (30, 8); Redrawn becomes true once any painting has overwritten it.
  void Mark(const std::string& name) { Area(name).Surface().SetPixel(30, 8, kMark); }
  bool Redrawn(const std::string& name) { return Area(name).Surface().GetPixel(30, 8) != kMark; }
  void Post(Kind kind, int x, int y, std::int16_t button = ui::vbLeftButton) {
    ui::PostMouse(form_, kind, x, y, button);
  }
  void PostKey(Kind kind, std::int16_t key, std::int16_t shift = 0) {
    // Posts one raw key message with no KeyPress, unlike ui::PostKey, so a test can hold a key
    // down across runs.
    loop_.PostInput(form_, {kind, 0, 0, 0, shift, key});
  }
  void Run() {
    loop_.DoEvents();
    clock_.Advance(10s);  // presses in separate runs never make a double click
  }

  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::Form form_;
  std::vector<std::unique_ptr<chButton>> buttons_;
  ButtonEvents events_;
};

TEST_F(ChButtonTest, LeftClickShowsThePressedLookUntilReleaseThenClicks) {
  AddButton("cmdVerify", "Verify");
  form_.Show();
  // Down at (10, 5), inside the 57 x 17 button.
  Post(Kind::kMouseDown, 10, 5);
  Run();
  EXPECT_EQ(Look("cmdVerify"), "pressed");
  Post(Kind::kMouseUp, 10, 5);
  Run();
  EXPECT_EQ(Look("cmdVerify"), "up");
  // One Refresh, made by UserControl_Click before raising Click.
  EXPECT_EQ(Area("cmdVerify").RefreshCount(), 1);
  EXPECT_THAT(events_.Take(), ElementsAre("cmdVerify.MouseDown 1,0,10,5",
                                          "cmdVerify.MouseUp 1,0,10,5", "cmdVerify.Click"));
}

TEST_F(ChButtonTest, LeavingWhilePressedShowsUpAndComingBackShowsPressed) {
  AddButton("cmdVerify", "Verify");
  form_.Show();
  Post(Kind::kMouseDown, 10, 5);
  Post(Kind::kMouseMove, 100, 5);  // the button keeps the mouse while it is held
  // Both messages are handled before the look is read, so only the state after leaving shows.
  Run();
  EXPECT_EQ(Look("cmdVerify"), "up");
  Post(Kind::kMouseMove, 12, 5);
  Run();
  EXPECT_EQ(Look("cmdVerify"), "pressed");
  Post(Kind::kMouseMove, 100, 5);
  Post(Kind::kMouseUp, 100, 5);  // released away: no click
  Run();
  EXPECT_EQ(Look("cmdVerify"), "up");
  EXPECT_THAT(events_.Take(),
              ElementsAre("cmdVerify.MouseDown 1,0,10,5", "cmdVerify.MouseMove 1,0,100,5",
                          "cmdVerify.MouseMove 1,0,12,5", "cmdVerify.MouseMove 1,0,100,5",
                          "cmdVerify.MouseUp 1,0,100,5"));
}

TEST_F(ChButtonTest, MovesThatChangeNoLookDrawNothing) {
  AddButton("cmdVerify", "Verify");
  form_.Show();
  struct Case {
    const char* what;
    std::int16_t buttons;
  };
  // Button codes 0, 2 and 4 mean none, right and middle, as the logged MouseMove arguments show.
  for (const Case c : {Case{"no button held", 0}, Case{"right button held", ui::vbRightButton},
                       Case{"middle button held", ui::vbMiddleButton}}) {
    Mark("cmdVerify");
    Post(Kind::kMouseMove, 20, 5, c.buttons);
    Run();
    // With no button held the look is already up and the unforced Redraw does nothing; right and
    // middle moves skip drawing entirely.
    EXPECT_FALSE(Redrawn("cmdVerify")) << c.what;
  }
  EXPECT_THAT(events_.Take(),
              ElementsAre("cmdVerify.MouseMove 0,0,20,5", "cmdVerify.MouseMove 2,0,20,5",
                          "cmdVerify.MouseMove 4,0,20,5"));
}

TEST_F(ChButtonTest, SettingWhatTheButtonShowsAlreadyPaintsNothing) {
  chButton& button = AddButton("cmdUpdate", "&Update");
  form_.Show();
  // Painting the snapshot clears the form's changed area, so any later repaint shows up in
  // ChangedArea.
  draw::Surface window = form_.Snapshot();
  form_.PaintChanges(window);
  const std::uint64_t changes = Area("cmdUpdate").PictureChanges();
  const struct {
    const char* property;
    std::function<void()> set;
  } unchanged[] = {
      {"Enabled", [&] { button.SetEnabled(true); }},
      {"BackColor", [&] { button.SetBackColor(button.BackColor()); }},
      {"ForeColor", [&] { button.SetForeColor(button.ForeColor()); }},
      {"Caption", [&] { button.SetCaption("&Update"); }},
      {"Font", [&] { button.SetFont(draw::Font(button.Font())); }},
      {"ColorScheme", [&] { button.SetColorScheme(button.ColorScheme()); }},
      {"ShowFocusRect", [&] { button.SetShowFocusRect(true); }},
  };
  // Each setter forces a redraw, but with equal drawing inputs the area's picture stays the same
  // and nothing is repainted.
  for (const auto& c : unchanged) {
    c.set();
    EXPECT_TRUE(form_.ChangedArea().IsEmpty()) << c.property;
    EXPECT_EQ(Area("cmdUpdate").PictureChanges(), changes) << c.property;
  }
  // A real change must repaint, which shows the checks above can fail.
  button.SetEnabled(false);
  EXPECT_FALSE(form_.ChangedArea().IsEmpty());
  EXPECT_NE(Area("cmdUpdate").PictureChanges(), changes);
}

TEST_F(ChButtonTest, RightButtonDrawsNothingClicksNothingAndSilencesTheAccessKey) {
  AddButton("cmdVerify", "&Verify");
  form_.Show();
  Mark("cmdVerify");
  // PostClick presses and releases at the area's centre, (28, 8) for 57 x 17.
  ui::PostClick(Area("cmdVerify"), ui::vbRightButton);
  Run();
  // The right press skips the pressed look, and Click refuses a non-left last mouse button.
  EXPECT_FALSE(Redrawn("cmdVerify"));
  EXPECT_THAT(events_.Take(),
              ElementsAre("cmdVerify.MouseDown 2,0,28,8", "cmdVerify.MouseUp 2,0,28,8"));

  // The access key reaches UserControl_Click, which still sees the right button; only the KeyUp of
  // 'V' (86) with the Alt mask (4) is logged.
  ui::PostKey(form_, 'V', ui::vbAltMask);
  Run();
  EXPECT_THAT(events_.Take(), ElementsAre("cmdVerify.KeyUp 86,4"));

  // A Space release sets the last mouse button back to the left one.
  ui::PostKey(form_, ui::vbKeySpace);
  ui::PostKey(form_, 'V', ui::vbAltMask);
  Run();
  // The Space keystroke clicks on its release, and the access key after it now clicks too, giving
  // two Click entries.
  EXPECT_THAT(events_.Take(), ElementsAre("cmdVerify.KeyDown 32,0", "cmdVerify.MouseDown 1,1,1,1",
                                          "cmdVerify.KeyPress 32", "cmdVerify.KeyUp 32,0",
                                          "cmdVerify.MouseUp 1,1,1,1", "cmdVerify.Click",
                                          "cmdVerify.Click", "cmdVerify.KeyUp 86,4"));
}

TEST_F(ChButtonTest, SpaceHeldShowsPressedAndItsReleaseClicks) {
  AddButton("cmdVerify", "Verify");
  form_.Show();
  // A raw key down leaves Space held, so the pressed look can be checked before the release.
  PostKey(Kind::kKeyDown, ui::vbKeySpace);
  Run();
  EXPECT_EQ(Look("cmdVerify"), "pressed");
  PostKey(Kind::kKeyUp, ui::vbKeySpace);
  Run();
  EXPECT_EQ(Look("cmdVerify"), "up");
  // No KeyPress entry appears, because the raw PostKey posts only down and up messages.
  EXPECT_THAT(events_.Take(),
              ElementsAre("cmdVerify.KeyDown 32,0", "cmdVerify.MouseDown 1,1,1,1",
                          "cmdVerify.KeyUp 32,0", "cmdVerify.MouseUp 1,1,1,1", "cmdVerify.Click"));
}

TEST_F(ChButtonTest, SpaceReleaseWithoutItsPressNeitherDrawsNorClicks) {
  AddButton("cmdVerify", "Verify");
  form_.Show();
  // 'A' (65) becomes the last key, so the Space release finds no matching press.
  PostKey(Kind::kKeyDown, 'A');
  Run();
  Mark("cmdVerify");
  PostKey(Kind::kKeyUp, ui::vbKeySpace);
  Run();
  EXPECT_FALSE(Redrawn("cmdVerify"));
  EXPECT_THAT(events_.Take(), ElementsAre("cmdVerify.KeyDown 65,0", "cmdVerify.KeyUp 32,0"));
}

TEST_F(ChButtonTest, TheContainerMayCancelTheKeyInItsKeyDown) {
  chButton& button = AddButton("cmdVerify", "Verify");
  // Set after AddButton, this replaces the logging handler, so no KeyDown entry appears.
  button.on_key_down = [](std::int16_t& key_code, std::int16_t&) { key_code = 0; };
  form_.Show();
  Mark("cmdVerify");
  // Space with its code set to 0 never reaches PressAsMouse, and its release finds last key 0.
  ui::PostKey(form_, ui::vbKeySpace);
  Run();
  EXPECT_FALSE(Redrawn("cmdVerify"));
  EXPECT_THAT(events_.Take(), ElementsAre("cmdVerify.KeyPress 32", "cmdVerify.KeyUp 32,0"));
}

TEST_F(ChButtonTest, DoubleClickPressesAgainWithItsFixedArguments) {
  AddButton("cmdVerify", "Verify");
  form_.Show();
  // Both clicks are handled in one DoEvents without a clock advance, so the second press counts as
  // a double click.
  Post(Kind::kMouseDown, 10, 5);
  Post(Kind::kMouseUp, 10, 5);
  Post(Kind::kMouseDown, 10, 5);
  loop_.DoEvents();
  EXPECT_EQ(Look("cmdVerify"), "pressed");
  Post(Kind::kMouseUp, 10, 5);
  loop_.DoEvents();
  EXPECT_EQ(Look("cmdVerify"), "up");
  // The second press logs PressAsMouse's fixed arguments 1,1,1,1, and its release raises no Click.
  EXPECT_THAT(
      events_.Take(),
      ElementsAre("cmdVerify.MouseDown 1,0,10,5", "cmdVerify.MouseUp 1,0,10,5", "cmdVerify.Click",
                  "cmdVerify.MouseDown 1,1,1,1", "cmdVerify.MouseUp 1,0,10,5"));
}

TEST_F(ChButtonTest, ArrowKeysMoveTheFocusThroughTheTabOrder) {
  AddButton("cmdVerify", "Verify");
  AddButton("cmdUpdate", "Update", 60);
  AddButton("cmdContact", "Restore", 120);
  form_.Show();
  struct Case {
    std::int16_t key;
    const char* focus;
  };
  // Right and Down go forward in the tab order, Left and Up back: from cmdVerify to cmdUpdate to
  // cmdContact, then back.
  for (const Case c : {Case{ui::vbKeyRight, "cmdUpdate"}, Case{ui::vbKeyDown, "cmdContact"},
                       Case{ui::vbKeyLeft, "cmdUpdate"}, Case{ui::vbKeyUp, "cmdVerify"}}) {
    ui::PostKey(form_, c.key);
    Run();  // the key; the keystroke it sends comes at the next pass
    Run();
    ASSERT_NE(form_.ActiveControl(), nullptr);
    EXPECT_EQ(form_.ActiveControl()->Name(), c.focus) << "key " << c.key;
  }
}

TEST_F(ChButtonTest, AccessKeyClicksAnEnabledButtonOnly) {
  chButton& help = AddButton("cmdHelp", "Online &Help");
  AddButton("cmdVerify", "Verify", 60);
  form_.Show();
  // Alt+H matches the key "h" from "Online &Help", which both focuses the area and clicks it.
  ui::PostKey(form_, 'H', ui::vbAltMask);
  Run();
  EXPECT_EQ(form_.ActiveControl(), &Area("cmdHelp"));
  // The Click comes before the KeyUp of 'H' (72) with Alt (4).
  EXPECT_THAT(events_.Take(), ElementsAre("cmdHelp.Click", "cmdHelp.KeyUp 72,4"));

  // Disabled, the button reacts to neither its access key nor a click.
  help.SetEnabled(false);
  ui::PostKey(form_, 'H', ui::vbAltMask);
  ui::PostClick(Area("cmdHelp"));
  Run();
  EXPECT_THAT(events_.Take(), IsEmpty());
}

TEST_F(ChButtonTest, DisabledButtonTakesNoInputAndEnablingGivesItBack) {
  chButton& button = AddButton("cmdVerify", "Verify");
  form_.Show();
  button.SetEnabled(false);
  EXPECT_FALSE(Area("cmdVerify").Enabled());
  EXPECT_EQ(Look("cmdVerify"), "up");  // type 2 disabled keeps the plain up border
  Mark("cmdVerify");
  ui::PostClick(Area("cmdVerify"));
  ui::PostKey(form_, ui::vbKeySpace);
  Run();
  // The disabled area delivers neither the click nor Space, so nothing is painted or raised.
  EXPECT_FALSE(Redrawn("cmdVerify"));
  EXPECT_THAT(events_.Take(), IsEmpty());

  button.SetEnabled(true);
  ui::PostClick(Area("cmdVerify"));
  Run();
  EXPECT_THAT(events_.Take(), ElementsAre("cmdVerify.MouseDown 1,0,28,8",
                                          "cmdVerify.MouseUp 1,0,28,8", "cmdVerify.Click"));
}

TEST_F(ChButtonTest, ButtonOutlivingItsFormAndFormOutlivingItsButtonAreSafe) {
  auto form = std::make_shared<ui::Form>("frmMain", loop_);
  auto& area = form->Add<ui::CommandArea>("btnOK");
  auto early = std::make_unique<chButton>(area);
  early->UserControl_InitProperties();
  early.reset();  // the area hears nobody now
  area.Move(0, 0, 81, 20);
  // Without the button's handlers the resize paints only the area's own back colour at the corner.
  EXPECT_EQ(area.Surface().GetPixel(0, 0), draw::ResolveColor(area.BackColor()));

  auto late = std::make_unique<chButton>(area);
  // Destroying the form first expires the life token, so the button's destructor leaves the dead
  // area alone.
  form.reset();
  late.reset();
}

// --- Access keys ---

TEST(ButtonAccessKeysTest, TakesTheCharacterAfterTheFirstSingleAmpersand) {
  struct Case {
    const char* caption;
    const char* keys;
  };
  // Only one doubled "&" is skipped: "&&&X" gives "x", while "&&&&C" and "&&A&&B&C" give none
  // because the second candidate is doubled too.
  for (const Case c :
       {Case{"Online &Help", "h"}, Case{"&OK", "o"}, Case{"&&&X", "x"}, Case{"A&&B", ""},
        Case{"Save&", ""}, Case{"X", ""}, Case{"&", ""}, Case{"Verify", ""}, Case{"&&&&C", ""},
        Case{"&&A&&B&C", ""}, Case{"&&&", ""}, Case{"&1", "1"}, Case{"&\xC4rger", "\xE4"}}) {
    EXPECT_EQ(ButtonAccessKeys(c.caption), c.keys) << c.caption;
  }
}

// --- Properties and persistence ---

TEST_F(ChButtonTest, EverySetterTellsTheContainerItsPropertyBagKey) {
  chButton& button = AddButton("cmdVerify", "Verify");
  std::vector<std::string> changed;
  // Receives the key each setter passes to PropertyChanged.
  Area("cmdVerify").on_property_changed = [&](std::string_view key) { changed.emplace_back(key); };
  struct Case {
    std::function<void()> set;
    const char* key;
  };
  // Every value differs from the current one, so each call must repaint the marked pixel.
  const Case cases[] = {
      {[&] { button.SetBackColor(0xC8D0D4); }, "BCOL"},
      {[&] { button.SetForeColor(0x000000); }, "FCOL"},
      {[&] { button.SetButtonType(kButtonGradient); }, "BTYPE"},
      {[&] { button.SetCaption("&OK"); }, "TX"},
      {[&] { button.SetEnabled(false); }, "ENAB"},
      {[&] {
         button.SetFont(draw::Font{"Arial", 8.25, true});
       },
       "FONT"},
      {[&] { button.SetColorScheme(kCustomColors); }, "COLTYPE"},
      {[&] { button.SetShowFocusRect(false); }, "FOCUSR"},
  };
  for (const Case& c : cases) {
    changed.clear();
    Mark("cmdVerify");
    c.set();
    EXPECT_THAT(changed, ElementsAre(c.key));
    EXPECT_TRUE(Redrawn("cmdVerify")) << c.key;
  }
  // The final state shows the effects on the area: the caption's access key, the font and the
  // disabled window.
  EXPECT_EQ(Area("cmdVerify").AccessKeys(), "o");
  EXPECT_EQ(Area("cmdVerify").Font(), (draw::Font{"Arial", 8.25, true}));
  EXPECT_FALSE(Area("cmdVerify").Enabled());
}

TEST_F(ChButtonTest, ANewInstanceStoresAllEightKeysWithTheirDefaults) {
  // Written right after InitProperties with an empty caption, so every key holds its default.
  chButton& button = AddButton("cmdVerify", "");
  ui::PropertyBag bag;
  button.UserControl_WriteProperties(bag);
  EXPECT_THAT(bag.Keys(),
              ElementsAre("BTYPE", "TX", "ENAB", "FONT", "COLTYPE", "FOCUSR", "BCOL", "FCOL"));
  // Each read uses a fallback unlike the expected value, so a missing key would fail; BTYPE stores
  // 2 for the raised default and COLTYPE 1 for the system scheme.
  EXPECT_EQ(bag.ReadProperty("BTYPE", std::int32_t{0}), 2);
  EXPECT_EQ(bag.ReadProperty("TX", std::string("?")), "");
  EXPECT_TRUE(bag.ReadProperty("ENAB", false));
  // The font default is the area's font at construction, which here equals the form's font.
  EXPECT_EQ(bag.ReadProperty("FONT", draw::Font{"none"}), form_.Font());
  EXPECT_EQ(bag.ReadProperty("COLTYPE", std::int32_t{0}), 1);
  EXPECT_TRUE(bag.ReadProperty("FOCUSR", false));
  EXPECT_EQ(bag.ReadProperty("BCOL", std::int32_t{0}),
            static_cast<std::int32_t>(draw::GetSysColor(draw::COLOR_BTNFACE)));
  EXPECT_EQ(bag.ReadProperty("FCOL", std::int32_t{-1}),
            static_cast<std::int32_t>(draw::GetSysColor(draw::COLOR_BTNTEXT)));
}

TEST_F(ChButtonTest, StoredPropertiesComeBackThroughTheBag) {
  chButton& stored = AddButton("btnOK", "&OK");
  // Every property is moved away from its default before writing.
  stored.SetButtonType(kButtonFlat);
  stored.SetEnabled(false);
  stored.SetFont(draw::Font{"Arial", 9, true});
  stored.SetColorScheme(kFixedGreys);
  stored.SetShowFocusRect(false);
  stored.SetBackColor(0xC8D0D4);
  stored.SetForeColor(0x0000FF);
  ui::PropertyBag bag;
  stored.UserControl_WriteProperties(bag);

  auto& area = form_.Add<ui::CommandArea>("btnSysInfo");
  chButton loaded(area);
  // A fresh button on a new area, filled only from the bag.
  loaded.UserControl_ReadProperties(bag);
  EXPECT_EQ(loaded.ButtonType(), kButtonFlat);
  EXPECT_EQ(loaded.Caption(), "&OK");
  EXPECT_FALSE(loaded.Enabled());
  EXPECT_EQ(loaded.Font(), (draw::Font{"Arial", 9, true}));
  EXPECT_EQ(loaded.ColorScheme(), kFixedGreys);
  EXPECT_FALSE(loaded.ShowFocusRect());
  EXPECT_EQ(loaded.BackColor(), 0xC8D0D4u);
  EXPECT_EQ(loaded.ForeColor(), 0x0000FFu);
  // The window follows the stored state.
  EXPECT_FALSE(area.Enabled());
  EXPECT_EQ(area.Font(), (draw::Font{"Arial", 9, true}));
  EXPECT_EQ(area.AccessKeys(), "o");
}

TEST_F(ChButtonTest, MissingKeysTakeTheirDefaultsWithTheSystemColoursOfThatMoment) {
  auto& area = form_.Add<ui::CommandArea>("btnOK");
  chButton button(area);
  // Colours changed after construction still become the defaults, because ReadProperties reads
  // them at call time.
  draw::SetSysColor(draw::COLOR_BTNFACE, 0x112233);
  draw::SetSysColor(draw::COLOR_BTNTEXT, 0x445566);
  button.UserControl_ReadProperties(ui::PropertyBag{});
  EXPECT_EQ(button.ButtonType(), kButtonRaised);
  EXPECT_EQ(button.Caption(), "");
  EXPECT_TRUE(button.Enabled());
  EXPECT_EQ(button.Font(), form_.Font());
  EXPECT_EQ(button.ColorScheme(), kSystemColors);
  EXPECT_TRUE(button.ShowFocusRect());
  EXPECT_EQ(button.BackColor(), 0x112233u);
  EXPECT_EQ(button.ForeColor(), 0x445566u);
}

TEST_F(ChButtonTest, AKeyOfTheWrongTypeIsATypeMismatch) {
  auto& area = form_.Add<ui::CommandArea>("btnOK");
  chButton button(area);
  ui::PropertyBag bag;
  // A string under BTYPE, which ReadProperties reads as a 32-bit integer.
  bag.WriteProperty("BTYPE", std::string("three"));
  EXPECT_THAT([&] { button.UserControl_ReadProperties(bag); }, testing_support::RaisesError(13));
}

TEST_F(ChButtonTest, ReadingDrawsNothingUntilTheFirstResize) {
  auto& area = form_.Add<ui::CommandArea>("cmdVerify");
  chButton button(area);
  button.UserControl_ReadProperties(ui::PropertyBag{});
  // ReadProperties redraws, but with no size the surface stays 0 wide; the first Move draws the up
  // look.
  EXPECT_EQ(area.Surface().Width(), 0);
  area.Move(0, 0, kWidth, kHeight);
  EXPECT_EQ(Look("cmdVerify"), "up");
}

// The window region near the corners of a 57 x 17 button: rows 0-2 and 14-16 of columns 0-2
// and 54-56, "#" for a pixel inside the region and "." for one cut away.
std::vector<std::string> CornerPicture(const ui::CommandArea& area) {
  std::vector<std::string> rows;
  for (const int y : {0, 1, 2, 14, 15, 16}) {
    std::string row;
    // HitTest tells whether a pixel lies inside the window region.
    for (const int x : {0, 1, 2, 54, 55, 56}) row += area.HitTest(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

int CutPixels(const ui::CommandArea& area) {
  int cut = 0;
  for (int y = 0; y < kHeight; ++y) {
    // Counts misses over all 57 x 17 pixels, so cuts away from the sampled corners would show too.
    for (int x = 0; x < kWidth; ++x) cut += area.HitTest(x, y) ? 0 : 1;
  }
  return cut;
}

TEST_F(ChButtonTest, TheWindowRegionCutsTheCornersOfEachType) {
  chButton& button = AddButton("cmdVerify", "Verify");
  const std::vector<std::string> plain = {"######", "######", "######",
                                          "######", "######", "######"};
  struct Case {
    const char* name;
    std::int32_t type;
    std::vector<std::string> corners;
    int cut;  // pixels of the whole button outside the region
  };
  // clang-format off
  const Case cases[] = {
      {"type 1: one pixel at each corner", 1,
       {".####.",
        "######",
        "######",
        "######",
        "######",
        ".####."}, 4},
      {"type 2: plain", 2, plain, 0},
      {"type 3: three pixels at each corner", 3,
       {"..##..",
        ".####.",
        "######",
        "######",
        ".####.",
        "..##.."}, 12},
      {"type 4: as type 3", 4,
       {"..##..",
        ".####.",
        "######",
        "######",
        ".####.",
        "..##.."}, 12},
      {"type 5: top right and bottom left", 5,
       {"#####.",
        "######",
        "######",
        "######",
        "######",
        ".#####"}, 2},
      {"type 6: plain", 6, plain, 0},
      {"type 7: plain", 7, plain, 0},
      {"unknown type 9: plain", 9, plain, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.SetButtonType(ButtonType{c.type});  // rebuilds the region at once
    EXPECT_EQ(CornerPicture(Area("cmdVerify")), c.corners);
    EXPECT_EQ(CutPixels(Area("cmdVerify")), c.cut);
  }
}

}  // namespace
}  // namespace pellumar
