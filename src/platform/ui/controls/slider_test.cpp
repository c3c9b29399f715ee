// The slider worked by the mouse (the track pages towards the pointer, repeating while held;
// the thumb drags) and its tick marks.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/parts/press_repeat.h"
#include "support/runtime_errors.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;
using namespace std::chrono_literals;
using testing_support::ErrorOf;

// The panel's time-out slider: 140 x 28 pixels, 1 to 30.
constexpr int kWidth = 140;
constexpr int kHeight = 28;
constexpr draw::Color kBack = draw::Rgb(1, 2, 3);

// The columns of row `y` of a picture of the slider that show `color`.
std::vector<int> ColumnsOf(const draw::Surface& shot, int y, draw::Color color) {
  std::vector<int> columns;
  for (int x = 0; x < kWidth; ++x) {
    if (shot.GetPixel(x, y) == color) columns.push_back(x);
  }
  return columns;
}

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    draw::ResetSysColors();
    form_.SetScaleMode(vbPixels);
    form_.Move(0, 0, 300 * kTwipsPerPixel, 100 * kTwipsPerPixel);
    slider_.Move(0, 0, kWidth, kHeight);
    slider_.SetMin(1);
    slider_.SetMax(30);
    slider_.SetLargeChange(5);
    slider_.SetValue(15);
    slider_.SetBackColor(kBack);
    slider_.on_change = [this] { values_.push_back(slider_.Value()); };
    slider_.on_scroll = [this] { ++scrolls_; };
    form_.Show();
  }

  void Mouse(Kind kind, int x) {
    PostMouse(form_, kind, x, kHeight / 2, vbLeftButton);
    loop_.DoEvents();
  }
  // The columns of the thumb's face as drawn, in the slider's middle row.
  std::vector<int> Face() const {
    return ColumnsOf(form_.Snapshot(), kHeight / 2, draw::GetSysColor(draw::COLOR_BTNFACE));
  }
  // The middle of the thumb as drawn for `value`.
  int CentreOf(int value) {
    const int kept = slider_.Value();
    const auto on_change = std::exchange(slider_.on_change, nullptr);
    slider_.SetValue(value);
    const std::vector<int> face = Face();
    slider_.SetValue(kept);
    slider_.on_change = on_change;
    return face.empty() ? -1 : (face.front() + face.back()) / 2;
  }
  void Wait(std::chrono::milliseconds time) {
    clock_.Advance(time);
    loop_.DoEvents();
  }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"Pellumar", loop_};
  Slider& slider_ = form_.Add<Slider>("SliderTimerTimeOut");
  std::vector<int> values_;
  int scrolls_ = 0;
};

TEST_F(SliderTest, APressOnTheTrackPagesAndRepeatsWhileHeldUntilTheThumbReachesThePointer) {
  slider_.SetValue(1);
  values_.clear();
  Mouse(Kind::kMouseDown, CentreOf(13));
  EXPECT_EQ(values_, (std::vector<int>{6})) << "one page at once";
  Wait(kPressRepeatDelay - 1ms);
  EXPECT_EQ(slider_.Value(), 6) << "no repeat before the delay";
  Wait(1ms);
  EXPECT_EQ(slider_.Value(), 11);
  Wait(kPressRepeatInterval);
  EXPECT_EQ(slider_.Value(), 16) << "the page that reaches past the pointer";
  for (int i = 0; i < 5; ++i) Wait(kPressRepeatInterval);
  EXPECT_EQ(values_, (std::vector<int>{6, 11, 16})) << "the thumb is at the pointer: no more";
  EXPECT_EQ(scrolls_, 3);

  // The pointer moves on along the track: the held press pages on, then stops when let go.
  PostMouse(form_, Kind::kMouseMove, kWidth - 2, kHeight / 2, vbLeftButton);
  Wait(kPressRepeatInterval);
  EXPECT_EQ(slider_.Value(), 21);
  Mouse(Kind::kMouseUp, kWidth - 2);
  for (int i = 0; i < 5; ++i) Wait(kPressRepeatInterval);
  EXPECT_EQ(slider_.Value(), 21);
}

TEST_F(SliderTest, APressBeforeTheThumbPagesDownToMin) {
  Mouse(Kind::kMouseDown, 1);
  for (int i = 0; i < 5; ++i) Wait(kPressRepeatDelay);
  Mouse(Kind::kMouseUp, 1);
  EXPECT_EQ(values_, (std::vector<int>{10, 5, 1}));
}

TEST_F(SliderTest, ThePressedThumbStaysUntilDraggedAndThenFollowsThePointer) {
  Mouse(Kind::kMouseDown, CentreOf(15) + 3);  // right of the thumb's middle
  EXPECT_EQ(slider_.Value(), 15);
  PostMouse(form_, Kind::kMouseMove, CentreOf(20) + 3, kHeight / 2, vbLeftButton);
  loop_.DoEvents();
  EXPECT_EQ(slider_.Value(), 20);
  Mouse(Kind::kMouseUp, CentreOf(20) + 3);
  Wait(kPressRepeatDelay);
  EXPECT_EQ(values_, (std::vector<int>{20}));
}

TEST_F(SliderTest, TicksStandUnderTheThumbAtMinAtEveryTickFrequencyAndAtMaxOnTheStyleSides) {
  const std::vector<int> every_value = [this] {
    std::vector<int> columns;
    for (int value = 1; value <= 30; ++value) columns.push_back(CentreOf(value));
    return columns;
  }();
  const std::vector<int> every_fifth{CentreOf(1),  CentreOf(6),  CentreOf(11), CentreOf(16),
                                     CentreOf(21), CentreOf(26), CentreOf(30)};
  slider_.SetValue(1);  // the thumb stands over the first tick only
  const std::vector<int> face = Face();
  ASSERT_FALSE(face.empty());
  const auto outside_thumb = [&](std::vector<int> columns) {
    std::erase_if(columns, [&](int x) { return x >= face.front() - 1 && x <= face.back() + 1; });
    return columns;
  };
  const int above = 3;            // the rows of the ticks: 2 to 4 from the top
  const int below = kHeight - 4;  // and from the bottom
  const struct {
    int frequency;
    int style;
    std::vector<int> above;
    std::vector<int> below;
  } cases[] = {
      {1, sldBottomRight, {}, every_value},
      {5, sldBottomRight, {}, every_fifth},
      {5, sldTopLeft, every_fifth, {}},
      {5, sldBoth, every_fifth, every_fifth},
      {1, sldNoTicks, {}, {}},
  };
  const draw::Color tick = draw::GetSysColor(draw::COLOR_BTNTEXT);
  for (const auto& c : cases) {
    slider_.SetTickFrequency(c.frequency);
    slider_.SetTickStyle(c.style);
    const draw::Surface shot = form_.Snapshot();
    EXPECT_EQ(outside_thumb(ColumnsOf(shot, above, tick)), outside_thumb(c.above))
        << c.frequency << " " << c.style;
    EXPECT_EQ(outside_thumb(ColumnsOf(shot, below, tick)), outside_thumb(c.below))
        << c.frequency << " " << c.style;
  }
  EXPECT_EQ(ErrorOf([&] { slider_.SetTickFrequency(0); }), 380);
  EXPECT_EQ(ErrorOf([&] { slider_.SetTickStyle(4); }), 380);
}

}  // namespace
}  // namespace platform::ui
