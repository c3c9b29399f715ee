// A form holding one control of every kind, painted into a snapshot and checked where a
// control's own colour must show (not on font glyphs).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_area.h"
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
#include "platform/ui/draw/png.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "support/temp_dir.h"

namespace platform::ui {
namespace {

// Colours keep red in the low byte, as the RGB note shows (0xC7 is 199), so kRed is 0x0000FF and
// kBlue is 0xFF0000.
constexpr draw::Color kPanelBack = 0xB3D0C7;  // the panel's back colour (RGB 199, 208, 179)
constexpr draw::Color kToolBack = 0xA9CFCC;
constexpr draw::Color kContactBack = 0xD5E6E0;
constexpr draw::Color kRed = 0x0000FF;
constexpr draw::Color kBlue = 0xFF0000;
constexpr draw::Color kGreen = 0x00FF00;

// Each test builds a 400 x 300 pixel form, with its own virtual clock and event loop, and paints
// it into a snapshot.
class SnapshotTest : public ::testing::Test {
 protected:
  SnapshotTest() {
    // System colours are reset before each test and again after it, so the colour set in
    // SystemColoursReachTheControlsThatUseThem does not carry over into other tests.
    draw::ResetSysColors();
    form_.SetScaleMode(vbPixels);
    // The form's size is given in twips; with vbPixels, every control's Move below takes pixels.
    form_.Move(0, 0, 400 * kTwipsPerPixel, 300 * kTwipsPerPixel);
    form_.SetBackColor(kPanelBack);
    form_.SetFont({"Arial", 8.25});
  }
  ~SnapshotTest() override { draw::ResetSysColors(); }

  std::uint32_t At(const draw::Surface& s, int x, int y) const { return s.GetPixel(x, y); }
  // True when some pixel of the rectangle has the colour.
  static bool AnyPixel(const draw::Surface& s, const draw::Rect& r, draw::Color color) {
    // The rectangle is half-open: left and top are searched, right and bottom are not. An empty
    // rectangle gives false.
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (s.GetPixel(x, y) == color) return true;
      }
    }
    return false;
  }

  // The members are built in the order they are declared, and each one needs the one before it.
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"Pellumar", loop_};
};

TEST_F(SnapshotTest, EveryKindOfControlShowsItsOwnColours) {
  auto& label = form_.Add<Label>("lblCF_Name");
  // The label covers pixels 5 to 94 and 5 to 20, so pixel 94,20 is its last corner, away from the
  // caption.
  label.Move(5, 5, 90, 16);
  label.SetCaption("Personal Name");
  label.SetBackColor(kToolBack);

  auto& box = form_.Add<TextBox>("txtCF_Name");
  box.Move(100, 5, 90, 18);
  box.SetBackColor(kContactBack);
  box.SetText("Jane Doe");

  auto& frame = form_.Add<Frame>("FrToolPanel");
  frame.Move(200, 0, 195, 120);
  frame.SetCaption("Tool Panel");
  frame.SetBackColor(kToolBack);
  auto& check = form_.Add<CheckBox>("chkBatch");
  // Once the check box is in the frame, its Move is measured from the frame's corner. Its box
  // lands at 205,20 on the form, which is where the tick is searched.
  check.SetContainer(&frame);
  check.Move(5, 20, 80, 17);
  check.SetBackColor(kToolBack);
  check.SetCaption("Batch");
  check.SetValue(vbChecked);
  auto& option = form_.Add<OptionButton>("OpAddress", 0);
  option.SetContainer(&frame);
  option.Move(5, 40, 80, 17);
  option.SetBackColor(kToolBack);
  option.SetCaption("Business");
  option.SetValue(true);
  auto& spill = form_.Add<Label>("lblSpill");  // reaches past the frame: clipped there
  spill.SetContainer(&frame);
  // The label spans frame pixels 150 to 250 and 100 to 150, but the frame ends at 195 by 120. On
  // the form, 394,115 lies inside the frame and 394,125 lies below it.
  spill.Move(150, 100, 100, 50);
  spill.SetBackColor(kRed);

  auto& area = form_.Add<CommandArea>("cmdVerify");
  area.Move(5, 30, 57, 17);
  area.Surface().Clear(kBlue);
  // The region leaves out only the area's top-left pixel, so form pixel 5,30 shows the form behind
  // it.
  area.SetWindowRegion(
      draw::Region::Rectangle(0, 0, 57, 17).Difference(draw::Region::Rectangle(0, 0, 1, 1)));

  auto& combo = form_.Add<ComboBox>("ComboLookupType", 0);
  combo.Move(5, 55, 120, 20);
  combo.AddItem("US Address Verification Status");
  combo.SetListIndex(0);

  auto& list = form_.Add<ListBox>("List1");
  list.Move(5, 80, 120, 60);
  list.AddItem("CSIDL_DESKTOP");
  list.AddItem("CSIDL_PROGRAMS");
  list.SetListIndex(1);

  auto& slider = form_.Add<Slider>("SliderTimerTimeOut");
  slider.Move(5, 145, 120, 24);
  slider.SetMin(1);
  slider.SetMax(30);
  slider.SetValue(1);

  auto& bar = form_.Add<ProgressBar>("PrBarRunnning");
  bar.Move(5, 175, 102, 12);
  bar.SetValue(50);

  // The control has three tabs and starts on page 0. Only the green label on page 0 may show, and
  // the red one on page 1 must not.
  auto& tabs = form_.Add<TabControl>("SSTab3", -1, 3);
  tabs.Move(130, 125, 140, 90);
  tabs.SetTabCaption(0, "Address");
  tabs.SetTabCaption(1, "Codes");
  tabs.SetTabCaption(2, "Advanced");
  auto& on_shown_page = form_.Add<Label>("lblShown");
  on_shown_page.SetContainer(&tabs, 0);
  on_shown_page.Move(10, 40, 20, 20);
  on_shown_page.SetBackColor(kGreen);
  auto& on_hidden_page = form_.Add<Label>("lblHidden");
  on_hidden_page.SetContainer(&tabs, 1);
  on_hidden_page.Move(40, 40, 20, 20);
  on_hidden_page.SetBackColor(kRed);

  auto& image = form_.Add<Image>("imgNet1");
  image.Move(280, 130, 16, 16);
  auto picture = std::make_shared<draw::Surface>(4, 4, kBlue);
  image.SetPicture(picture);
  // A 4 x 4 blue picture is stretched over 16 x 16 pixels at 280,130, so 288,138 falls inside it.
  image.SetStretch(true);

  auto& hidden = form_.Add<Label>("txtStatus");
  hidden.Move(300, 130, 20, 20);
  hidden.SetBackColor(kRed);
  // The label is red but hidden, so its square must keep the form's colour.
  hidden.SetVisible(false);

  auto& pane = form_.Add<RichTextBox>("rtbStatus", 2);
  pane.Move(5, 220, 250, 40);
  // The colour table's entry 1 is pure red, and \cf1 paints the text in it. Only some red pixel is
  // looked for, so the check does not depend on where glyphs fall.
  pane.SetTextRTF(R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset0 Arial;}})"
                  R"({\colortbl ;\red255\green0\blue0;}\f0\fs40\cf1\b WWWW MMMM\b0\par})");

  auto& browser = form_.Add<WebBrowser>("WebBrowser1");
  // The browser and the timer are only added and painted; no pixel is checked for them.
  browser.Move(270, 220, 120, 70);
  form_.Add<Timer>("Timer1").SetInterval(600);

  form_.Show();
  const draw::Surface shot = form_.Snapshot();
  ASSERT_EQ(shot.Width(), 400);
  ASSERT_EQ(shot.Height(), 300);

  EXPECT_EQ(At(shot, 399, 299), kPanelBack) << "the form's back colour";
  EXPECT_EQ(At(shot, 94, 20), kToolBack) << "label back";
  EXPECT_EQ(At(shot, 188, 21), kContactBack) << "inside the text box";
  // Column 100 is the text box's left edge, where its border is framed in COLOR_BTNSHADOW.
  EXPECT_EQ(At(shot, 100, 14), draw::GetSysColor(draw::COLOR_BTNSHADOW)) << "text box border";
  EXPECT_EQ(At(shot, 390, 80), kToolBack) << "inside the frame";
  EXPECT_TRUE(AnyPixel(shot, {205, 20, 220, 37}, draw::GetSysColor(draw::COLOR_WINDOWTEXT)))
      << "the tick";
  EXPECT_EQ(At(shot, 211, 48), draw::GetSysColor(draw::COLOR_WINDOWTEXT)) << "the option's dot";
  EXPECT_EQ(At(shot, 394, 115), kRed) << "the spilling label inside the frame";
  EXPECT_NE(At(shot, 394, 125), kRed) << "the spilling label outside the frame";
  EXPECT_EQ(At(shot, 30, 38), kBlue) << "the owner-drawn area's picture";
  EXPECT_EQ(At(shot, 5, 30), kPanelBack) << "its cut corner shows the form";
  EXPECT_EQ(At(shot, 118, 58), draw::GetSysColor(draw::COLOR_BTNFACE)) << "drop-down button";
  EXPECT_TRUE(AnyPixel(shot, {6, 81, 124, 110}, draw::GetSysColor(draw::COLOR_HIGHLIGHT)))
      << "the selected row";
  // The thumb is at Min, so it sits at the slider's left end, and pixel 9,150 falls on its face.
  EXPECT_EQ(At(shot, 9, 150), draw::GetSysColor(draw::COLOR_BTNFACE)) << "thumb at Min";
  // Value 50 fills the bar only part of the way: x 40 falls in the fill and x 80 past it.
  EXPECT_EQ(At(shot, 40, 181), draw::GetSysColor(draw::COLOR_HIGHLIGHT)) << "progress fill";
  EXPECT_NE(At(shot, 80, 181), draw::GetSysColor(draw::COLOR_HIGHLIGHT)) << "progress rest";
  EXPECT_TRUE(AnyPixel(shot, {130, 125, 270, 215}, kGreen)) << "the shown page's control";
  EXPECT_FALSE(AnyPixel(shot, {130, 125, 270, 215}, kRed)) << "the hidden page's control";
  EXPECT_EQ(At(shot, 288, 138), kBlue) << "the stretched picture";
  EXPECT_EQ(At(shot, 310, 140), kPanelBack) << "a hidden control";
  EXPECT_TRUE(AnyPixel(shot, {5, 220, 255, 260}, kRed)) << "the rich text's red run";

  // The snapshot survives a round trip through a PNG file.
  testing_support::TempDir dir;
  const std::string path = dir / "form.png";
  form_.SavePng(path);
  const draw::Surface loaded = draw::LoadPng(path);
  // The whole RGBA buffer must match exactly, so saving and loading the PNG may lose nothing.
  EXPECT_EQ(loaded.Rgba(), shot.Rgba());
}

TEST_F(SnapshotTest, TheFormsWindowRegionClipsItsPicture) {
  auto& label = form_.Add<Label>("lblTitle");
  label.Move(0, 0, 400, 30);
  label.SetBackColor(kRed);
  // The corners are rounded with a 24-pixel ellipse. Pixel 0,0 and pixel 0,299 fall outside the
  // region and show the desktop colour, while 12,0 lies on the top edge inside it.
  form_.SetWindowRegion(draw::Region::RoundRectangle(0, 0, 400, 300, 24, 24));
  form_.Show();
  const draw::Surface shot = form_.Snapshot();
  EXPECT_EQ(At(shot, 0, 0), draw::GetSysColor(draw::COLOR_BACKGROUND)) << "cut corner";
  EXPECT_EQ(At(shot, 12, 0), kRed);
  EXPECT_EQ(At(shot, 0, 299), draw::GetSysColor(draw::COLOR_BACKGROUND));
  EXPECT_EQ(At(shot, 200, 150), kPanelBack);
}

TEST_F(SnapshotTest, SystemColoursReachTheControlsThatUseThem) {
  auto& box = form_.Add<TextBox>("txtPhAreaCode1");  // in the system's window colour
  box.Move(10, 10, 80, 20);
  form_.Show();
  // The colour changes after Show and before the snapshot, so the box must take its system colour
  // when it is painted. Pixel 88,28 lies just inside its border.
  draw::SetSysColor(draw::COLOR_WINDOW, kGreen);
  EXPECT_EQ(At(form_.Snapshot(), 88, 28), kGreen);
}

}  // namespace
}  // namespace platform::ui
