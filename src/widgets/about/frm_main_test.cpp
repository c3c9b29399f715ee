// The About box: loading, layout through the skin, the page buttons, the browser frame, closing
// and the help image.

#include "widgets/about/frm_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/files/launch.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/captions.h"
#include "support/memory_environment.h"
#include "widgets/skin/skin.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
using platform::files::RecordingLauncher;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These are the headers each page request must carry; the navigation flags, target and post data
// stay empty.
const std::string kFormHeaders = "Content-Type: application/x-www-form-urlencoded";

class AboutBoxTest : public ::testing::Test {
 protected:
  std::string Caption(const char* label) { return box_->Get<ui::Label>(label).Caption(); }
  ui::Frame& BrowserFrame() { return box_->Get<ui::Frame>("FrBrowser"); }
  ui::WebBrowser& Browser() { return box_->Get<ui::WebBrowser>("WebBrowser1"); }
  // The index is passed on with the name; the Resizer handles are picked by it.
  draw::Rect Bounds(const char* name, int index = -1) {
    return box_->Get<ui::Control>(name, index).PixelBounds();
  }
  static bool HasPixel(const draw::Surface& shot, const draw::Rect& r, draw::Color color) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        // Only the low 24 bits are compared, so a pixel's top byte never prevents a match. The
        // rectangle is scanned as half-open.
        if ((shot.GetPixel(x, y) & 0xFFFFFF) == color) return true;
      }
    }
    return false;
  }
  // A click on a control, handled at once.
  void Click(const char* name) {
    ui::PostClick(box_->Get<ui::Control>(name));
    // PostClick only queues the click; running the loop handles it before the assertions that
    // follow.
    loop_.DoEvents();
  }

  AboutBoxTest() {
    // The program folder becomes this path plus "/Quenlor/Pellumar/", which both the path check
    // and the help-file check rely on.
    environment_.files.SetFolderPath(platform::files::SpecialFolder::kProgramFiles, "/opt/pf");
  }

  testing_support::MemoryEnvironment environment_{
      InstallationSettings().With(settings::kWebSiteHost, "127.0.0.1:8080")};
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::RecordingMessageBoxSink boxes_;
  RecordingLauncher launcher_;
  std::shared_ptr<frmMain> box_ = std::make_shared<frmMain>(
      VersionInfo{"Pellumar", 2, 1, 6, "Copyright \xA9 Quenlor", "TM text", "Comments text"}, loop_,
      environment_.Get());
};

TEST_F(AboutBoxTest, LoadingFillsTheTextsAndLaysTheBoxOutThroughTheSkin) {
  // Show without vbModal returns at once, so the test can inspect the loaded box.
  box_->Show();
  EXPECT_EQ(box_->Caption(), "About Pellumar");
  EXPECT_EQ(Caption("lblTitle"), "About Pellumar");
  EXPECT_EQ(Caption("lblPRODUCT_TITLE_NAME_VERSION"), "Pellumar (2.1.6)");
  EXPECT_EQ(Caption("lblPRODUCT_TITLE_COPYRIGHT"), "Copyright \xA9 Quenlor");
  EXPECT_EQ(Caption("lblPRODUCT_TITLE_TM"), "TM text");
  EXPECT_EQ(Caption("lblDISCLAIMER1"), "Comments text");
  EXPECT_FALSE(Caption("lblDisclaimer").empty());
  EXPECT_EQ(box_->mstrCPROJECTPATH, "/opt/pf/Quenlor/Pellumar/");

  // The skin: 642 x 510 pixels, grey, rounded, framed, with the handles shown.
  EXPECT_EQ(box_->PixelWidth(), 642);
  EXPECT_EQ(box_->PixelHeight(), 510);
  EXPECT_EQ(box_->BackColor(), kSkinBackColor);
  ASSERT_TRUE(box_->WindowRegion().has_value());
  // The corner pixel lies outside the region while (12, 12) lies inside, which shows the corners
  // are rounded off.
  EXPECT_FALSE(box_->WindowRegion()->Contains(0, 0));
  EXPECT_TRUE(box_->WindowRegion()->Contains(12, 12));
  EXPECT_EQ(Bounds("imgTitleLeft"), draw::Rect::FromXywh(0, 0, 642, 30));
  // 623 + 19 = 642, so the right border picture touches the right edge; 30 + 472 = 502.
  EXPECT_EQ(Bounds("imgWindowRight"), draw::Rect::FromXywh(623, 30, 19, 472));
  EXPECT_EQ(Bounds("imgTitleClose"), draw::Rect::FromXywh(620, 8, 17, 17));
  EXPECT_EQ(Bounds("imgTitleHelp"), draw::Rect::FromXywh(603, 8, 17, 17));
  // Handle 4 sits in the lower right corner: 642 - 11 = 631 and 510 - 11 = 499.
  EXPECT_EQ(Bounds("Resizer", 4), draw::Rect::FromXywh(631, 499, 11, 11));
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(box_->Get<ui::Control>("Resizer", i).Visible()) << i;

  // The button column at the lower right, inside the frame pictures, each drawn with its
  // caption; the browser frame hidden.
  const draw::Surface shot = box_->Snapshot();
  const char* column[] = {"btnOK", "btnSysInfo", "btnTechSupport", "btnOnlineHelp"};
  for (int i = 0; i < 4; ++i) {
    const draw::Rect button = Bounds(column[i]);
    EXPECT_TRUE(HasPixel(shot, button, draw::GetSysColor(draw::COLOR_BTNTEXT))) << column[i];
    EXPECT_EQ(button.Width(), 81) << column[i];
    EXPECT_EQ(button.Height(), 20) << column[i];
    // Staying at or left of 623 keeps each button clear of imgWindowRight. Each top lying below
    // the previous bottom keeps the column in this order, top to bottom.
    EXPECT_LE(button.right, 623) << column[i];
    EXPECT_LE(button.bottom, 480) << column[i];
    if (i > 0) {
      EXPECT_GT(button.top, Bounds(column[i - 1]).bottom) << column[i];
    }
  }
  EXPECT_EQ(Bounds("FrBrowser"), draw::Rect::FromXywh(8, 40, 625, 465));
  EXPECT_FALSE(BrowserFrame().Visible());
  // The frame's right edge is 8 + 625 = 633, so the close button ends at 629.
  EXPECT_EQ(Bounds("chOKBrowser").right, Bounds("FrBrowser").right - 4);
  EXPECT_EQ(Bounds("chOKBrowser").Width(), 17);
  EXPECT_EQ(Bounds("chOKBrowser").Height(), 17);
}

TEST_F(AboutBoxTest, EachButtonCarriesTheFontItsContainerStoresForIt) {
  const struct {
    const char* name;
    const char* face;
    bool bold;
  } cases[] = {{"btnOK", "MS Sans Serif", false},
               {"btnSysInfo", "MS Sans Serif", false},
               {"btnTechSupport", "Arial", false},
               {"btnOnlineHelp", "Arial", false},
               {"chOKBrowser", "MS Sans Serif", true}};
  // The box is never shown in this test, so the fonts come from what the container stores, not
  // from loading.
  for (const auto& c : cases) {
    const draw::Font& font = box_->Get<ui::CommandArea>(c.name).Font();
    EXPECT_EQ(font.name, c.face) << c.name;
    EXPECT_EQ(font.size, 8.25) << c.name;
    EXPECT_EQ(font.bold, c.bold) << c.name;
  }
}

TEST_F(AboutBoxTest, TheBlankPageRunsTheBrowserEventsIntoTheHiddenFrame) {
  box_->Show();
  // Loading navigates to the blank page once and sets the hourglass until the document completes.
  EXPECT_THAT(Browser().Navigations(), ElementsAre(ui::Navigation{"about:blank", 0, "", "", ""}));
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbHourglass);
  Browser().PlayStatusText("Done");
  Browser().PlayDocumentComplete(true);
  loop_.DoEvents();
  // The status text reaches the caption even while the frame stays hidden.
  EXPECT_EQ(BrowserFrame().Caption(), "Done");
  EXPECT_FALSE(BrowserFrame().Visible());
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
}

TEST_F(AboutBoxTest, PageButtonsShowTheFrameAndRequestTheirPageOnTheWebSiteHost) {
  const struct {
    const char* button;
    const char* caption;
    const char* address;
  } cases[] = {
      {"btnTechSupport", "Tech Support", "127.0.0.1:8080/Brevatto_support/Pellumar/"},
      {"btnOnlineHelp", "Online Help", "127.0.0.1:8080/Brevatto_online_help/Pellumar/"},
  };
  box_->Show();
  for (const auto& c : cases) {
    // Each case closes the frame with chOKBrowser so that the next one starts from a hidden frame.
    // back() is the latest request.
    Click(c.button);
    EXPECT_TRUE(BrowserFrame().Visible()) << c.button;
    EXPECT_EQ(BrowserFrame().Caption(), c.caption);
    EXPECT_EQ(Browser().Navigations().back(), (ui::Navigation{c.address, 0, "", "", kFormHeaders}));
    Click("chOKBrowser");
  }
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
}

TEST_F(AboutBoxTest, XHidesTheFrameAndTheNextPageShowsItsOwnCaptionUntilTheStatusText) {
  box_->Show();
  Click("btnTechSupport");
  Click("chOKBrowser");
  EXPECT_FALSE(BrowserFrame().Visible());
  // Hiding the frame does not unload or reset the browser.
  EXPECT_EQ(Browser().LocationURL(), "127.0.0.1:8080/Brevatto_support/Pellumar/")
      << "the page stays loaded in the hidden pane";
  Click("btnOnlineHelp");
  EXPECT_TRUE(BrowserFrame().Visible());
  EXPECT_EQ(BrowserFrame().Caption(), "Online Help");
  Browser().PlayStatusText("Connecting to 127.0.0.1");
  loop_.DoEvents();
  // The page's caption lasts only until the first status-text event replaces it.
  EXPECT_EQ(BrowserFrame().Caption(), "Connecting to 127.0.0.1");
}

TEST_F(AboutBoxTest, OkAndTheCloseImageEndTheModalShowing) {
  for (const char* closer : {"btnOK", "imgTitleClose"}) {
    // A fresh box is needed for each closer, because closing unloads it.
    auto box = std::make_shared<frmMain>(LibraryVersionInfo(), loop_, environment_.Get());
    // Clicked once the box is loaded and laid out, from inside its modal loop.
    loop_.Post([&box, closer] { ui::PostClick(box->Get<ui::Control>(closer)); });
    // The modal Show returns only after the posted click has closed and unloaded the box.
    box->Show(ui::vbModal);
    EXPECT_FALSE(box->IsLoaded()) << closer;
  }
}

TEST_F(AboutBoxTest, TheHelpImageOpensTheHelpFileWithTheShellAndReportsNothing) {
  // Even when the shell reports that it did not start, the box shows no message and stays loaded.
  launcher_.SetShellOpenResult(platform::files::ShellOpenResult::kNotStarted);
  box_->Show();
  Click("imgTitleHelp");
  EXPECT_THAT(launcher_.Starts(),
              ElementsAre(RecordingLauncher::Start{RecordingLauncher::Start::Kind::kShellOpen,
                                                   "/opt/pf/Quenlor/Pellumar/Pellumar.chm"}));
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
  EXPECT_TRUE(box_->IsLoaded());
}

TEST_F(AboutBoxTest, NoCaptionIsCutShort) {
  box_->Show();
  EXPECT_THAT(testing_support::CaptionsCutShort(*box_), ::testing::IsEmpty());
}

// The expected line contains "2.0.", which pins the minor number to 0 as well as the major to 2.
TEST(LibraryVersionInfo, TheTitleAndVersionLineCarriesTheBuildsVersion) {
  const VersionInfo& info = LibraryVersionInfo();
  EXPECT_EQ(info.Title, "Pellumar");
  EXPECT_EQ(info.Major, 2);
  EXPECT_EQ(TitleAndVersion(info), "Pellumar (2.0." + std::to_string(info.Revision) + ")");
  EXPECT_FALSE(info.LegalCopyright.empty());
}

}  // namespace
}  // namespace pellumar
