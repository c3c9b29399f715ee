// The browser pane: the form data, the page request and the browser's events as the pane
// handles them.

#include "widgets/about/browser_pane.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/input/input.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Each case pairs fields with the exact expected text. In "x&admin=1", the "&" and "=" become %26
// and %3D, so they cannot start a field. An empty name or value still keeps its "=".
TEST(BuildPostData, FormEncodesEveryNameAndValueSoNoFieldCanAddAnother) {
  const struct {
    std::vector<FormField> fields;
    const char* data;
  } cases[] = {
      {{}, ""},
      {{{"name", "value"}}, "name=value"},
      {{{"q", "two words"}}, "q=two+words"},
      {{{"q", "x&admin=1"}}, "q=x%26admin%3D1"},
      {{{"a b", "+%?#/"}}, "a+b=%2B%25%3F%23%2F"},
      {{{"Az09", "*-._"}}, "Az09=*-._"},
      {{{"city", "Montr\351al\r\n"}}, "city=Montr%E9al%0D%0A"},
      {{{"a", ""}, {"", "b"}, {"c", "d"}}, "a=&=b&c=d"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildPostData(c.fields), c.data) << c.data;
}

// Two requests in turn show the address built as host, "/" and path, with no scheme added. Each
// one records flags 0, an empty frame name, empty post data and the form headers.
TEST(NavigateToSitePage, RequestsThePageOnTheWebSiteHostWithTheFormHeaders) {
  platform::time::VirtualClock clock;
  ui::EventLoop loop(clock);
  ui::Form form("frmFeedback", loop);
  auto& browser = form.Add<ui::WebBrowser>("WebBrowser1");
  NavigateToSitePage(browser, "127.0.0.1:8080", "Survey.php?");
  NavigateToSitePage(browser, "www.quenlor.com", "Brevatto_support/Pellumar/");
  const std::string headers = "Content-Type: application/x-www-form-urlencoded";
  const std::string support_page = "www.quenlor.com/Brevatto_support/Pellumar/";
  EXPECT_THAT(browser.Navigations(),
              ElementsAre(ui::Navigation{"127.0.0.1:8080/Survey.php?", 0, "", "", headers},
                          ui::Navigation{support_page, 0, "", "", headers}));
}

// The fixture shows a form of 642 by 510 pixels and adds the pane at the bounds and browser top
// the About box uses. The sink records each box ShowingErrors would show.
class BrowserPaneTest : public ::testing::Test {
 protected:
  BrowserPaneTest() {
    form_->SetScaleMode(ui::vbPixels);
    form_->Move(0, 0, 642 * ui::kTwipsPerPixel, 510 * ui::kTwipsPerPixel);
    form_->Show();
  }

  ui::WebBrowser& Browser() { return pane_.WebBrowser1; }
  ui::ProgressBar& Bar() { return pane_.ProgressBar1; }
  // Plays the page's events as the browser raises them and lets the loop deliver them.
  void Progress(std::int32_t progress, std::int32_t progress_max = 10000) {
    // The second argument is the browser's own maximum, which the pane ignores.
    Browser().PlayProgress(progress, progress_max);
    loop_.DoEvents();
  }
  void Complete(bool top_level) {
    Browser().PlayDocumentComplete(top_level);
    loop_.DoEvents();
  }

  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::RecordingMessageBoxSink boxes_;
  std::shared_ptr<ui::Form> form_ = std::make_shared<ui::Form>("frmMain", loop_);
  BrowserPane pane_ = AddBrowserPane(*form_, draw::Rect::FromXywh(8, 40, 625, 465), 22);
};

// With a 625 by 465 frame, insets of 8 and a bar 12 high, the bar's top sits at 445 inside the
// frame. Its bottom sits 8 above the frame's bottom, which the last two checks bracket.
TEST_F(BrowserPaneTest, TheBrowserFillsTheFrameAndTheBarRunsAlongItsBottom) {
  const draw::Rect frame = pane_.FrBrowser.PixelBounds();
  const draw::Rect browser = Browser().PixelBounds();
  const draw::Rect bar = Bar().PixelBounds();
  EXPECT_EQ(frame, draw::Rect::FromXywh(8, 40, 625, 465));
  EXPECT_EQ(browser.top, frame.top + 22);
  EXPECT_LT(browser.bottom, bar.top);
  EXPECT_EQ(browser.left, bar.left);
  EXPECT_EQ(browser.right, bar.right);
  EXPECT_GT(bar.left, frame.left);
  EXPECT_LT(bar.right, frame.right);
  EXPECT_LT(bar.bottom, frame.bottom);
  EXPECT_GT(bar.bottom, frame.bottom - 12);
}

// Each case starts from a bar of 900 showing 300, then raises the maximum to 1000 so the event
// must set 900 again. Progress 0 and -1 leave 300, since only a positive progress is set.
TEST_F(BrowserPaneTest, ProgressShowsOnABarOf900AndIgnoresTheBrowsersMaximum) {
  const struct {
    std::int32_t progress;
    double value;  // from a bar showing 300
  } cases[] = {
      {1200, 900}, {900, 900}, {450, 450}, {1, 1}, {0, 300}, {-1, 300},
  };
  for (const auto& c : cases) {
    Bar().SetMax(900);
    Bar().SetValue(300);
    Bar().SetMax(1000);  // the event sets the maximum again
    Progress(c.progress, 50);
    EXPECT_EQ(Bar().Max(), 900) << c.progress;
    EXPECT_EQ(Bar().Value(), c.value) << c.progress;
  }
  EXPECT_THAT(boxes_.Shown(), ::testing::IsEmpty());
}

// The event is queued first and the work is posted behind it. The handler's own DoEvents runs that
// work before Refresh, so the work sees the paint count from before the event.
TEST_F(BrowserPaneTest, ProgressRunsOnePassOfTheLoopThenRepaintsTheBar) {
  std::vector<std::string> order;
  Browser().PlayProgress(100, 1000);
  loop_.Post([&] {
    order.push_back("queued work ran, bar repainted " + std::to_string(Bar().RefreshCount()));
  });
  const int painted = Bar().RefreshCount();
  loop_.DoEvents();  // the event; its own pass runs the work queued behind it
  EXPECT_THAT(order, ElementsAre("queued work ran, bar repainted " + std::to_string(painted)));
  EXPECT_EQ(Bar().RefreshCount(), painted + 1);
}

// A frame's completion must leave both the hourglass and the bar's value. Only the top-level
// completion resets them.
TEST_F(BrowserPaneTest, NavigationShowsTheHourglassUntilTheTopLevelDocumentCompletes) {
  Bar().SetValue(40);
  Browser().Navigate("127.0.0.1:8080/Survey.php?");
  EXPECT_EQ(Browser().LocationURL(), "127.0.0.1:8080/Survey.php?") << "never cancelled";
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbHourglass);
  Complete(false);  // a frame inside the page
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbHourglass);
  EXPECT_EQ(Bar().Value(), 40);
  Complete(true);
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
  EXPECT_EQ(Bar().Value(), 0);
}

// Hiding the frame does not stop caption updates, and an empty status text clears the caption.
TEST_F(BrowserPaneTest, TheStatusTextBecomesTheFramesCaptionEvenWhileItIsHidden) {
  pane_.FrBrowser.SetVisible(false);
  pane_.FrBrowser.SetCaption("Online Help");
  Browser().PlayStatusText("Opening page 127.0.0.1:8080/...");
  loop_.DoEvents();
  EXPECT_EQ(pane_.FrBrowser.Caption(), "Opening page 127.0.0.1:8080/...");
  Browser().PlayStatusText("");
  loop_.DoEvents();
  EXPECT_EQ(pane_.FrBrowser.Caption(), "");
}

// With the minimum raised to 1000, SetMax(900) in the progress handler and SetValue(0) in the
// completion handler both fail. Each shows one box and stops, so the value stays 1500 and the
// navigation's hourglass stays.
TEST_F(BrowserPaneTest, AnErrorInAnEventShowsItsOwnDescriptionAndEndsTheHandler) {
  // A bar that cannot take the pane's maximum or an empty value.
  Bar().SetMax(2000);
  Bar().SetValue(1500);
  Bar().SetMin(1000);
  Browser().Navigate("about:blank");
  Progress(500);
  Complete(true);
  ASSERT_EQ(boxes_.Shown().size(), 2u);
  for (const ui::MessageBoxRequest& box : boxes_.Shown()) {
    EXPECT_THAT(box.prompt, StartsWith("Invalid property value"));
    EXPECT_EQ(box.buttons, ui::vbOKOnly);
    EXPECT_EQ(box.title, "");
  }
  EXPECT_EQ(Bar().Value(), 1500);
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbHourglass) << "the handler ended at the error";
}

}  // namespace
}  // namespace pellumar
