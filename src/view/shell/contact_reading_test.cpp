// Reading ACT!'s current contact into the panel, met as the user and ACT! meet it: the Restore
// button, the address-type switch, ACT!'s events and a batch stepping through the lookup, with
// the verification service stand-ins as the servers. The steps through the lookup that nothing
// calls, and what a reload keeps where no box shows it, are met on parts of their own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/act/fields.h"
#include "platform/text/coding.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/shell/service_test_fixture.h"
#include "view/shell/shown_contact_test_fixture.h"

namespace pellumar::testing_control {
namespace {

namespace field = platform::act::field;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The status fields chosen at start-up: User10 for the business address, User11 for the
// personal one.
constexpr act::FieldNumber kBusinessStatusField = field::kUser10;
constexpr act::FieldNumber kPersonalStatusField = field::kUser11;

// A contact with both addresses written the way users type them, and stored statuses.
std::vector<act::FieldValue> Contact(std::string name, std::string business_status,
                                     std::string personal_status) {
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
      {kBusinessStatusField, std::move(business_status)},
      {kPersonalStatusField, std::move(personal_status)},
  };
}

act::fixtures::ContactFixture TwoPeople() {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(Contact("Smith-Jones & Co.", "AC|stored business", "AE|stored personal"))
      .Contact(Contact("Second Person", "AC|stored second", "AE|second personal"));
  return fixture;
}

class ContactReadingTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Start(TwoPeople());
    ASSERT_TRUE(boxes_.Prompts().empty()) << boxes_.Prompts()[0];
  }

  ui::RichTextBox& Phone() { return Form().Get<ui::RichTextBox>("rtbCF_Phone", 0); }
  ui::CommandArea& UpdateButton() { return Form().Get<ui::CommandArea>("cmdUpdate"); }
  // A batch of `records` contacts started on the contact shown.
  void StartBatch(const char* records) {
    Box("txtBatch").SetText("Y");
    Box("txtRecordsNumber").SetText(records);
    Click("cmdVerify");
  }
  // Polls the batch until ACT! has moved on from the contact at `position`.
  void DriveWhileAt(std::int32_t position) {
    DriveWhile([&] { return session_->CurrentPosition() == position; });
  }

  // ACT! moves to its last contact, or its first, without the control hearing of it; the
  // control hears no event of ACT! afterwards.
  void MoveUnheard(bool to_last) {
    events_->Unregister();
    if (to_last) {
      session_->GoToLast();
    } else {
      session_->GoToFirst();
    }
  }
  // The contact the control remembers as the one it last showed: ACT! moves away unheard, then
  // switches views, and the control takes ACT! back to it.
  std::string RememberedContact() {
    MoveUnheard(session_->CurrentPosition() == 1);
    Control().ViewChanged("Contacts");
    return session_->CurrentRecordId();
  }
};

TEST_F(ContactReadingTest, ReloadReadsBothAddressesCleaned) {
  for (const char* name : {"txtCF_Name", "txtCF_Company", "txtCF_Address1", "txtCF_Country"}) {
    Box(name, 0).SetText("typed");
  }
  Phone().SetText("typed");
  Click("cmdContact");
  ASSERT_TRUE(boxes_.Prompts().empty()) << boxes_.Prompts()[0];

  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Smith Jones  and  Co.");
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "Smith  and  Sons");
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "12 Main St.  4");
  EXPECT_EQ(Box("txtCF_Country", 0).Text(), "CA");
  EXPECT_EQ(Phone().Text(), "217-555-0123");
  EXPECT_EQ(Box("txtCF_City", 0).BackColor(), 0xD5E6E0u);
  EXPECT_EQ(Box("txtCF_City", 0).ForeColor(), ui::draw::kBlack);
  EXPECT_EQ(Box("txtGender", 0).Text(), "_");

  // The switch to the personal address reloads the contact and shows that address.
  ChooseAddressType(kPersonalSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Smith-Jones  and  Co.");
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "9 Elm  rear ");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Urbana");
  EXPECT_EQ(Box("txtCF_Zip", 0).Text(), "61801");
  EXPECT_EQ(Box("txtCF_Country", 0).Text(), "US");
  EXPECT_EQ(Phone().Text(), "");
  EXPECT_TRUE(boxes_.Prompts().empty());
}

// A character the code page lacks reaches the box as the code page's "?", as a box shows it; a
// "?" of the field is punctuation, cleaned to a blank.
TEST_F(ContactReadingTest, ACharacterTheCodePageLacksIsNotCleanedAsPunctuation) {
  // "Привет Trading?" and "Zoë", as ACT!'s window writes them.
  session_->WriteField(field::kCompany, "\u041F\u0440\u0438\u0432\u0435\u0442 Trading?",
                       platform::text::Coding::kUtf8);
  session_->WriteField(field::kCity, "Zo\u00EB", platform::text::Coding::kUtf8);
  Click("cmdContact");
  // The boxes show the business slot as the reload read it.
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "?????? Trading ");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Zo\xEB");
}

TEST_F(ContactReadingTest, TheRestoreButtonReloadsTheContact) {
  Box("txtCF_Name", 0).SetText("typed");
  Form().Show();
  ui::PostClick(Form().Get<ui::CommandArea>("cmdContact"));
  loop_.DoEvents();
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Smith Jones  and  Co.");
}

TEST_F(ContactReadingTest, ReloadShowsThePersonalSlotWithoutCompany) {
  ChooseAddressType(kPersonalSlot);
  for (const char* name : {"txtCF_Address1", "txtCF_Country"}) Box(name, 0).SetText("typed");
  Phone().SetText("typed");
  Click("cmdContact");
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "9 Elm  rear ");
  EXPECT_EQ(Box("txtCF_Country", 0).Text(), "US");
  EXPECT_FALSE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Phone().Text(), "");
}

TEST_F(ContactReadingTest, OutsideABatchTheStoredStatusAndContactAreKept) {
  // A verification leaves its report in the status markup.
  Click("cmdVerify");
  DriveUntilIdle();
  ASSERT_NE(Pane(2).Text(), "");
  MoveUnheard(/*to_last=*/true);
  Box("txtStatusDate").SetText("01-02-2026");
  UpdateButton().SetEnabled(false);
  Click("cmdContact");
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Second Person");
  EXPECT_EQ(Box("txtStatus", 0).Text(), "AC|stored second");
  EXPECT_EQ(Box("txtStatus", 1).Text(), "AE|second personal");
  EXPECT_EQ(Box("txtStatusDate").Text(), "");
  EXPECT_TRUE(UpdateButton().Enabled());
  EXPECT_EQ(Box("txtGender", 0).Text(), "_");
  // The stored status is shown from emptied status markup, which it adds nothing to.
  EXPECT_EQ(Pane(0).Text(), "");
  EXPECT_EQ(RememberedContact(), "C000002");
}

TEST_F(ContactReadingTest, DuringABatchOnlyTheContactIsRead) {
  StartBatch("2");
  DriveWhileAt(1);
  ASSERT_EQ(session_->CurrentPosition(), 2);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Second Person");
  EXPECT_THAT(Box("txtStatus", 0).Text(), Not(HasSubstr("stored second")));
  EXPECT_EQ(Box("txtStatus", 1).Text(), "AE|stored personal");
  EXPECT_FALSE(UpdateButton().Enabled());
  DriveUntilIdle();
  EXPECT_TRUE(boxes_.Prompts().empty());
  // The contact remembered is the one shown before the batch.
  EXPECT_EQ(RememberedContact(), "C000001");
}

TEST_F(ContactReadingTest, AFailureShowsItsDescriptionAndEndsTheReload) {
  // ACT! closes: the control lets go of ACT!'s objects.
  session_->Close();
  ASSERT_TRUE(boxes_.Prompts().empty());
  Box("txtCF_Name", 0).SetText("shown before");
  Click("cmdContact");
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_THAT(boxes_.Prompts()[0], HasSubstr("Object variable"));
  EXPECT_EQ(boxes_.Shown()[0].buttons, ui::vbOKOnly);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "shown before");
}

TEST_F(ContactReadingTest, AStatusFieldACTDoesNotKnowEndsTheReload) {
  Box("txtComboActStatusField", 0).SetText("");
  Box("txtCF_Name", 0).SetText("shown before");
  Click("cmdContact");
  EXPECT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "shown before");
}

TEST_F(ContactReadingTest, MovingPastTheEndOfTheLookupSaysSoAndReloads) {
  StartBatch("3");
  DriveWhileAt(1);
  EXPECT_TRUE(boxes_.Prompts().empty());
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Second Person");
  // While its answer is out, ACT!'s lookup shrinks to the contact shown, its last one.
  session_->Lookup(field::kContact, "Second", /*replace=*/true);
  Box("txtCF_Name", 0).SetText("typed");
  DriveUntilIdle();
  EXPECT_THAT(boxes_.Prompts(), ElementsAre("End of Contact List"));
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Second Person");
}

// A phone as typed into the phone box, and in the standard form.
const std::pair<std::string, std::string> kPhoneForms[] = {
    {"[1] (217) 555 0123", "217-555-0123"},
    {"555-1234 x12", "555-123-4x12"},
    {"555.1234", "555-1234"},
    {"+1 217 555 0123", "+12175550123"},
    {"", ""},
};

TEST_F(ContactReadingTest, PhoneBoxTakesTheStandardForm) {
  // The request preparation puts the phone box into the standard form before sending.
  for (const auto& [typed, shown] : kPhoneForms) {
    Phone().SetText(typed);
    Click("cmdVerify");
    EXPECT_EQ(Phone().Text(), shown) << typed;
    DriveUntilIdle();
  }
}

// The steps through ACT!'s lookup that nothing in the control calls, and what the reload keeps
// where no box or file shows it.
class ContactStepsTest : public ShownContactTest {
 protected:
  void SetUp() override {
    Start(TwoPeople());
    state_.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    state_.texts.mstrHtmlTail = "</BODY></HTML>";
    Box("txtComboActStatusField", 0).SetText(std::to_string(kBusinessStatusField));
    Box("txtComboActStatusField", 1).SetText(std::to_string(kPersonalStatusField));
  }
  ui::TextBox& Box(std::string_view name, int index = 0) {
    return display_.Form().Get<ui::TextBox>(name, index);
  }
  ui::TextBox& NameBox() { return Box("txtCF_Name"); }
};

TEST_F(ContactStepsTest, ReloadReadsTheNamesForTheBusinessSlotAndCountsNothing) {
  state_.slots.mstrSlotFirstName[kPersonalSlot] = "kept first";
  state_.slots.mstrSlotLastName[kPersonalSlot] = "kept last";
  state_.slots.contact[ContactBox::kCompany][kPersonalSlot] = "old";
  // Even a Verify run under way does not count the stored record the reload shows.
  state_.run.Advance(RunEvent::kContactRunChosen);
  shown_.cmdContact_Click();
  ASSERT_TRUE(boxes_.Shown().empty()) << boxes_.Prompts()[0];
  EXPECT_EQ(state_.slots.mstrSlotFirstName[kBusinessSlot], "Ann");
  EXPECT_EQ(state_.slots.mstrSlotLastName[kBusinessSlot], "O Neil");
  EXPECT_EQ(state_.slots.mstrSlotFirstName[kPersonalSlot], "kept first");
  EXPECT_EQ(state_.slots.mstrSlotLastName[kPersonalSlot], "kept last");
  EXPECT_EQ(state_.slots.contact[ContactBox::kCompany][kPersonalSlot], "");
  EXPECT_EQ(display_.Form().Get<ui::RichTextBox>("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  EXPECT_EQ(state_.run.counters.mlngCountAddressCorrect, 0);
}

// A batch's reload shows no stored record: the batch's answer is shown next.
TEST_F(ContactStepsTest, DuringABatchTheReloadShowsNoStoredRecord) {
  state_.run.Advance(RunEvent::kBatchChosen);
  shown_.cmdContact_Click();
  EXPECT_EQ(NameBox().Text(), "Smith Jones  and  Co.");
  EXPECT_EQ(display_.Form().Get<ui::RichTextBox>("rtbStatusType", 1).Text(), "_");
  EXPECT_EQ(state_.run.counters.mlngCountAddressCorrect, 0);
  EXPECT_EQ(act_.mstrLastContactID, "");
}

TEST_F(ContactStepsTest, EachMoveGoesToItsContactAndReloads) {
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
    NameBox().SetText("typed");
    (shown_.*m.routine)();
    EXPECT_EQ(NameBox().Text(), m.shown) << m.move;
    EXPECT_EQ(act_.mstrLastContactID, session_->CurrentRecordId()) << m.move;
  }
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ContactStepsTest, AFailedMoveEndsSilently) {
  act_.objView.reset();
  shown_.MoveNextContact();
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ContactStepsTest, PhoneBoxTakesTheStandardForm) {
  auto& phone = display_.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0);
  for (const auto& [typed, shown] : kPhoneForms) {
    phone.SetText(typed);
    shown_.NormalizePhoneBox(0);
    EXPECT_EQ(phone.Text(), shown) << typed;
  }
}

}  // namespace
}  // namespace pellumar::testing_control
