// The Feedback window: loading, layout through the skin, the survey request, the browser's
// events and closing.

#include "widgets/feedback/frm_feedback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/files/launch.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/captions.h"
#include "support/memory_environment.h"
#include "widgets/skin/skin.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FeedbackTest : public ::testing::Test {
 protected:
  ui::Frame& BrowserFrame() { return window_->Get<ui::Frame>("FrBrowser"); }
  ui::WebBrowser& Browser() { return window_->Get<ui::WebBrowser>("WebBrowser1"); }
  ui::ProgressBar& Bar() { return window_->Get<ui::ProgressBar>("ProgressBar1"); }
  draw::Rect Bounds(const char* name, int index = -1) {
    return window_->Get<ui::Control>(name, index).PixelBounds();
  }

  testing_support::MemoryEnvironment environment_{
      InstallationSettings().With(settings::kWebSiteHost, "127.0.0.1:8080")};
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::RecordingMessageBoxSink boxes_;
  // Declared last, so the window is built after the loop and environment it is given and destroyed
  // before them.
  std::shared_ptr<frmFeedback> window_ = std::make_shared<frmFeedback>(loop_, environment_.Get());
};

TEST_F(FeedbackTest, LoadingLaysTheWindowOutAndGreetsAfterTheSkin) {
  window_->Show();
  EXPECT_EQ(window_->Caption(), "Your Feedback Is Appreciated!");
  EXPECT_EQ(window_->Get<ui::Label>("lblTitle").Caption(), "Your Feedback Is Appreciated!");
  EXPECT_EQ(window_->BackColor(), kSkinBackColor);
  EXPECT_EQ(window_->PixelWidth(), 642);
  EXPECT_EQ(window_->PixelHeight(), 510);
  ASSERT_TRUE(window_->WindowRegion().has_value());
  // The skin's region leaves out the bottom-right pixel, (641, 509), which is the last pixel of
  // the 642 x 510 window.
  EXPECT_FALSE(window_->WindowRegion()->Contains(641, 509));
  EXPECT_EQ(Bounds("imgWindowBottomLeft"), draw::Rect::FromXywh(0, 480, 642, 30));
  EXPECT_EQ(Bounds("imgTitleClose"), draw::Rect::FromXywh(620, 8, 17, 17));
  EXPECT_EQ(Bounds("Resizer", 3), draw::Rect::FromXywh(19, 505, 603, 5));
  EXPECT_TRUE(window_->Get<ui::Control>("Resizer", 3).Visible());
  EXPECT_EQ(Bounds("FrBrowser"), draw::Rect::FromXywh(16, 24, 609, 473));
  EXPECT_TRUE(BrowserFrame().Visible());
  EXPECT_EQ(BrowserFrame().Caption(), "") << "the window gives the frame no text";
}

TEST_F(FeedbackTest, NoCaptionIsCutShort) {
  window_->Show();
  EXPECT_THAT(testing_support::CaptionsCutShort(*window_), IsEmpty());
}

TEST_F(FeedbackTest, LoadingRequestsABlankPageThenTheSurveyOnTheWebSiteHost) {
  window_->Show();
  EXPECT_THAT(Browser().Navigations(),
              ElementsAre(ui::Navigation{"about:blank", 0, "", "", ""},
                          ui::Navigation{"127.0.0.1:8080/Survey.php?", 0, "", "",
                                         "Content-Type: application/x-www-form-urlencoded"}));
  EXPECT_EQ(Browser().LocationURL(), "127.0.0.1:8080/Survey.php?");
  // The hourglass set by the navigation stays until the top-level document completes, as the next
  // test shows.
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbHourglass);
}

TEST_F(FeedbackTest, TheSurveysEventsShowStatusAndProgressUntilTheTopLevelDocumentCompletes) {
  window_->Show();
  Browser().PlayStatusText("Opening page 127.0.0.1:8080/Survey.php?...");
  Browser().PlayProgress(2500, 10000);
  // false is a completion that is not the top-level document, so the pointer stays an hourglass
  // after it.
  Browser().PlayDocumentComplete(false);
  loop_.DoEvents();
  EXPECT_EQ(BrowserFrame().Caption(), "Opening page 127.0.0.1:8080/Survey.php?...");
  EXPECT_EQ(Bar().Max(), 900);
  EXPECT_EQ(Bar().Value(), 900);
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbHourglass) << "a frame inside the survey";

  Browser().PlayStatusText("Done");
  // Only the top-level completion resets the bar to 0 and the pointer to the default.
  Browser().PlayDocumentComplete(true);
  loop_.DoEvents();
  EXPECT_EQ(BrowserFrame().Caption(), "Done");
  EXPECT_EQ(Bar().Value(), 0);
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
}

TEST_F(FeedbackTest, TheCloseImageEndsTheModalShowingAndTheHelpImageDoesNothing) {
  // Records any launch, so the test can see that the help image starts nothing.
  platform::files::RecordingLauncher launcher;
  // The clicks are posted before Show(vbModal), which runs the loop and returns only once the
  // window is unloaded. The close click is posted from inside the help click's task, so it is
  // handled after the help click.
  loop_.Post([this] {
    ui::PostClick(window_->Get<ui::Control>("imgTitleHelp"));
    loop_.Post([this] { ui::PostClick(window_->Get<ui::Control>("imgTitleClose")); });
  });
  window_->Show(ui::vbModal);
  EXPECT_FALSE(window_->IsLoaded());
  EXPECT_THAT(launcher.Starts(), IsEmpty());
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
}

}  // namespace
}  // namespace pellumar
