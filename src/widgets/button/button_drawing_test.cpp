/*
 * Checks chButton's drawing pixel by pixel on real forms. Each Scene builds a form with one
 * command area and sets the button's properties. It shows the form, then brings the button into
 * the up, pressed or disabled look through a posted mouse press, the focus and the enabled flag.
 * Tests read the area's surface directly: single pixels against shades of the scheme colours,
 * inner-pixel scans with InkBounds and HasInnerPixelOf, or whole pictures of two scenes that
 * differ in one option. A virtual clock drives the event loop, so posted input is processed only
 * when DoEvents is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "widgets/button/ch_button.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

// The area's size in pixels. Expected coordinates in the tables are relative to it, such as W - 1
// for the right edge.
constexpr int W = 57;
constexpr int H = 17;

// Scheme 2 from this back colour: every entry differs from the others.
constexpr Color kFace = 0xC8D0D4;
constexpr Color kLight = 0xE7EFF3;
constexpr Color kHighlight = 0xF7FFFF;
constexpr Color kShadow = 0x889094;
constexpr Color kDark = 0x081014;
// kText is the fore colour each Scene sets, and kFace is the back colour it sets. The tests treat
// kFace as the face, so InkBounds against kFace finds anything drawn over it.
constexpr Color kText = 0x0000FF;

// The three looks the button draws. Scene reaches each one through input or the enabled flag
// rather than by naming it.
enum class Look { kUp, kPressed, kDisabled };

// The defaults give an up, unfocused, non-default type 2 button with ShowFocusRect on, no caption
// and the full height. Each test overrides only what it checks.
struct SceneOptions {
  std::int32_t type = 2;
  Look look = Look::kUp;
  bool focus = false;
  bool is_default = false;
  bool show_focus_rect = true;
  std::string caption;
  int height = H;
  draw::Font font{"Arial", 8.25, false};
};

// One button on a shown form, drawn in the requested look.
class Scene {
 public:
  // Properties are set after InitProperties and before the form is shown. Setting the default, the
  // press, the removal of the focus and the disabling all come after Show, in that order.
  Scene(ui::EventLoop& loop, const SceneOptions& o)
      : form_(std::make_shared<ui::Form>("frmPanel", loop)),
        area_(form_->Add<ui::CommandArea>("cmdVerify")),
        button_(area_) {
    form_->SetScaleMode(ui::vbPixels);
    form_->Move(0, 0, 200 * ui::kTwipsPerPixel, 100 * ui::kTwipsPerPixel);
    button_.UserControl_InitProperties();
    button_.SetColorScheme(kCustomColors);
    button_.SetBackColor(kFace);
    button_.SetForeColor(kText);
    button_.SetFont(o.font);
    button_.SetShowFocusRect(o.show_focus_rect);
    button_.SetCaption(o.caption);
    button_.SetButtonType(ButtonType{o.type});
    area_.Move(0, 0, W, o.height);
    form_->Show();
    if (o.is_default) form_->SetDefaultControl(&area_);
    // The mouse-down at (20, 8) falls inside the 57 by 17 area. No mouse-up is posted, so the
    // scene keeps the pressed look the tables expect.
    if (o.look == Look::kPressed) {
      ui::PostMouse(*form_, ui::InputMessage::Kind::kMouseDown, 20, 8, ui::vbLeftButton);
      loop.DoEvents();
    }
    // The focus is cleared after any press, so only scenes that ask for the focus keep it.
    if (!o.focus) form_->FocusOn(nullptr);
    if (o.look == Look::kDisabled) button_.SetEnabled(false);
  }

  Color Pixel(int x, int y) const { return Surface().GetPixel(x, y); }
  // std::as_const selects the area's const Surface overload, so reads go through a const surface.
  // Scribble uses the non-const overload instead.
  const draw::Surface& Surface() const { return std::as_const(area_).Surface(); }
  chButton& Button() { return button_; }
  std::uint64_t PictureChanges() const { return area_.PictureChanges(); }
  // Draws on the button's picture behind its back.
  void Scribble() { area_.Surface().FillRect({10, 5, 30, 12}, 0x123456); }

 private:
  // The declaration order sets the initialisation order, and each initializer uses the member
  // before it: the area comes from the form, and the button is built on the area.
  std::shared_ptr<ui::Form> form_;
  ui::CommandArea& area_;
  chButton button_;
};

// XOR with 0xFFFFFF flips all 24 colour bits. A focus rectangle is expected to invert each dot it
// draws.
Color Inverted(Color c) { return c ^ 0xFFFFFF; }

// The smallest rectangle of the inner pixels (two pixels in from each edge) that differ from
// the colour; empty when none does.
draw::Rect InkBounds(const draw::Surface& s, Color background) {
  // Starts inverted, with left and top at the far edges and right and bottom at zero, so the first
  // differing pixel sets all four sides. With no such pixel, {width, height, 0, 0} is returned;
  // this is the empty result the tests compare against. Right and bottom are exclusive, hence x +
  // 1 and y + 1.
  draw::Rect ink{s.Width(), s.Height(), 0, 0};
  for (int y = 2; y < s.Height() - 2; ++y) {
    for (int x = 2; x < s.Width() - 2; ++x) {
      if (s.GetPixel(x, y) == background) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  }
  return ink;
}

// Scans the same inner area as InkBounds, skipping the two-pixel border, so only caption or fill
// pixels count.
bool HasInnerPixelOf(const draw::Surface& s, Color colour) {
  for (int y = 2; y < s.Height() - 2; ++y) {
    for (int x = 2; x < s.Width() - 2; ++x) {
      if (s.GetPixel(x, y) == colour) return true;
    }
  }
  return false;
}

// loop_ is declared after clock_ because it is built from it. The virtual clock keeps real time
// out of the tests.
class ButtonDrawingTest : public ::testing::Test {
 protected:
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
};

// Names a look for failure messages. The final return covers only values outside the enum.
const char* LookName(Look look) {
  switch (look) {
    case Look::kUp: return "up";
    case Look::kPressed: return "pressed";
    case Look::kDisabled: return "disabled";
  }
  return "";
}

TEST_F(ButtonDrawingTest, EachTypeDrawsItsFaceAndBorderInEachLook) {
  // Shades in the comments: S(c, n) moves each channel of c by n, B(c, n) moves red and green by
  // n and blue by blue * n / 192; s3 is type 3's base 0xFAFFFF, B(face, +48), and p3 its pressed
  // base.
  const Color p3 = 0xD1DFDF;  // B(s3, -32)
  // Each row gives type, look, displayed as default, ShowFocusRect, x, y and the expected colour.
  // The scenes have no caption and no focus, so only the fill and the border decide the pixel.
  struct Case {
    std::int32_t type;
    Look look;
    bool is_default;
    bool show_focus_rect;
    int x;
    int y;
    Color expected;
  };
  const Look up = Look::kUp;
  const Look pressed = Look::kPressed;
  const Look disabled = Look::kDisabled;
  const Case cases[] = {
      // Type 1: dark outline, raised double bevel.
      {1, up, false, true, 1, 0, kDark},
      {1, up, false, true, 0, 0, kFace},
      {1, up, false, true, 1, 1, kHighlight},
      {1, up, false, true, 2, 2, kHighlight},
      {1, up, false, true, W - 2, 5, kShadow},
      {1, up, false, true, 5, H - 3, kShadow},
      {1, pressed, false, false, 1, 1, kShadow},
      {1, pressed, false, false, W - 2, 5, kHighlight},
      {1, pressed, false, false, 5, H - 2, kHighlight},
      {1, disabled, false, true, 1, 1, kHighlight},
      {1, disabled, false, true, W - 2, 5, kShadow},
      // Type 2: plain raised, dark outline as the default button.
      {2, up, false, true, 0, 0, kHighlight},
      {2, up, false, true, 1, 1, kLight},
      {2, up, false, true, W - 1, 5, kDark},
      {2, up, false, true, W - 2, 5, kShadow},
      {2, up, false, true, 5, H - 1, kDark},
      {2, up, true, true, 0, 0, kDark},
      {2, up, true, true, 1, 1, kHighlight},
      {2, up, true, true, 2, 2, kLight},
      {2, up, true, true, W - 2, 5, kDark},
      {2, up, true, true, W - 3, 5, kShadow},
      {2, up, true, false, 0, 0, kHighlight},  // no default outline without ShowFocusRect
      {2, pressed, false, true, 0, 0, kDark},  // flat dark frame even when not the default
      {2, pressed, false, true, W - 1, 5, kDark},
      {2, pressed, false, true, 1, 1, kShadow},
      {2, pressed, false, false, 0, 0, kDark},
      {2, pressed, false, false, W - 1, 5, kHighlight},
      {2, pressed, false, false, W - 2, 5, kLight},
      {2, pressed, false, false, 5, H - 1, kHighlight},
      {2, disabled, true, true, 0, 0, kHighlight},
      {2, disabled, true, true, W - 1, 5, kDark},
      // Type 3: gradient, dark blue border, glow for the default button.
      {3, up, false, true, 5, 0, 0x733C00},
      {3, up, false, true, 0, 5, 0x733C00},
      {3, up, false, true, 1, 1, 0x7B4D10},
      {3, up, false, true, 5, 1, 0xFFFFFF},      // B(s3, +16)
      {3, up, false, true, 1, 5, 0xF4FAFA},      // B(s3, -5)
      {3, up, false, true, W - 2, 5, 0xCCDBDB},  // B(s3, -36)
      {3, up, true, true, 1, 5, 0xE7AE8C},
      {3, up, true, true, 5, 1, 0xFFE7CE},
      {3, up, true, true, 5, 2, 0xF7D7BD},
      {3, up, true, true, 5, H - 2, 0xEF826B},
      {3, up, true, true, 2, 5, 0xF0D1B5},
      {3, up, true, true, W - 3, 5, 0xF0D1B5},
      {3, up, true, false, 5, 1, 0xFFFFFF},  // B(s3, +16)
      {3, pressed, false, true, 5, 0, 0x733C00},
      {3, pressed, false, true, 5, H - 2, 0xE2EFEF},  // B(p3, +16)
      {3, pressed, false, true, 5, 1, 0xAFBFBF},      // B(p3, -32)
      {3, pressed, false, true, 1, 5, 0xAFBFBF},      // B(p3, -32)
      {3, pressed, false, true, 2, 5, 0xBAC9C9},      // B(p3, -22)
      {3, pressed, true, true, W - 3, 5, p3},         // no glow when pressed
      {3, disabled, false, true, 10, 8, 0xDBE7E7},    // B(s3, -24)
      {3, disabled, false, true, 5, 0, 0x8DABAB},     // B(s3, -84)
      {3, disabled, false, true, 1, 1, 0x9DB7B7},     // B(s3, -72)
      // Type 4: light face, dark rounded outline, inner bevel.
      {4, up, false, true, 5, 0, kDark},
      {4, up, false, true, 1, 1, kDark},
      {4, up, false, true, 1, 2, kFace},
      {4, up, false, true, 5, 2, kHighlight},
      {4, up, false, true, 2, 5, kHighlight},
      {4, up, false, true, W - 3, 5, kFace},
      {4, up, false, true, W - 2, 5, kShadow},
      {4, up, false, true, 5, H - 2, kShadow},
      {4, up, false, true, 10, 8, kLight},
      {4, up, false, true, 2, H - 3, kLight},
      {4, up, false, true, W - 3, 2, kLight},
      {4, pressed, false, true, 10, 8, 0x788084},  // S(shadow, -16)
      {4, pressed, false, true, 1, 5, 0x485054},   // S(shadow, -64)
      {4, pressed, false, true, 2, 5, 0x687074},   // S(shadow, -32)
      {4, pressed, false, true, 2, 2, 0x485054},   // S(shadow, -64)
      {4, pressed, false, true, 1, 1, kDark},
      {4, pressed, false, true, W - 3, 5, kShadow},
      {4, pressed, false, true, W - 2, H - 3, 0x687074},  // S(shadow, -32)
      {4, pressed, false, true, W - 3, 1, 0x788084},      // S(shadow, -16)
      {4, disabled, false, true, 10, 8, kLight},
      {4, disabled, false, true, 5, 0, kDark},
      {4, disabled, false, true, 5, 2, kHighlight},
      // Type 5: flat.
      {5, up, false, true, 10, 8, 0xD4DCE0},  // S(face, +12)
      {5, up, false, true, 5, 1, kHighlight},
      {5, up, false, true, 0, 5, 0x6E767A},        // S(shadow, -26)
      {5, up, false, true, W - 2, 5, 0x6E767A},    // S(shadow, -26)
      {5, up, false, true, 1, H - 2, 0xA2AAAE},    // S(shadow, +26)
      {5, up, false, true, W - 2, 1, 0xA2AAAE},    // S(shadow, +26)
      {5, pressed, false, true, 10, 8, 0x98A0A4},  // S(shadow, +16)
      {5, pressed, false, true, W - 1, 5, kHighlight},
      {5, pressed, false, true, 5, H - 1, kHighlight},
      {5, disabled, false, true, 0, 0, kShadow},
      {5, disabled, false, true, W - 1, H - 1, kShadow},
      {5, disabled, false, true, 10, 8, kFace},
      // Type 6: light edges, double shadow right and bottom.
      {6, up, false, true, 0, 0, 0xEFF7FB},  // S(light, +8)
      {6, up, false, true, 1, 1, 0xEFF7FB},  // S(light, +8)
      {6, up, false, true, W - 1, 5, kShadow},
      {6, up, false, true, W - 2, 5, kShadow},
      {6, up, false, true, 5, H - 2, kShadow},
      {6, pressed, false, true, 0, 0, kShadow},
      {6, pressed, false, true, 1, 1, kShadow},
      {6, pressed, false, true, W - 1, 5, 0xEFF7FB},  // S(light, +8)
      {6, disabled, false, true, 0, 0, 0xEFF7FB},     // S(light, +8)
      {6, disabled, false, true, W - 1, 5, kShadow},
      // Type 7: thin raised.
      {7, up, false, true, 0, 0, kHighlight},
      {7, up, false, true, 1, 1, kFace},
      {7, up, false, true, W - 1, 5, kShadow},
      {7, up, false, true, 5, H - 1, kShadow},
      {7, pressed, false, true, 0, 0, kShadow},
      {7, pressed, false, true, W - 1, 5, kHighlight},
      {7, disabled, false, true, 0, 0, kHighlight},
      {7, disabled, false, true, 5, H - 1, kShadow},
  };
  // A fresh Scene per row keeps each case independent of the others.
  for (const Case& c : cases) {
    Scene scene(loop_, {.type = c.type,
                        .look = c.look,
                        .is_default = c.is_default,
                        .show_focus_rect = c.show_focus_rect,
                        .caption = {}});
    EXPECT_EQ(scene.Pixel(c.x, c.y), c.expected)
        << "type " << c.type << " " << LookName(c.look) << (c.is_default ? " default" : "")
        << (c.show_focus_rect ? "" : " no focus rect") << " at " << c.x << "," << c.y;
  }
}

// Type 9 matches no case in UserControl_Paint. Even with a caption, every inner pixel stays the
// face and InkBounds returns its empty {W, H, 0, 0}; the corner checks show that no border is
// drawn either.
TEST_F(ButtonDrawingTest, AnUnknownTypeDrawsTheFaceOnly) {
  for (const Look look : {Look::kUp, Look::kPressed, Look::kDisabled}) {
    Scene scene(loop_, {.type = 9, .look = look, .caption = "Verify"});
    EXPECT_EQ(InkBounds(scene.Surface(), kFace), (draw::Rect{W, H, 0, 0})) << LookName(look);
    EXPECT_EQ(scene.Pixel(0, 0), kFace);
    EXPECT_EQ(scene.Pixel(W - 1, H - 1), kFace);
  }
}

TEST_F(ButtonDrawingTest, TypeThreeGradientShiftsEachRowByItsRoundedStep) {
  struct Case {
    Look look;
    int height;
    int row;
    Color expected;
  };
  std::vector<Case> cases;
  // Height 17, up: rows 3 to 13 shift 0xFAFFFF by -4, -6, -7, -9, -10, -12, -13, -15, -16, -18,
  // -19 (blue scaled: 250 * n / 192).
  const Color up17[] = {0xF5FBFB, 0xF3F9F9, 0xF1F8F8, 0xEFF6F6, 0xEDF5F5, 0xEBF3F3,
                        0xEAF2F2, 0xE7F0F0, 0xE6EFEF, 0xE3EDED, 0xE2ECEC};
  for (int row = 3; row <= 13; ++row) cases.push_back({Look::kUp, 17, row, up17[row - 3]});
  // Pressed: rows 16 down to 2 shift 0xD1DFDF by -1, -2, -3, -4, -4, -5, -6, -7, -8, -9, -10,
  // -11, -11, -12, -13; here rows 3 to 13.
  const Color pressed17[] = {0xC4D3D3, 0xC6D4D4, 0xC6D4D4, 0xC7D5D5, 0xC8D6D6, 0xC9D7D7,
                             0xCAD8D8, 0xCBD9D9, 0xCCDADA, 0xCDDBDB, 0xCDDBDB};
  // Pressed rows count from the bottom: row r is drawn for y = 17 - r. Row 3 is therefore y = 14
  // and shifts by Nearest(14 * 15 / 17) = Nearest(12.35) = 12.
  for (int row = 3; row <= 13; ++row) {
    cases.push_back({Look::kPressed, 17, row, pressed17[row - 3]});
  }
  // Height 20: step 1.25, so 7.5 rounds to 8 and 12.5 to 12.
  cases.push_back({Look::kUp, 20, 6, 0xF0F7F7});
  cases.push_back({Look::kUp, 20, 10, 0xEBF3F3});
  // x = 10 keeps clear of the border and bevel columns, so the gradient row alone decides the
  // colour.
  for (const Case& c : cases) {
    Scene scene(loop_, {.type = 3, .look = c.look, .caption = {}, .height = c.height});
    EXPECT_EQ(scene.Pixel(10, c.row), c.expected)
        << LookName(c.look) << " height " << c.height << " row " << c.row;
  }
}

// Each case builds two scenes that differ only in focus, once with ShowFocusRect on and once with
// it off. Without ShowFocusRect, or where the type and look draw no mark, the two pictures must
// match byte for byte. Otherwise the expected mark is checked.
TEST_F(ButtonDrawingTest, FocusMarksShowOnlyWithShowFocusRect) {
  struct Case {
    std::int32_t type;
    Look look;
    bool is_default;
    std::optional<std::pair<int, int>> dot;   // a dot of the focus rectangle, if one shows
    std::optional<std::pair<int, int>> glow;  // type 3's top glow line, if it shows
    bool caption_frame;                       // type 5's mark
  };
  // Type 2 up shows a focus rectangle only as the default button. Type 3 shows the glow only when
  // up, type 4 shows nothing, and type 5 frames its caption instead.
  const Case cases[] = {
      {1, Look::kUp, false, std::pair{4, 4}, {}, false},
      {1, Look::kPressed, false, std::pair{4, 4}, {}, false},
      {2, Look::kUp, false, {}, {}, false},
      {2, Look::kUp, true, std::pair{4, 4}, {}, false},
      {2, Look::kPressed, false, std::pair{4, 4}, {}, false},
      {3, Look::kUp, false, {}, std::pair{5, 1}, false},
      {3, Look::kPressed, false, {}, {}, false},
      {4, Look::kUp, false, {}, {}, false},
      {4, Look::kPressed, false, {}, {}, false},
      {5, Look::kUp, false, {}, {}, true},
      {5, Look::kPressed, false, {}, {}, true},
      {6, Look::kUp, false, std::pair{4, 4}, {}, false},
      {6, Look::kPressed, false, std::pair{4, 4}, {}, false},
      {7, Look::kUp, false, std::pair{4, 4}, {}, false},
      {7, Look::kPressed, false, std::pair{4, 4}, {}, false},
  };
  const draw::Font font{"Arial", 8.25, false};
  const draw::Size bold_extent = draw::TextExtent({"Arial", 8.25, true}, "");
  // The test takes the empty caption's width as zero: W / 2 - 3 = 25, matching Nearest(57 - 0) / 2
  // - 3 in DrawType5CaptionFrame. The height comes from the bold font because type 5 measures in
  // bold.
  const int frame_x = W / 2 - 3;
  const int frame_y = (H - bold_extent.cy) / 2 - 1;
  for (const Case& c : cases) {
    const std::string what = "type " + std::to_string(c.type) + " " + LookName(c.look);
    for (const bool show_focus_rect : {true, false}) {
      SceneOptions options{.type = c.type,
                           .look = c.look,
                           .is_default = c.is_default,
                           .show_focus_rect = show_focus_rect,
                           .caption = {},
                           .font = font};
      Scene without(loop_, options);
      options.focus = true;
      Scene with(loop_, options);
      if (!show_focus_rect || (!c.dot && !c.glow && !c.caption_frame)) {
        EXPECT_EQ(with.Surface().Rgba(), without.Surface().Rgba())
            << what << (show_focus_rect ? "" : " without ShowFocusRect");
        continue;
      }
      if (c.dot) {
        // (4,4) must be inverted while (5,4) stays unchanged, which shows the rectangle is dotted
        // rather than solid.
        const auto [x, y] = *c.dot;
        EXPECT_EQ(with.Pixel(x, y), Inverted(without.Pixel(x, y))) << what;
        EXPECT_EQ(with.Pixel(x + 1, y), without.Pixel(x + 1, y)) << what << ": dotted";
      }
      if (c.glow) {
        // None of these scenes is the default, so the top glow line gets its fixed colour only
        // from the focus.
        EXPECT_EQ(with.Pixel(c.glow->first, c.glow->second), 0xFFE7CEu) << what;
      }
      // The frame colour must appear at the frame's corner with the focus and be absent without
      // it.
      if (c.caption_frame) {
        EXPECT_EQ(with.Pixel(frame_x, frame_y), 0xCC9999u) << what;
        EXPECT_NE(without.Pixel(frame_x, frame_y), 0xCC9999u) << what;
      }
    }
  }
}

// Covers every type, look, focus and default combination. Setting the same back colour must leave
// the picture's change count alone, because UserControl_Paint finds the same inputs and count.
// After Scribble draws behind the button's back, the same call must repaint and give exactly the
// first picture.
TEST_F(ButtonDrawingTest, EveryLookKeptInPlaceOfADrawingIsTheDrawingsPicture) {
  for (const std::int32_t type : {1, 2, 3, 4, 5, 6, 7, 9}) {
    for (const Look look : {Look::kUp, Look::kPressed, Look::kDisabled}) {
      for (const bool focus : {false, true}) {
        for (const bool is_default : {false, true}) {
          const std::string what = "type " + std::to_string(type) + " " + LookName(look) +
                                   (focus ? " focused" : "") + (is_default ? " default" : "");
          Scene scene(loop_, {.type = type,
                              .look = look,
                              .focus = focus,
                              .is_default = is_default,
                              .caption = "&Verify"});
          const std::vector<std::uint8_t> drawn = scene.Surface().Rgba();
          const std::uint64_t changes = scene.PictureChanges();
          scene.Button().SetBackColor(kFace);  // as it is: the picture is kept
          EXPECT_EQ(scene.PictureChanges(), changes) << what;
          scene.Scribble();
          scene.Button().SetBackColor(kFace);  // the picture changed: drawn anew
          EXPECT_EQ(scene.Surface().Rgba(), drawn) << what;
        }
      }
    }
  }
}

// Type 7's pressed caption is drawn in the moved rectangle, so the whole ink box must shift by
// exactly (1, 1).
TEST_F(ButtonDrawingTest, PressedCaptionMovesOnePixelRightAndDown) {
  Scene up(loop_, {.type = 7, .caption = "Verify"});
  Scene pressed(loop_, {.type = 7, .look = Look::kPressed, .caption = "Verify"});
  const draw::Rect at_rest = InkBounds(up.Surface(), kFace);
  ASSERT_FALSE(at_rest.IsEmpty());
  EXPECT_EQ(InkBounds(pressed.Surface(), kFace), at_rest.Offset(1, 1));
  // Centred in the button.
  EXPECT_LE(std::abs((at_rest.left + at_rest.right) - W), 2);
  // The sum of opposite edges equals the size when the box is exactly centred. A tolerance of 2
  // thus allows one pixel off centre horizontally, and 3 allows one and a half pixels vertically.
  EXPECT_LE(std::abs((at_rest.top + at_rest.bottom) - H), 3);
}

// The two pictures may differ only in the underline. It must lie on one row at or below the text's
// bottom, start at the text's left edge, be as wide as "O" within a pixel, and end before "K"
// begins.
TEST_F(ButtonDrawingTest, AnAmpersandUnderlinesTheNextCharacter) {
  const draw::Font font{"Arial", 8.25, false};
  Scene plain(loop_, {.type = 7, .caption = "OK", .font = font});
  Scene marked(loop_, {.type = 7, .caption = "&OK", .font = font});
  // The drawings differ in one row only: the underline below "O".
  std::vector<std::pair<int, int>> differing;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (plain.Pixel(x, y) != marked.Pixel(x, y)) differing.emplace_back(x, y);
    }
  }
  ASSERT_FALSE(differing.empty());
  // differing is filled row by row, left to right. Once all entries share one row, its front and
  // back are the underline's leftmost and rightmost pixels.
  const int row = differing.front().second;
  const int first = differing.front().first;
  const int last = differing.back().first;
  for (const auto& [x, y] : differing) EXPECT_EQ(y, row);
  const draw::Rect text = InkBounds(plain.Surface(), kFace);
  EXPECT_GE(row, text.bottom - 1);
  EXPECT_LE(std::abs(first - text.left), 1);
  EXPECT_LE(std::abs((last - first + 1) - draw::TextExtent(font, "O").cx), 1);
  EXPECT_LT(last, text.right - draw::TextExtent(font, "K").cx + 1);
}

// Types whose disabled look embosses must show both highlight and shadow inside the border. Types
// 5 and 6 draw a shadow caption only. Type 3 uses its own darker shade and no shadow at all.
TEST_F(ButtonDrawingTest, DisabledCaptionsShowTheirTypesShades) {
  struct Case {
    std::int32_t type;
    bool embossed;  // in highlight as well as shadow
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{4, true}, Case{7, true}, Case{5, false},
                       Case{6, false}}) {
    Scene scene(loop_, {.type = c.type, .look = Look::kDisabled, .caption = "HHH"});
    EXPECT_TRUE(HasInnerPixelOf(scene.Surface(), kShadow)) << "type " << c.type;
    EXPECT_EQ(HasInnerPixelOf(scene.Surface(), kHighlight), c.embossed) << "type " << c.type;
  }
  Scene type3(loop_, {.type = 3, .look = Look::kDisabled, .caption = "HHH"});
  EXPECT_TRUE(HasInnerPixelOf(type3.Surface(), 0x739797));  // 0xFAFFFF shifted by -104, blue scaled
  EXPECT_FALSE(HasInnerPixelOf(type3.Surface(), kShadow));
}

// For both a regular and a bold font, the focused type 5 picture must leave the surface's font at
// the font's own bold. The caption frame is still placed from the bold extent.
TEST_F(ButtonDrawingTest, TypeFiveDrawsBoldAndGivesTheFontItsOwnBoldBack) {
  for (const bool bold : {false, true}) {
    const draw::Font font{"Arial", 8.25, bold};
    Scene scene(loop_, {.type = 5, .focus = true, .caption = "Save", .font = font});
    EXPECT_EQ(scene.Surface().GetFont().bold, bold);
    // The caption frame is measured in bold whatever the font.
    const draw::Size extent = draw::TextExtent({"Arial", 8.25, true}, "Save");
    const int x = (W - extent.cx) / 2 - 3;
    const int y = (H - extent.cy) / 2 - 1;
    // The frame is cx + 6 wide, so its left side is at x and its right side at x + cx + 5. One
    // pixel further must not have the frame colour. y + 1 lies on the sides, just below the top
    // line.
    EXPECT_EQ(scene.Pixel(x, y + 1), 0xCC9999u) << "bold " << bold;
    EXPECT_EQ(scene.Pixel(x + extent.cx + 5, y + 1), 0xCC9999u) << "bold " << bold;
    EXPECT_NE(scene.Pixel(x + extent.cx + 6, y + 1), 0xCC9999u) << "bold " << bold;
  }
  // Without the focus the caption alone shows: as wide as the bold text, not the regular one.
  Scene scene(loop_, {.type = 5, .caption = "Lookup", .font = {"Arial", 8.25, false}});
  const int ink = InkBounds(scene.Surface(), 0xD4DCE0).Width();  // the face lightened by 12
  const int bold = draw::TextExtent({"Arial", 8.25, true}, "Lookup").cx;
  const int regular = draw::TextExtent({"Arial", 8.25, false}, "Lookup").cx;
  // The bold and regular widths must differ, or the comparison below would prove nothing.
  ASSERT_NE(bold, regular);
  EXPECT_LT(std::abs(ink - bold), std::abs(ink - regular));
}

}  // namespace
}  // namespace pellumar
