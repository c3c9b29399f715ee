// The status record's procedure on the real control over the ACT! stand-in: the record built
// and shown after an answer, the reports, the automatic write-back and a failure ending the run;
// and a stored record shown again when the contact is reloaded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_helpers.h"
#include "platform/act/fields.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "view/display/status_record.h"
#include "view/service/fake_service_request.h"
#include "view/shell/control_test_fixture.h"
#include "view/shell/my_record_data.h"
#include "view/state/slot_tables.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace field = platform::act::field;
namespace ui = platform::ui;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr act::FieldNumber kBusinessStatusField = field::kUser1;
constexpr char kStoredRecord[] =
    "AC|_|NC|_|PC|_|GC|_|Ann Admin|03-04-2026|S|617|C012-345|BOS|Suffolk|05|42.36|-71.06|1120|"
    "1123|08|0701|1004|M|_|617|_|_|_|_|_|_|_|_|_|_";

// A correct US address with its geocode, and a correctly parsed name, as the service answers
// them for Bob Baker of Boston.
constexpr char kCorrectAnswer[] =
    "<?xml version=\"1.0\"?><RecordSet><CustomerID>000000000</CustomerID><Record>"
    "<City>BOSTON</City><CarrierRoute>C012</CarrierRoute><DeliveryPointCode>34</DeliveryPointCode>"
    "<DeliveryPointCheckDigit>5</DeliveryPointCheckDigit><CountyName>Suffolk</CountyName>"
    "<TimeZone>Eastern</TimeZone><TimeZoneCode>05</TimeZoneCode>"
    "<AddressStatusCode>9</AddressStatusCode><GeocodeStatusCode>9</GeocodeStatusCode>"
    "<Gender>F</Gender>";
constexpr char kAnswerEnd[] = "</Record></RecordSet>";

// The control over Bob Baker of Boston, whose business status field holds a stored record, on
// 7 March 2026; My Record, loaded from its files, is Ann Admin. Every request is answered with
// `answer_`.
class StatusRecordDisplayTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    clock_.Advance(std::chrono::sys_days{2026y / 3 / 7} + 10h - clock_.WallNow());
    WriteMyRecordKey({{"Name", "Ann Admin"}});
    SlotTables slots;
    slots.contact[ContactBox::kName][kMyRecordSlot] = "Ann Admin";
    WriteMyRecordFiles(slots,
                       {.user_id = "",
                        .business_status_field = "50",
                        .personal_status_field = "51",
                        .automatic_update = false},
                       "AC|_|NC");
    requests_.MakeWith(
        FakeRequests([this](std::string_view, std::string_view) { return FakeAnswer{answer_}; }));
    Start(act::fixtures::ContactFixture().Contact({{field::kContact, "Bob Baker"},
                                                   {field::kCity, "Boston"},
                                                   {field::kZip, "02110"},
                                                   {kBusinessStatusField, kStoredRecord}}));
    ASSERT_THAT(boxes_.Prompts(), IsEmpty());
    Box("txtComboActStatusField", 0).SetText(std::to_string(kBusinessStatusField));
    Box("txtComboActStatusField", 1).SetText(std::to_string(kBusinessStatusField + 1));
    Box("txtRecordsNumber", -1).SetText("1");
  }

  void WriteDataFile(std::string_view name, std::string_view text) {
    ASSERT_TRUE(environment_.files.CreateFolder(data_folder_));
    ASSERT_TRUE(environment_.files.WriteWholeFile(data_folder_ + "/" + std::string(name), text));
  }

  // The user clicks Verify and Timer1 polls until the control is idle; `between` runs after the
  // send, before the first poll.
  template <typename Between>
  void Verify(Between between) {
    Click("cmdVerify");
    between();
    ui::Timer& timer1 = Form().Get<ui::Timer>("Timer1");
    for (int poll = 0; poll < 4 && control_.IsBusy(); ++poll) timer1.Fire();
    EXPECT_FALSE(control_.IsBusy());
  }
  void Verify() {
    Verify([] {});
  }

  ui::Form& Form() { return control_.Form(); }
  ui::TextBox& Box(std::string_view name, int index = 0) {
    return Form().Get<ui::TextBox>(name, index);
  }
  ui::RichTextBox& Pane(std::string_view name, int index) {
    return Form().Get<ui::RichTextBox>(name, index);
  }
  // The items of the record in `txtStatus(slot)`.
  std::vector<std::string> Items(int slot = 0) {
    const std::optional<PieceList> items = SplitStatusRecord(Box("txtStatus", slot).Text());
    if (!items) return {};
    return {items->begin(), items->end()};
  }

  std::string answer_ = std::string(kCorrectAnswer) + kAnswerEnd;
};

TEST_F(StatusRecordDisplayTest, AnAnswerBecomesTheShownStatusRecord) {
  Verify();
  ASSERT_THAT(boxes_.Prompts(), IsEmpty());

  const std::vector<std::string> items = Items();
  ASSERT_EQ(items.size(), 36u) << Box("txtStatus").Text();
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 10),
            std::vector<std::string>(
                {"AC", "_", "NC", "_", "P#", "!", "GC", "9", "Ann Admin", "03-07-2026"}));
  EXPECT_EQ(items[12], "C012-345");
  EXPECT_EQ(items[14], "Suffolk");
  EXPECT_EQ(items[15], "05");
  EXPECT_EQ(items[23], "F");

  // Shown again from the record.
  EXPECT_EQ(Box("txtCarrierRouteDPC").Text(), "C012-345");
  EXPECT_EQ(Box("txtTimeZone").Text(), "Eastern");
  EXPECT_EQ(Box("txtGender").Text(), "Female");
  EXPECT_EQ(Box("txtStatusDate", -1).Text(), "03-07-2026");
  EXPECT_EQ(Box("txtCF_City").Text(), "BOSTON");
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  EXPECT_EQ(Pane("rtbStatusType", 0).Text(), " Last Verified on 03-07-2026.  Ann Admin.");

  // The reports; the status report counts the record.
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("A01-Address:"));
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("City=BOSTON"));
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("CarrierRoute=C012"));
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("Gender=Female"));
  EXPECT_THAT(Pane("rtbStatus", 2).Text(), HasSubstr("Summary: "));
  EXPECT_THAT(Pane("rtbStatus", 2).Text(), HasSubstr(" | 1 CORRECT | "));
  EXPECT_THAT(Pane("rtbStatus", 2).Text(), HasSubstr("1 No Error(s)"));

  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
}

TEST_F(StatusRecordDisplayTest, OnlyYSwitchesTheWriteBackOn) {
  for (const std::string automatic_update : {"Y", "y", "N", ""}) {
    SCOPED_TRACE(automatic_update);
    session_->WriteField(kBusinessStatusField, "before");
    Box("txtAutomaticUpdate", -1).SetText(automatic_update);
    Verify();
    const std::string stored = session_->ReadField(kBusinessStatusField);
    if (automatic_update == "Y") {
      EXPECT_EQ(stored, Box("txtStatus").Text());
      EXPECT_EQ(session_->ReadField(field::kCity), "BOSTON");
    } else {
      EXPECT_EQ(stored, "before");
    }
  }
  EXPECT_THAT(boxes_.Prompts(), IsEmpty());
}

TEST_F(StatusRecordDisplayTest, APhoneErrorTurnsThePhoneBoxRed) {
  // The contact's phone, with its area code, answered as a bad number.
  session_->WriteField(field::kPhone, "617-555-0100");
  Click("cmdContact");
  answer_ = std::string(kCorrectAnswer) +
            "<PhoneCountry>US</PhoneCountry><PhoneStatusCode>X</PhoneStatusCode>" + kAnswerEnd;
  const std::string shown = Pane("rtbCF_Phone", 0).Text();
  ASSERT_EQ(shown, "617-555-0100");
  Verify();
  ASSERT_EQ(Items().at(4), "PE");
  ui::RichTextBox& phone = Pane("rtbCF_Phone", 0);
  EXPECT_EQ(phone.BackColor(), 0x4250FDu);
  EXPECT_EQ(phone.Text(), shown);
  ASSERT_FALSE(phone.Runs().empty());
  for (const auto& run : phone.Runs()) {
    EXPECT_EQ(run.format.color, ui::draw::kWhite);
    EXPECT_TRUE(run.format.bold);
  }
}

TEST_F(StatusRecordDisplayTest, AFailureEndsTheRunKeepingWhatWasDone) {
  Box("txtBatch", -1).SetText("Y");
  std::size_t shown = 0;
  // The status report cannot read the records number once the answer is in.
  Verify([&] {
    Box("txtRecordsNumber", -1).SetText("many");
    shown = boxes_.Prompts().size();
  });
  EXPECT_EQ(boxes_.Prompts().size(), shown)
      << "the run ends without a message: " << ::testing::PrintToString(boxes_.Prompts());
  EXPECT_TRUE(Form().Get<ui::Control>("txtRecordsNumber").Enabled()) << "the run is over";
  EXPECT_EQ(Items().size(), 36u);
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("A01-Address:"));
}

TEST_F(StatusRecordDisplayTest, TheReloadShowsTheStoredRecordWithoutCounting) {
  Click("cmdContact");
  ASSERT_THAT(boxes_.Prompts(), IsEmpty());
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  EXPECT_EQ(Pane("rtbStatusType", 0).Text(), " Last Verified on 03-04-2026.  Ann Admin.");
  EXPECT_EQ(Box("txtStatusDate", -1).Text(), "03-04-2026");
  EXPECT_EQ(Box("txtGender").Text(), "Male");
  EXPECT_EQ(Box("txtTimeZone").Text(), "Eastern");
  EXPECT_EQ(Box("txtCF_City").Text(), "Boston");
}

}  // namespace
}  // namespace pellumar
