/*
 * Drives a 300x200-pixel form through simulated mouse input and a virtual clock, so the tool-tip
 * timings can be hit exactly. The form has two buttons with tip texts and a label without one.
 * Each helper posts input or advances the clock, then runs DoEvents so the tip's timer can fire.
 */
#include "platform/ui/form/tool_tip.h"

#include <gtest/gtest.h>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;
using namespace std::chrono_literals;

class ToolTipTest : public ::testing::Test {
 protected:
  ToolTipTest() {
    draw::ResetSysColors();
    form_.SetScaleMode(vbPixels);
    // Form sizes are given in twips, so the pixel size is multiplied by kTwipsPerPixel.
    form_.Move(0, 0, 300 * kTwipsPerPixel, 200 * kTwipsPerPixel);
    verify_.Move(10, 10, 60, 20);
    verify_.SetToolTipText("Verify the address");
    help_.Move(100, 10, 60, 20);
    help_.SetToolTipText("Open the help file");
    plain_.Move(10, 100, 60, 20);
    form_.Show();
  }

  void Move(int x, int y) {
    PostMouse(form_, Kind::kMouseMove, x, y, 0);
    loop_.DoEvents();
  }
  void Wait(time::Clock::Duration how_long) {
    clock_.Advance(how_long);
    loop_.DoEvents();
  }
  const Control* Shown() const { return form_.Tip().Shown(); }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"Pellumar", loop_};
  CommandButton& verify_ = form_.Add<CommandButton>("cmdVerify");
  CommandButton& help_ = form_.Add<CommandButton>("cmdHelp");
  Label& plain_ = form_.Add<Label>("lblPlain");
};

TEST_F(ToolTipTest, TheTipShowsAfterTheDelayUnderThePointerAndGoesAfterTheShowTime) {
  Move(20, 15);
  // One millisecond short of the delay nothing shows; the next millisecond reaches the due time
  // exactly.
  Wait(kToolTipDelay - 1ms);
  EXPECT_EQ(Shown(), nullptr);
  Wait(1ms);
  ASSERT_EQ(Shown(), &verify_);
  const draw::Rect box = form_.Tip().Bounds();
  EXPECT_EQ(box.left, 20);
  // Pointer at (20, 15): left stays 20 because the tip fits, and top is 15 plus the 20-pixel
  // pointer height.
  EXPECT_EQ(box.top, 35);
  EXPECT_GT(box.Width(), draw::TextExtent(draw::Font{}, "Verify the address").cx);
  // Drawn over the form: a frame around the tip's own colour.
  const draw::Surface shot = form_.Snapshot();
  // The corner pixel lies on the frame, and the pixel two in from the far corner lies inside it,
  // on the fill.
  EXPECT_EQ(shot.GetPixel(box.left, box.top), draw::GetSysColor(draw::COLOR_INFOTEXT));
  EXPECT_EQ(shot.GetPixel(box.right - 2, box.bottom - 2), draw::GetSysColor(draw::COLOR_INFOBK));

  Wait(kToolTipShowTime);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(form_.Snapshot().GetPixel(box.right - 2, box.bottom - 2),
            draw::ResolveColor(form_.BackColor()));
}

TEST_F(ToolTipTest, ATipFollowsTheControlUnderTheMouseAndAPressPutsItAway) {
  Move(20, 15);
  Wait(kToolTipDelay);
  // A new control restarts the delay, so the old tip goes at once.
  Move(110, 15);  // onto another control: its tip after the delay
  EXPECT_EQ(Shown(), nullptr);
  Wait(kToolTipDelay);
  EXPECT_EQ(Shown(), &help_);
  Move(20, 110);  // a control without a tip
  Wait(kToolTipDelay);
  EXPECT_EQ(Shown(), nullptr);

  Move(20, 15);
  PostClick(verify_);
  loop_.DoEvents();
  Wait(kToolTipDelay);
  EXPECT_EQ(Shown(), nullptr);  // not again on the control just pressed
  // A move within the pressed control is the same control, so the tip stays popped.
  Move(22, 16);
  Wait(kToolTipDelay);
  EXPECT_EQ(Shown(), nullptr);
  // Another control clears the popped state.
  Move(110, 15);
  Wait(kToolTipDelay);
  EXPECT_EQ(Shown(), &help_);

  help_.SetEnabled(false);  // a disabled control shows none
  // Leaving and coming back makes the hover count as a new control, yet no tip is expected on the
  // disabled button.
  Move(20, 15);
  Move(110, 15);
  Wait(kToolTipDelay);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace platform::ui
