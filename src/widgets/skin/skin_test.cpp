// The skin's layout checked on pixels: element places, the window outline, hit areas and the
// painted form.

#include "widgets/skin/skin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "support/runtime_errors.h"
#include "widgets/skin/skin_elements.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
using testing_support::ErrorOf;

// The two skinned forms' size: 9630 x 7650 twips, 642 x 510 pixels.
constexpr int kWidthTwips = 9630;
constexpr int kHeightTwips = 7650;

// Each test runs once per scale mode, from the instantiation at the end, so every pixel result
// must come out the same in both units.
class SkinTest : public ::testing::TestWithParam<int> {
 protected:
  SkinTest() {
    // The scale mode is set first because AddSkinElements sizes its pictures and handles through
    // ScaleUnits in this mode.
    form_.SetScaleMode(GetParam());
    form_.Move(0, 0, kWidthTwips, kHeightTwips);
    AddSkinElements(form_);
    // This caption differs from the form's own, so the copy that SkinForm makes can be told apart.
    Title().SetCaption("About Pellumar");
    form_.SetCaption("Form1");
    form_.Show();
  }

  ui::Label& Title() { return form_.Get<ui::Label>("lblTitle"); }
  draw::Rect Bounds(const char* name, int index = -1) {
    return form_.Get<ui::Control>(name, index).PixelBounds();
  }
  std::uint32_t PixelAt(const draw::Surface& surface, int x, int y) {
    // Masking off the top byte compares only the colour's low 24 bits.
    return surface.GetPixel(x, y) & 0xFFFFFF;
  }

  // Members are built in declaration order, so the clock must come before the loop that takes it,
  // and the loop before the form.
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::Form form_{"frmMain", loop_};
};

struct Placed {
  const char* name;
  int index;
  draw::Rect bounds;  // pixels
};

TEST_P(SkinTest, PlacesEveryElementAlongTheOuterEdges) {
  SkinForm(form_, true);
  // Expected pixels for 642 x 510: imgWindowRight is 510 - 38 = 472 high at x = 642 - 19 = 623.
  // The top and bottom handles are 642 - 39 = 603 long from x = 19, and the corner handles sit 11
  // in from the edges, e.g. at (631, 499).
  const Placed placed[] = {
      {"lblTitle", -1, draw::Rect::FromXywh(16, 7, 400, 17)},
      {"imgTitleLeft", -1, draw::Rect::FromXywh(0, 0, 642, 30)},
      {"imgWindowLeft", -1, draw::Rect::FromXywh(0, 30, 19, 450)},
      {"imgWindowBottomLeft", -1, draw::Rect::FromXywh(0, 480, 642, 30)},
      {"imgWindowRight", -1, draw::Rect::FromXywh(623, 30, 19, 472)},
      {"imgTitleClose", -1, draw::Rect::FromXywh(620, 8, 17, 17)},
      {"imgTitleHelp", -1, draw::Rect::FromXywh(603, 8, 17, 17)},
      {"Resizer", 0, draw::Rect::FromXywh(0, 30, 5, 450)},
      {"Resizer", 1, draw::Rect::FromXywh(637, 30, 5, 450)},
      {"Resizer", 2, draw::Rect::FromXywh(19, 0, 603, 5)},
      {"Resizer", 3, draw::Rect::FromXywh(19, 505, 603, 5)},
      {"Resizer", 4, draw::Rect::FromXywh(631, 499, 11, 11)},
      {"Resizer", 5, draw::Rect::FromXywh(0, 499, 11, 11)},
      {"Resizer", 6, draw::Rect::FromXywh(631, 0, 11, 11)},
      {"Resizer", 7, draw::Rect::FromXywh(0, 0, 11, 11)},
  };
  for (const Placed& p : placed) {
    EXPECT_EQ(Bounds(p.name, p.index), p.bounds) << p.name << " " << p.index;
    // The elements start hidden by AddSkinElements, so SkinForm(form_, true) must make every one
    // visible.
    EXPECT_TRUE(form_.Get<ui::Control>(p.name, p.index).Visible()) << p.name << " " << p.index;
  }
  EXPECT_EQ(form_.Caption(), "About Pellumar");
  EXPECT_EQ(form_.BackColor(), 0xCFCFCFu);
}

TEST_P(SkinTest, RoundsTheWindowCornersByA24PixelEllipse) {
  SkinForm(form_, true);
  EXPECT_EQ(form_.BorderStyle(), ui::vbBSNone) << "a skinned form draws its own frame";
  ASSERT_TRUE(form_.WindowRegion().has_value());
  EXPECT_EQ(*form_.WindowRegion(), draw::Region::RoundRectangle(0, 0, 642, 510, 24, 24));
  struct Point {
    int x, y;
    bool inside;
  };
  // (3, 3) lies outside the corner ellipse, while (12, 0) and (0, 12) lie where the edge runs
  // straight. (642, 255) and (321, 510) lie just past the 642 x 510 rectangle.
  const Point points[] = {
      {0, 0, false},    {3, 3, false},    {641, 0, false},   {641, 509, false}, {0, 509, false},
      {12, 0, true},    {0, 12, true},    {8, 8, true},      {321, 0, true},    {0, 255, true},
      {641, 255, true}, {321, 509, true}, {642, 255, false}, {321, 510, false},
  };
  const draw::Surface snapshot = form_.Snapshot();
  // Pixel (0, 0) is cut away and shows what lies behind the window. The centre must differ from
  // it, or the comparisons below would prove nothing.
  const std::uint32_t desktop = PixelAt(snapshot, 0, 0);
  EXPECT_NE(desktop, PixelAt(snapshot, 321, 255));
  for (const Point& p : points) {
    EXPECT_EQ(form_.WindowRegion()->Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
    if (!p.inside && p.x < 642 && p.y < 510) {
      EXPECT_EQ(PixelAt(snapshot, p.x, p.y), desktop) << p.x << "," << p.y;
    }
  }
}

// Each probe names the topmost control under a pixel, so the handles must lie above the frame
// pictures: (2, 255) hits Resizer 0, not imgWindowLeft beneath it.
TEST_P(SkinTest, HitAreasAndTheirPointers) {
  SkinForm(form_, true);
  struct Hit {
    int x, y;
    const char* name;
    int index;
    int pointer;
  };
  const Hit hits[] = {
      {2, 255, "Resizer", 0, ui::vbSizeWE},
      {639, 255, "Resizer", 1, ui::vbSizeWE},
      {321, 2, "Resizer", 2, ui::vbSizeNS},
      {321, 507, "Resizer", 3, ui::vbSizeNS},
      {636, 504, "Resizer", 4, ui::vbSizeNWSE},
      {5, 504, "Resizer", 5, ui::vbSizeNESW},
      {636, 5, "Resizer", 6, ui::vbSizeNESW},
      {5, 5, "Resizer", 7, ui::vbSizeNWSE},
      {628, 16, "imgTitleClose", -1, ui::vbDefault},
      {611, 16, "imgTitleHelp", -1, ui::vbDefault},
      {40, 15, "lblTitle", -1, ui::vbDefault},
      {500, 20, "imgTitleLeft", -1, ui::vbDefault},
      {10, 255, "imgWindowLeft", -1, ui::vbDefault},
      {630, 495, "imgWindowRight", -1, ui::vbDefault},
      {321, 490, "imgWindowBottomLeft", -1, ui::vbDefault},
  };
  for (const Hit& h : hits) {
    const ui::Control* at = form_.ControlAt(h.x, h.y);
    ASSERT_NE(at, nullptr) << h.x << "," << h.y;
    EXPECT_EQ(at->Name(), h.name) << h.x << "," << h.y;
    EXPECT_EQ(at->Index(), h.index) << h.x << "," << h.y;
    EXPECT_EQ(at->MousePointer(), h.pointer) << h.x << "," << h.y;
  }
  EXPECT_EQ(form_.ControlAt(321, 255), nullptr);  // the client area
  EXPECT_EQ(form_.ControlAt(1, 1), nullptr);      // cut off by the rounded corner
}

TEST_P(SkinTest, WithoutHandlesTheyStayHiddenWhereTheFormPutThem) {
  auto& handle = form_.Get<ui::Control>("Resizer", 3);
  // Resizer 3 gets a place that SkinForm would never give it, so unchanged bounds show that the
  // layout skipped the handles.
  handle.Move(ScaleUnits(form_, 50), ScaleUnits(form_, 60), ScaleUnits(form_, 70),
              ScaleUnits(form_, 5));
  SkinForm(form_, false);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(form_.Get<ui::Control>("Resizer", i).Visible()) << i;
  EXPECT_EQ(Bounds("Resizer", 3), draw::Rect::FromXywh(50, 60, 70, 5));
  EXPECT_EQ(Bounds("imgWindowRight"), draw::Rect::FromXywh(623, 30, 19, 472));
  // With Resizer 0 hidden, its spot falls through to the picture below it.
  EXPECT_EQ(form_.ControlAt(2, 255)->Name(), "imgWindowLeft");
}

TEST_P(SkinTest, PaintsTheFrameAroundTheGreyClientArea) {
  SkinForm(form_, true);
  const draw::Surface snapshot = form_.Snapshot();
  const auto& pictures = DefaultSkinPictures();
  const auto picture_pixel = [](const ui::Picture& p, int x, int y) {
    return p->GetPixel(x, y) & 0xFFFFFF;
  };
  EXPECT_EQ(PixelAt(snapshot, 321, 255), 0xCFCFCFu);
  // Each screen pixel is compared with the picture pixel at the same offset: the close icon placed
  // at (620, 8) shows its pixel (8, 8) at (628, 16).
  EXPECT_EQ(PixelAt(snapshot, 628, 8 + 8), picture_pixel(pictures.titleClose, 8, 8));
  EXPECT_EQ(PixelAt(snapshot, 603 + 1, 8 + 8), picture_pixel(pictures.titleHelp, 1, 8));
  EXPECT_EQ(PixelAt(snapshot, 500, 29), picture_pixel(pictures.titleLeft, 0, 29));
  EXPECT_EQ(PixelAt(snapshot, 10, 480), picture_pixel(pictures.windowBottomLeft, 0, 0));
  // The handles are images without a picture: the frame shows through them.
  EXPECT_EQ(PixelAt(snapshot, 321, 2), picture_pixel(pictures.titleLeft, 0, 2));
  // imgWindowLeft stretches its 19 x 30 piece down to 450 rows, so column 2 of any row matches row
  // 0 of the picture.
  EXPECT_EQ(PixelAt(snapshot, 2, 255), picture_pixel(pictures.windowLeft, 2, 0));
}

TEST_P(SkinTest, MissingElementStopsTheLayoutWithEarlierStepsDone) {
  // This form holds only lblTitle and imgTitleLeft. SkinForm gets past the title, the window
  // region and the title strip, then stops at imgWindowLeft with error 340.
  ui::Form bare("frmFeedback", loop_);
  bare.SetScaleMode(GetParam());
  bare.Move(0, 0, kWidthTwips, kHeightTwips);
  auto& title = bare.Add<ui::Label>("lblTitle");
  title.SetCaption("Your Feedback");
  auto& strip = bare.Add<ui::Image>("imgTitleLeft");
  EXPECT_EQ(ErrorOf([&] { SkinForm(bare, true); }), 340);
  EXPECT_EQ(bare.Caption(), "Your Feedback");
  EXPECT_EQ(bare.BackColor(), kSkinBackColor);
  EXPECT_TRUE(bare.WindowRegion().has_value());
  // The strip placed before the failure keeps its full width of 642 pixels.
  EXPECT_EQ(strip.PixelBounds().Width(), 642);
}

TEST_P(SkinTest, FormsTooSmallForTheSkinGetEmptyElementsNotNegativeOnes) {
  // Form sizes are given in twips in both scale modes, as in the constructor: 38 * 15 by 40 * 15
  // twips make a 38 x 40 pixel form. For imgWindowLeft, h - 60 = -20 becomes 0, while
  // imgWindowRight keeps h - 38 = 2.
  form_.Move(0, 0, 38 * 15, 40 * 15);
  SkinForm(form_, true);
  EXPECT_EQ(Bounds("imgWindowLeft").Height(), 0);
  EXPECT_EQ(Bounds("imgWindowRight").Height(), 2);
  EXPECT_EQ(Bounds("Resizer", 2), draw::Rect::FromXywh(19, 0, 0, 5));  // 38 - 39 pixels long
  // Resizer 1 sits at x = 38 - 5 = 33, and its height of 40 - 60 is clamped to 0.
  EXPECT_EQ(Bounds("Resizer", 1), draw::Rect::FromXywh(33, 30, 5, 0));
  EXPECT_EQ(*form_.WindowRegion(), draw::Region::RoundRectangle(0, 0, 38, 40, 24, 24));
}

INSTANTIATE_TEST_SUITE_P(ScaleModes, SkinTest, ::testing::Values(ui::vbPixels, ui::vbTwips),
                         [](const auto& test) {
                           return test.param == ui::vbPixels ? std::string("Pixels")
                                                             : std::string("Twips");
                         });

}  // namespace
}  // namespace pellumar
