// The tool panel's check boxes, About, Feedback and Help, and the switch of the address type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/launch.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/option_button.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace field = platform::act::field;
namespace files = platform::files;
namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ToolPanelTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    SetSetting(settings::kWebSiteHost, "127.0.0.1:8080");
    ControlTest::SetUp();
    act::fixtures::ContactFixture fixture;
    std::vector<act::FieldValue> contact = act::fixtures::BusinessContact(
        "Alpha Inc", "Ann Archer", "1 Main St", "Boston", "MA", "02110", "USA", "6175550100");
    contact.insert(contact.end(), {{field::kHomeAddress1, "9 Elm St"},
                                   {field::kHomeCity, "Urbana"},
                                   {field::kHomeState, "IL"}});
    fixture.Contact(std::move(contact));
    Start(fixture);
  }
  ui::CheckBox& Check(std::string_view name) { return control_.Form().Get<ui::CheckBox>(name); }
  void ShowAddressType(int index) {
    control_.Form().Get<ui::OptionButton>("OpAddress", index).SetValue(true);
  }
  bool Enabled(std::string_view name) { return control_.Form().Get<ui::Control>(name).Enabled(); }
};

TEST_F(ToolPanelTest, CheckBoxesAreMirroredAndEmptyTheSummaryPaneEachTime) {
  struct Case {
    const char* check_box;
    const char* mirror;
  };
  for (const Case& c :
       std::vector<Case>{{"chkBatch", "txtBatch"}, {"chkAutomaticUpdate", "txtAutomaticUpdate"}}) {
    SCOPED_TRACE(c.check_box);
    const std::string first = Box(c.mirror).Text();
    for (const char* expected : {"Y", "N"}) {
      control_.display.SetStatusPane(2, "<font color=#000000>report</font>");
      ASSERT_EQ(Pane(2).Text(), "report");
      Check(c.check_box)
          .SetValue(std::string_view(expected) == "Y" ? ui::vbChecked : ui::vbUnchecked);
      EXPECT_EQ(Box(c.mirror).Text(), expected);
      EXPECT_EQ(Pane(2).Text(), "");
    }
    EXPECT_EQ(Box(c.mirror).Text(), first == "Y" ? "Y" : "N");
  }
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ToolPanelTest, HelpHandsTheHelpFileToTheShellAndReportsNothingOfItsOwn) {
  // The opener not started: nothing is said. No program for the file: the shell says so.
  for (const auto result :
       {files::ShellOpenResult::kNotStarted, files::ShellOpenResult::kNoProgram}) {
    files::RecordingLauncher launcher;
    launcher.SetShellOpenResult(result);
    boxes_.Clear();
    Click("cmdHelp");
    EXPECT_THAT(launcher.Starts(), ElementsAre(files::RecordingLauncher::Start{
                                       files::RecordingLauncher::Start::Kind::kShellOpen,
                                       program_folder_ + "/Pellumar.chm"}));
    EXPECT_EQ(boxes_.Shown().size(), result == files::ShellOpenResult::kNoProgram ? 1u : 0u);
    EXPECT_TRUE(Enabled("cmdHelp"));
    EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
  }
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_THAT(boxes_.Shown()[0].prompt, HasSubstr(program_folder_ + "/Pellumar.chm"));
}

TEST_F(ToolPanelTest, AboutAndFeedbackShowTheirWindowModallyWithTheButtonDisabled) {
  struct Case {
    const char* button;
    const char* caption;
  };
  for (const Case& c : std::vector<Case>{{"cmdAboutUs", "About "},
                                         {"cmdFeedback", "Your Feedback Is Appreciated!"}}) {
    SCOPED_TRACE(c.button);
    std::string shown_caption;
    bool button_enabled = true;
    // Runs inside the window's modal loop.
    loop_.Post([&] {
      ui::Form* window = loop_.ActiveForm();
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->IsModal());
      shown_caption = window->Caption();
      button_enabled = Enabled(c.button);
      window->Unload();
    });
    Click(c.button);
    EXPECT_THAT(shown_caption, ::testing::StartsWith(c.caption));
    EXPECT_FALSE(button_enabled);
    EXPECT_TRUE(Enabled(c.button));
  }
}

TEST_F(ToolPanelTest, SwitchingTheAddressTypeShowsThatSlotsContactAndLook) {
  ui::Form& form = control_.Form();
  ShowAddressType(1);
  EXPECT_EQ(control_.state.mintSlot, 1);
  EXPECT_EQ(control_.state.mintTheme, 1);
  EXPECT_FALSE(form.Get<ui::Control>("lblCF_Company", 0).Visible());
  EXPECT_FALSE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "9 Elm St");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Urbana");
  // Never verified: the result boxes show the missing value.
  EXPECT_EQ(Box("txtGender", 0).Text(), "_");
  EXPECT_EQ(form.Get<ui::Frame>("FrAddress", 0).Caption(), "Personal Address");

  ShowAddressType(0);
  EXPECT_EQ(control_.state.mintSlot, 0);
  EXPECT_TRUE(form.Get<ui::Control>("lblCF_Company", 0).Visible());
  EXPECT_TRUE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "Alpha Inc");
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "1 Main St");

  ShowAddressType(2);
  EXPECT_EQ(control_.state.mintSlot, 2);
  EXPECT_EQ(form.Get<ui::Frame>("FrAddress", 0).Caption(), "My Address");
  EXPECT_FALSE(Box("txtCF_Company", 0).Visible());
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ToolPanelTest, SwitchingEmptiesTheReportMarkupAndCountsTheShownRecord) {
  control_.state.texts.mstrStatusHtml = "long report";
  control_.state.texts.mstrLastVerifiedHtml = "last verified";
  control_.state.texts.mstrStatusWordsHtml = "words";
  control_.state.run.mblnCountStatistics = false;
  ShowAddressType(1);
  EXPECT_EQ(control_.state.texts.mstrStatusHtml, "");
  EXPECT_EQ(control_.state.texts.mstrLastVerifiedHtml, "");
  EXPECT_EQ(control_.state.texts.mstrStatusWordsHtml, "");
  EXPECT_TRUE(control_.state.run.mblnCountStatistics);
}

TEST_F(ToolPanelTest, SaveShowsMyRecordRebuiltFromActsKeyAndEndsIdle) {
  ASSERT_EQ(environment_.registry.WriteString("HKCU\\Software\\Symantec\\ACT!\\My Record", "City",
                                              "Austin"),
            platform::registry::kSuccess);
  Click("cmdSaveStatus");
  EXPECT_EQ(control_.state.mintSlot, 2);
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Austin");
  EXPECT_TRUE(Enabled("cmdSaveStatus"));
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
}

}  // namespace
}  // namespace pellumar
