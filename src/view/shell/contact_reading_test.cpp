#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/act/publication.h"
#include "platform/com/creation.h"
#include "platform/text/coding.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace com = platform::com;
namespace field = platform::act::field;
namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr act::FieldNumber kBusinessStatusField = field::kUser1;
constexpr act::FieldNumber kPersonalStatusField = field::kUser1 + 1;

// A contact with both addresses written the way users type them.
std::vector<act::FieldValue> Contact(std::string name) {
  return {
      {field::kContact, std::move(name)},
      {field::kFirstName, "Ann"},
      {field::kLastName, "O'Neil"},
      {field::kCompany, "Smith & Sons"},
      {field::kAddress1, "12 Main St. #4"},
      {field::kCity, "Springfield"},
      {field::kState, "IL"},
      {field::kZip, "62701"},
      {field::kCountry, "Canada"},
      {field::kPhone, "(217) 555.0123"},
      {field::kHomeAddress1, "9 Elm (rear)"},
      {field::kHomeCity, "Urbana"},
      {field::kHomeState, "IL"},
      {field::kHomeZip, "61801"},
      {field::kHomeCountry, "united states"},
      {field::kHomePhone, "--"},
      {kBusinessStatusField, "AC|stored business"},
      {kPersonalStatusField, "AE|stored personal"},
  };
}

class ContactReadingTest : public ::testing::Test {
 protected:
  ContactReadingTest()
      : session_(act::fixtures::ContactFixture()
                     .Contact(Contact("Smith-Jones & Co."))
                     .Contact(Contact("Second Person"))
                     .Start()),
        publication_(act::PublishApplication(session_)) {
    control_.state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    control_.state.texts.mstrHtmlTail = "</BODY></HTML>";
    control_.act.objApp = com::CreateObject(environment_.registry, "ACTOLE.APPOBJECT");
    control_.act.objViews = Object(control_.act.objApp->Invoke(act::Application::kViews, {}));
    const com::Variant create[] = {std::int16_t{1}, std::string("CV")};
    control_.act.objView = Object(control_.act.objViews->Invoke(act::Views::kCreate, create));
    Box("txtComboActStatusField", 0).SetText(std::to_string(kBusinessStatusField));
    Box("txtComboActStatusField", 1).SetText(std::to_string(kPersonalStatusField));
  }

  static std::shared_ptr<com::IDispatch> Object(com::Variant value) {
    return std::get<std::shared_ptr<com::IDispatch>>(std::move(value));
  }
  ui::TextBox& Box(const std::string& name, int index = 0) {
    return control_.Form().Get<ui::TextBox>(name, index);
  }
  ui::RichTextBox& Phone() { return control_.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0); }
  ui::CommandArea& UpdateButton() { return control_.Form().Get<ui::CommandArea>("cmdUpdate"); }

  ui::RecordingMessageBoxSink boxes_;
  std::shared_ptr<act::Session> session_;
  com::Publication publication_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  testing_support::MemoryEnvironment environment_;
  Pellumar control_{{loop_, environment_.Get()}};
};

TEST_F(ContactReadingTest, ReloadReadsBothAddressesCleaned) {
  const SlotTables& slots = control_.state.slots;
  control_.state.slots.mstrSlotFirstName[1] = "kept first";
  control_.state.slots.mstrSlotLastName[1] = "kept last";
  control_.state.slots.contact[ContactBox::kCompany][1] = "old";
  control_.shown_contact.cmdContact_Click();
  ASSERT_TRUE(boxes_.Shown().empty()) << boxes_.Prompts()[0];

  EXPECT_EQ(slots.contact[ContactBox::kName][0], "Smith Jones  and  Co.");
  EXPECT_EQ(slots.mstrSlotFirstName[0], "Ann");
  EXPECT_EQ(slots.mstrSlotLastName[0], "O Neil");
  EXPECT_EQ(slots.contact[ContactBox::kCompany][0], "Smith  and  Sons");
  EXPECT_EQ(slots.contact[ContactBox::kAddress1][0], "12 Main St.  4");
  EXPECT_EQ(slots.contact[ContactBox::kCountry][0], "CA");
  EXPECT_EQ(slots.contact[ContactBox::kPhone][0], "217-555-0123");

  EXPECT_EQ(slots.contact[ContactBox::kName][1], "Smith-Jones  and  Co.");
  EXPECT_EQ(slots.mstrSlotFirstName[1], "kept first");
  EXPECT_EQ(slots.mstrSlotLastName[1], "kept last");
  EXPECT_EQ(slots.contact[ContactBox::kCompany][1], "");
  EXPECT_EQ(slots.contact[ContactBox::kAddress1][1], "9 Elm  rear ");
  EXPECT_EQ(slots.contact[ContactBox::kCity][1], "Urbana");
  EXPECT_EQ(slots.contact[ContactBox::kZip][1], "61801");
  EXPECT_EQ(slots.contact[ContactBox::kCountry][1], "US");
  EXPECT_EQ(slots.contact[ContactBox::kPhone][1], "");

  EXPECT_EQ(Box("txtCF_Name").Text(), "Smith Jones  and  Co.");
  EXPECT_EQ(Box("txtCF_Company").Text(), "Smith  and  Sons");
  EXPECT_EQ(Box("txtCF_Country").Text(), "CA");
  EXPECT_EQ(Phone().Text(), "217-555-0123");
  EXPECT_EQ(Box("txtCF_City").BackColor(), 0xD5E6E0u);
  EXPECT_EQ(Box("txtCF_City").ForeColor(), ui::draw::kBlack);
  EXPECT_EQ(Box("txtGender").Text(), "_");
}

// A character the code page lacks reaches the box as the code page's "?", as a box shows it; a
// "?" of the field is punctuation, cleaned to a blank.
TEST_F(ContactReadingTest, ACharacterTheCodePageLacksIsNotCleanedAsPunctuation) {
  // "Привет Trading?" and "Zoë", as ACT!'s window writes them.
  session_->WriteField(field::kCompany, "\u041F\u0440\u0438\u0432\u0435\u0442 Trading?",
                       platform::text::Coding::kUtf8);
  session_->WriteField(field::kCity, "Zo\u00EB", platform::text::Coding::kUtf8);
  control_.shown_contact.cmdContact_Click();
  EXPECT_EQ(Box("txtCF_Company").Text(), "?????? Trading ");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kCompany][0], "?????? Trading ");
  EXPECT_EQ(Box("txtCF_City").Text(), "Zo\xEB");
}

TEST_F(ContactReadingTest, TheRestoreButtonReloadsTheContact) {
  control_.Form().Show();
  ui::PostClick(control_.Form().Get<ui::CommandArea>("cmdContact"));
  loop_.DoEvents();
  EXPECT_EQ(Box("txtCF_Name").Text(), "Smith Jones  and  Co.");
}

TEST_F(ContactReadingTest, ReloadShowsThePersonalSlotWithoutCompany) {
  control_.state.mintSlot = kPersonalSlot;
  control_.state.mintTheme = kPersonalSlot;
  control_.shown_contact.cmdContact_Click();
  EXPECT_EQ(Box("txtCF_Address1").Text(), "9 Elm  rear ");
  EXPECT_EQ(Box("txtCF_Country").Text(), "US");
  EXPECT_FALSE(Box("txtCF_Company").Visible());
  EXPECT_EQ(Phone().Text(), "");
}

TEST_F(ContactReadingTest, OutsideABatchTheStoredStatusAndContactAreKept) {
  Box("txtStatusDate", -1).SetText("01-02-2026");
  UpdateButton().SetEnabled(false);
  control_.state.texts.mstrStatusHtml = "old";
  control_.state.run.mblnCountStatistics = true;
  control_.shown_contact.cmdContact_Click();
  EXPECT_EQ(Box("txtStatus", 0).Text(), "AC|stored business");
  EXPECT_EQ(Box("txtStatus", 1).Text(), "AE|stored personal");
  EXPECT_EQ(Box("txtStatusDate", -1).Text(), "");
  EXPECT_EQ(control_.act.mstrLastContactID, session_->CurrentRecordId());
  EXPECT_TRUE(UpdateButton().Enabled());
  EXPECT_EQ(control_.state.texts.mstrStatusHtml, "");
  EXPECT_FALSE(control_.state.run.mblnCountStatistics);
  EXPECT_EQ(control_.state.slots.mstrSlotGender[0], "_");
}

TEST_F(ContactReadingTest, DuringABatchOnlyTheContactIsRead) {
  control_.state.run.Advance(RunEvent::kBatchChosen);
  control_.act.mstrLastContactID = "before the batch";
  UpdateButton().SetEnabled(false);
  control_.state.texts.mstrStatusHtml = "shown by the run";
  control_.shown_contact.cmdContact_Click();
  EXPECT_EQ(Box("txtStatus", 0).Text(), "");
  EXPECT_EQ(control_.act.mstrLastContactID, "before the batch");
  EXPECT_FALSE(UpdateButton().Enabled());
  EXPECT_EQ(control_.state.texts.mstrStatusHtml, "shown by the run");
  EXPECT_EQ(Box("txtCF_Name").Text(), "Smith Jones  and  Co.");
}

TEST_F(ContactReadingTest, AFailureShowsItsDescriptionAndEndsTheReload) {
  control_.act.objView.reset();
  Box("txtCF_Name").SetText("shown before");
  control_.shown_contact.cmdContact_Click();
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_THAT(boxes_.Prompts()[0], HasSubstr("Object variable"));
  EXPECT_EQ(boxes_.Shown()[0].buttons, ui::vbOKOnly);
  EXPECT_EQ(Box("txtCF_Name").Text(), "shown before");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][0], "");
}

TEST_F(ContactReadingTest, AStatusFieldACTDoesNotKnowEndsTheReload) {
  Box("txtComboActStatusField", 0).SetText("");
  control_.shown_contact.cmdContact_Click();
  EXPECT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][0], "");
}

TEST_F(ContactReadingTest, MovingPastTheEndOfTheLookupSaysSoAndReloads) {
  control_.shown_contact.MoveNextContact();
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_EQ(Box("txtCF_Name").Text(), "Second Person");
  control_.shown_contact.MoveNextContact();
  EXPECT_THAT(boxes_.Prompts(), ElementsAre("End of Contact List"));
  EXPECT_EQ(Box("txtCF_Name").Text(), "Second Person");
  EXPECT_EQ(control_.act.mstrLastContactID, session_->CurrentRecordId());
}

TEST_F(ContactReadingTest, EachMoveGoesToItsContactAndReloads) {
  constexpr char kFirst[] = "Smith Jones  and  Co.";
  constexpr char kSecond[] = "Second Person";
  const struct {
    const char* move;
    void (ShownContact::*routine)();
    const char* shown;
  } moves[] = {
      {"last", &ShownContact::MoveLastContact, kSecond},
      {"previous", &ShownContact::MovePreviousContact, kFirst},
      {"previous on the first", &ShownContact::MovePreviousContact, kFirst},
      {"last again", &ShownContact::MoveLastContact, kSecond},
      {"first", &ShownContact::MoveFirstContact, kFirst},
      {"current", &ShownContact::ShowCurrentContact, kFirst},
  };
  for (const auto& m : moves) {
    Box("txtCF_Name").SetText("typed");
    (control_.shown_contact.*m.routine)();
    EXPECT_EQ(Box("txtCF_Name").Text(), m.shown) << m.move;
    EXPECT_EQ(control_.act.mstrLastContactID, session_->CurrentRecordId()) << m.move;
  }
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ContactReadingTest, AFailedMoveEndsSilently) {
  control_.act.objView.reset();
  control_.shown_contact.MoveNextContact();
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ContactReadingTest, PhoneBoxTakesTheStandardForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1] (217) 555 0123", "217-555-0123"},
      {"555-1234 x12", "555-123-4x12"},
      {"555.1234", "555-1234"},
      {"+1 217 555 0123", "+12175550123"},
      {"", ""},
  };
  for (const auto& [typed, shown] : cases) {
    Phone().SetText(typed);
    control_.shown_contact.NormalizePhoneBox(0);
    EXPECT_EQ(Phone().Text(), shown) << typed;
  }
}

}  // namespace
}  // namespace pellumar
