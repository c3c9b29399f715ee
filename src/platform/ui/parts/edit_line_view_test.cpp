// A single-line text box and a drop-down combo's edit part scroll sideways to keep the caret in
// view, as the platform's auto-scrolling edit control does: a caret past the right edge brings
// it two thirds of the way in (no further than the text's end at the right edge), past the left
// edge a third of the way in, always in whole characters; text that fits starts at the left.

#include "platform/ui/parts/edit_line_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/parts/press_repeat.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;

// A box 100 pixels wide: its line shows between the 2-pixel margins, the last column kept for
// the caret after the text's end.
constexpr int kBoxWidth = 100;
constexpr int kView = kBoxWidth - 2 * 2 - 1;

// "012345678901..." of n digits.
std::string Digits(int n) {
  std::string digits;
  for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + i % 10);
  return digits;
}

// How far (pixels, right positive) the strokes of a box of a picture, kBoxWidth wide at `left`
// and 21 high from `top_b`, stand from those of another from `top_a`: the shift, up to a digit
// and a half either way, that best lines up the two boxes' columns of ink. Glyphs stand at
// quarter pixels along their line, so the same digits drawn from another start may stand up to
// half a pixel apart; a view a digit off stands about a digit off.
int StrokesShift(const draw::Surface& shot, int left, int top_a, int top_b) {
  const auto ink = [&](int x, int top) {
    int sum = 0;
    for (int y = 0; y < 21; ++y) sum += 255 - draw::GreenOf(shot.GetPixel(x, top + y));
    return sum;
  };
  constexpr int kReach = 9;
  int best_shift = 0;
  long best = -1;
  for (int shift = -kReach; shift <= kReach; ++shift) {
    long difference = 0;
    for (int x = left + kReach; x < left + kBoxWidth - kReach; ++x) {
      difference += std::abs(ink(x, top_a) - ink(x + shift, top_b));
    }
    if (best < 0 || difference < best) {
      best = difference;
      best_shift = shift;
    }
  }
  return best_shift;
}

class EditLineViewTest : public ::testing::Test {
 protected:
  EditLineViewTest() {
    form_.SetScaleMode(vbPixels);
    form_.Move(0, 0, 300 * kTwipsPerPixel, 200 * kTwipsPerPixel);
    box_.Move(10, 10, kBoxWidth, 21);
    form_.Show();
    box_.SetFocus();
  }

  // Pixels from the line's start to the edge after the first `n` digits.
  int Edge(int n) const { return draw::TextExtent(box_.Font(), Digits(n)).cx; }
  // The digits whose edges the rules pick: the last edge at or before `x`, the first at or after
  // it, the nearest.
  int DigitsBefore(int x) const {
    int n = 0;
    while (Edge(n + 1) <= x) ++n;
    return n;
  }
  int DigitsAfter(int x) const {
    int n = 0;
    while (Edge(n) < x) ++n;
    return n;
  }
  int DigitsNearest(int x) const {
    int n = 0;
    while (x >= (Edge(n) + Edge(n + 1)) / 2) ++n;
    return n;
  }
  // The digits that the view shows whole from the line's start.
  int Fitting() const { return DigitsBefore(kView); }

  void Keys(std::int16_t key, int times = 1, std::int16_t shift = 0) {
    for (int i = 0; i < times; ++i) PostKey(form_, key, shift);
    loop_.DoEvents();
  }
  // The mouse at a pixel of the box, its middle row.
  void Mouse(Kind kind, int x, std::int16_t buttons = vbLeftButton) {
    const draw::Rect bounds = box_.PixelBounds();
    PostMouse(form_, kind, bounds.left + x, bounds.top + 10, buttons);
    loop_.DoEvents();
  }
  void Wait(std::chrono::milliseconds time) {
    clock_.Advance(time);
    loop_.DoEvents();
  }

  // The scroll that shows the caret after `caret` digits of `length`, by the rule, from a view
  // scrolled by `from` pixels.
  int Expected(int caret, int length, int from) const {
    const int caret_x = Edge(caret);
    const int total = Edge(length);
    if (total <= kView) return 0;
    if (caret_x < from) return Edge(DigitsBefore(caret_x - kView / 3));
    if (caret_x > from + kView) {
      const int goal = std::min(caret_x - (kView - kView / 3), total - kView);
      return Edge(DigitsAfter(goal));  // the first whole digit from there
    }
    return from;
  }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"frmEdit", loop_};
  TextBox& box_ = form_.Add<TextBox>("txtEdit");
};

TEST_F(EditLineViewTest, AccentedCapitalsShowWholeWhereTheBoxHasRoomForTheFont) {
  const std::string text =
      "MONTR\xC9"
      "AL";
  const draw::Color back = draw::ResolveColor(box_.BackColor());
  // The pixels of a picture's part that are not the background.
  const auto ink = [&](const draw::Surface& picture, const draw::Rect& part) {
    int count = 0;
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) count += picture.GetPixel(x, y) != back;
    }
    return count;
  };
  // The text drawn alone in the middle of a roomy rectangle.
  draw::Surface roomy(200, 60, back);
  roomy.SetFont(box_.Font());
  roomy.SetTextColor(draw::ResolveColor(box_.ForeColor()));
  roomy.DrawText(text, {10, 10, 190, 50},
                 draw::DT_LEFT | draw::DT_VCENTER | draw::DT_SINGLELINE | draw::DT_NOPREFIX);
  const int whole = ink(roomy, {0, 0, 200, 60});
  ASSERT_GT(draw::AccentRoom(box_.Font()), 0) << "the font's accents rise above its ascent";

  const struct {
    const char* what;
    int height;
    bool shows_whole;
  } cases[] = {
      {"a box of ACT!'s card", 21, true},
      {"a box just tall enough for the line and its accents", 16, true},
      {"a box lower than the line", 12, false},
  };
  box_.SetText(text);
  form_.FocusOn(nullptr);  // no caret
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box_.SetHeight(c.height);
    const draw::Rect bounds = box_.PixelBounds();
    const int shown = ink(form_.Snapshot(),
                          {bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1});
    if (c.shows_whole) {
      EXPECT_EQ(shown, whole);
    } else {
      EXPECT_LT(shown, whole);
    }
  }
}

TEST_F(EditLineViewTest, TheViewFollowsTheCaretAsTheUserTypesMovesAndDeletes) {
  constexpr int kLength = 40;
  PostText(form_, Digits(kLength));
  loop_.DoEvents();
  EXPECT_EQ(box_.HorizontalOffset(), Expected(kLength, kLength, 0)) << "typing at the end";
  EXPECT_GT(box_.HorizontalOffset(), 0);

  Keys(vbKeyHome);
  EXPECT_EQ(box_.HorizontalOffset(), 0);
  Keys(vbKeyRight, Fitting());  // the caret still shows
  EXPECT_EQ(box_.HorizontalOffset(), 0);
  Keys(vbKeyRight);
  const int right = Expected(Fitting() + 1, kLength, 0);
  EXPECT_EQ(box_.HorizontalOffset(), right) << "a caret past the right edge";
  EXPECT_LT(right, Edge(kLength) - kView) << "a jump of a third, short of the end";

  Keys(vbKeyEnd, 1, vbShiftMask);
  const int end = Expected(kLength, kLength, right);
  EXPECT_EQ(box_.HorizontalOffset(), end) << "a selection stretched to the end";
  Keys(vbKeyLeft);  // to the selection's start, out of view
  EXPECT_EQ(box_.HorizontalOffset(), Expected(Fitting() + 1, kLength, end));

  Keys(vbKeyEnd);
  Keys(vbKeyBack, kLength - Fitting());
  EXPECT_EQ(box_.Text(), Digits(Fitting()));
  EXPECT_EQ(box_.HorizontalOffset(), 0) << "text that fits starts at the left again";
}

TEST_F(EditLineViewTest, APasteShowsItsEndAndTheViewShowsTheScrolledText) {
  loop_.Clipboard().SetText(Clipboard::Selection::kClipboard, Digits(30));
  Keys('V', 1, vbCtrlMask);
  const int scrolled = Expected(30, 30, 0);
  ASSERT_EQ(box_.HorizontalOffset(), scrolled);

  // The box shows the digits from the first one scrolled to, at the margin: the picture of a
  // box that holds only those digits and shows them from its start.
  auto& tail = form_.Add<TextBox>("txtTail");
  tail.Move(10, 40, kBoxWidth, 21);
  tail.SetText(Digits(30).substr(static_cast<std::size_t>(DigitsAfter(scrolled))));
  auto& other = form_.Add<TextBox>("txtOther");
  other.Move(10, 100, kBoxWidth, 21);
  other.SetFocus();  // neither box shows a caret
  EXPECT_EQ(box_.HorizontalOffset(), scrolled) << "the view stays as the focus leaves";
  EXPECT_LE(std::abs(StrokesShift(form_.Snapshot(), 10, 10, 40)), 1);

  box_.SetText("short");
  EXPECT_EQ(box_.HorizontalOffset(), 0);
}

TEST_F(EditLineViewTest, ADragPastAnEdgeScrollsWhileThePointerStaysThere) {
  box_.SetText(Digits(60));
  Mouse(Kind::kMouseDown, 3);
  Mouse(Kind::kMouseMove, kBoxWidth + 20);
  const int first = box_.SelLength();
  EXPECT_EQ(first, Fitting() + 1) << "one character past the right edge";
  EXPECT_EQ(box_.HorizontalOffset(), Expected(first, 60, 0));
  Wait(kPressRepeatDelay);
  EXPECT_EQ(box_.SelLength(), first + 1) << "the held drag repeats";
  Wait(kPressRepeatInterval);
  EXPECT_EQ(box_.SelLength(), first + 2);
  const int scrolled = box_.HorizontalOffset();
  EXPECT_GT(scrolled, 0);

  Mouse(Kind::kMouseMove, 40);  // back inside: the selection ends under the pointer
  const int under = DigitsNearest(scrolled + 40 - 2);
  EXPECT_EQ(box_.SelLength(), under);
  Wait(kPressRepeatInterval * 5);
  EXPECT_EQ(box_.SelLength(), under) << "no repeat inside";

  Mouse(Kind::kMouseMove, -30);
  Mouse(Kind::kMouseUp, -30);
  const int released = box_.SelLength();
  Wait(kPressRepeatDelay * 3);
  EXPECT_EQ(box_.SelLength(), released) << "letting go ends the repeat";
  EXPECT_LT(box_.HorizontalOffset(), scrolled) << "past the left edge it scrolls back";
}

TEST_F(EditLineViewTest, ADropDownCombosEditPartScrollsAsATextBoxDoes) {
  auto& combo = form_.Add<ComboBox>("cboEdit", -1, vbComboDropdown);
  combo.Move(10, 40, kBoxWidth, 21);
  auto& reference = form_.Add<ComboBox>("cboReference", -1, vbComboDropdown);
  reference.Move(10, 70, kBoxWidth, 21);
  combo.SetFocus();
  PostText(form_, Digits(30));
  loop_.DoEvents();
  box_.SetFocus();

  // The edit part shows the typed text's end: the picture of a combo that holds the digits from
  // the first one still in view and shows them from its start. The edit part is as wide as the
  // box less the button (16) and its margin (3), the end's column kept.
  const int view = kBoxWidth - 16 - 3 - 1;
  const int first = DigitsAfter(Edge(30) - view);
  reference.SetText(Digits(30).substr(static_cast<std::size_t>(first)));
  EXPECT_LE(std::abs(StrokesShift(form_.Snapshot(), 10, 40, 70)), 1);
}

}  // namespace
}  // namespace platform::ui
