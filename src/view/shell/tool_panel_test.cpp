// The tool panel's check boxes, About, Feedback and Help, and the switch of the address type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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

// Every test starts the control on one contact that has both business and home fields.
class ToolPanelTest : public testing_control::ControlTest {
 protected:
  // The web site host setting is written before ControlTest::SetUp, so it is already stored when
  // the base setup and the later Start run.
  void SetUp() override {
    SetSetting(settings::kWebSiteHost, "127.0.0.1:8080");
    ControlTest::SetUp();
    act::fixtures::ContactFixture fixture;
    // A business contact given a home address, city and state as well, so the personal address
    // type has a contact of its own to show.
    std::vector<act::FieldValue> contact = act::fixtures::BusinessContact(
        "Alpha Inc", "Ann Archer", "1 Main St", "Boston", "MA", "02110", "USA", "6175550100");
    contact.insert(contact.end(), {{field::kHomeAddress1, "9 Elm St"},
                                   {field::kHomeCity, "Urbana"},
                                   {field::kHomeState, "IL"}});
    fixture.Contact(std::move(contact));
    Start(fixture);
  }
  // Declaring Pane here hides every Pane overload of ControlTest, hence the using declaration that
  // brings the index-only form back.
  ui::RichTextBox& Pane(std::string_view name, int index) {
    return control_.Form().Get<ui::RichTextBox>(name, index);
  }
  using ControlTest::Pane;
  ui::CheckBox& Check(std::string_view name) { return control_.Form().Get<ui::CheckBox>(name); }
  bool Enabled(std::string_view name) { return control_.Form().Get<ui::Control>(name).Enabled(); }
  ui::Frame& Frame(std::string_view name) { return control_.Form().Get<ui::Frame>(name, 0); }
};

// Each check box is ticked, then unticked. The summary pane is filled with "report" before every
// change, so an empty pane afterwards proves that the click emptied it.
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
      Pane(2).SetText("report");
      // Setting the value runs the box's click handler, as the changed mirror text shows.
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
    // A launcher created for each round records every start and answers with that round's result.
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
  // Boxes are cleared at the start of each round, so only the last round's single box remains, and
  // its prompt names the help file's full path.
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
    // button_enabled starts true, so the check below fails if the posted task never runs.
    bool button_enabled = true;
    // Runs inside the window's modal loop.
    loop_.Post([&] {
      ui::Form* window = loop_.ActiveForm();
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->IsModal());
      shown_caption = window->Caption();
      button_enabled = Enabled(c.button);
      // Unloading the window ends the modal loop, which lets Click return.
      window->Unload();
    });
    Click(c.button);
    EXPECT_THAT(shown_caption, ::testing::StartsWith(c.caption));
    EXPECT_FALSE(button_enabled);
    EXPECT_TRUE(Enabled(c.button));
  }
}

TEST_F(ToolPanelTest, TheFocusIsBackOnAboutOrFeedbackWhenItsWindowCloses) {
  ui::Form& panel = control_.Form();
  // The panel is shown so that its buttons can take the focus and receive keys.
  panel.Show();
  for (const char* button : {"cmdAboutUs", "cmdFeedback"}) {
    SCOPED_TRACE(button);
    panel.Get<ui::Control>(button).SetFocus();
    // Space opens the window twice: the focus came back to the button.
    int opened = 0;
    // Reposts itself until a modal window is active, since the posted task can run before Space
    // has opened the window.
    std::function<void()> close_once_open = [&] {
      ui::Form* window = loop_.ActiveForm();
      if (window == nullptr || !window->IsModal()) return loop_.Post(close_once_open);
      ++opened;
      window->Unload();
    };
    for (int time = 0; time < 2; ++time) {
      loop_.Post(close_once_open);
      loop_.SendKeys(" ");
      loop_.DoEvents();
    }
    EXPECT_EQ(opened, 2);
    // After both rounds the button is still the active control and holds the keyboard.
    EXPECT_EQ(panel.ActiveControl(), &panel.Get<ui::Control>(button));
    EXPECT_TRUE(panel.ActiveControl()->HasKeyboard());
  }
}

TEST_F(ToolPanelTest, SwitchingTheAddressTypeShowsThatSlotsContactAndLook) {
  ui::Form& form = control_.Form();
  // Address type 1 is personal: the frames change caption and colour, the company label and box
  // are hidden, and the home fields fill the address boxes.
  ChooseAddressType(1);
  // The personal look: its captions and colours.
  EXPECT_EQ(Frame("FrAddress").Caption(), "Personal Address");
  EXPECT_EQ(Frame("FrPhone").Caption(), "Personal Phone");
  EXPECT_EQ(Frame("FrAddress").BackColor(), 0xCFE9E8u);
  EXPECT_EQ(Frame("FrPhone").BackColor(), 0xDBF0EEu);
  // The personal slot's contact.
  EXPECT_FALSE(form.Get<ui::Control>("lblCF_Company", 0).Visible());
  EXPECT_FALSE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "9 Elm St");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Urbana");
  // Never verified: the result boxes show the missing value.
  EXPECT_EQ(Box("txtGender", 0).Text(), "_");

  // Back to business: the company fields reappear along with the business address.
  ChooseAddressType(0);
  EXPECT_EQ(Frame("FrAddress").Caption(), "Business Address");
  EXPECT_EQ(Frame("FrAddress").BackColor(), 0xB3D0C7u);
  EXPECT_TRUE(form.Get<ui::Control>("lblCF_Company", 0).Visible());
  EXPECT_TRUE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "Alpha Inc");
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "1 Main St");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Boston");

  // Address type 2 is My Record.
  ChooseAddressType(2);
  EXPECT_EQ(Frame("FrAddress").Caption(), "My Address");
  EXPECT_EQ(Frame("FrAddress").BackColor(), 0xD7E4D3u);
  // My Record's slot, empty: ACT!'s settings hold no My Record.
  EXPECT_FALSE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "");
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ToolPanelTest, SwitchingShowsOnlyTheChosenSlotsRecord) {
  // Each slot of the contact holds a record of its own, the business one shown first when the
  // switch reloads the contact.
  Box("txtComboActStatusField", 0).SetText(std::to_string(field::kUser1));
  Box("txtComboActStatusField", 1).SetText(std::to_string(field::kUser1 + 1));
  // The business record holds a different name and date, so any of its texts left in the panes
  // would show.
  session_->WriteField(field::kUser1, "AE|_|NC|_|PC|_|GC|_|Bob Boss|01-02-2026");
  session_->WriteField(field::kUser1 + 1, "AC|_|NC|_|PC|_|GC|_|Ann Admin|03-04-2026");

  ChooseAddressType(1);
  // Only the personal record's texts, not the business record's after them; no report.
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  EXPECT_EQ(Pane("rtbStatusType", 0).Text(), " Last Verified on 03-04-2026.  Ann Admin.");
  EXPECT_EQ(Pane(0).Text(), "");
}

TEST_F(ToolPanelTest, SaveShowsMyRecordRebuiltFromActsKeyAndEndsIdle) {
  // ACT!'s My Record key is given only a City value before Save.
  ASSERT_EQ(environment_.registry.WriteString("HKCU\\Software\\Symantec\\ACT!\\My Record", "City",
                                              "Austin"),
            platform::registry::kSuccess);
  Click("cmdSaveStatus");
  // My Record's slot is shown: ACT!'s key holds only its city.
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Austin");
  // Address1, absent from the key, shows the missing value "_".
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "_");
  // Save ends with its button enabled again and the default pointer.
  EXPECT_TRUE(Enabled("cmdSaveStatus"));
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
}

}  // namespace
}  // namespace pellumar
