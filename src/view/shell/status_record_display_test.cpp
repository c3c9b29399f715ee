// The status record's procedure on the real control over the ACT! stand-in: the record built
// and shown after an answer, the reports, the automatic write-back and a failure ending the run;
// and a stored record shown again when the contact is reloaded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/text_helpers.h"
#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/act/publication.h"
#include "platform/com/creation.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "view/display/status_record.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace com = platform::com;
namespace field = platform::act::field;
namespace ui = platform::ui;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr act::FieldNumber kBusinessStatusField = field::kUser1;
constexpr char kStoredRecord[] =
    "AC|_|NC|_|PC|_|GC|_|Ann Admin|03-04-2026|S|617|C012-345|BOS|Suffolk|05|42.36|-71.06|1120|"
    "1123|08|0701|1004|M|_|617|_|_|_|_|_|_|_|_|_|_";

class StatusRecordDisplayTest : public ::testing::Test {
 protected:
  StatusRecordDisplayTest()
      : session_(act::fixtures::ContactFixture()
                     .Contact({{field::kContact, "Bob Baker"},
                               {field::kCity, "Boston"},
                               {field::kZip, "02110"},
                               {kBusinessStatusField, kStoredRecord}})
                     .Start()),
        publication_(act::PublishApplication(session_)) {
    control_.state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    control_.state.texts.mstrHtmlTail = "</BODY></HTML>";
    control_.state.texts.mstrTimeOffset = "_";
    control_.act.objApp = com::CreateObject(environment_.registry, "ACTOLE.APPOBJECT");
    control_.act.objViews = Object(control_.act.objApp->Invoke(act::Application::kViews, {}));
    const com::Variant create[] = {std::int16_t{1}, std::string("CV")};
    control_.act.objView = Object(control_.act.objViews->Invoke(act::Views::kCreate, create));
    Box("txtComboActStatusField", 0).SetText(std::to_string(kBusinessStatusField));
    Box("txtComboActStatusField", 1).SetText(std::to_string(kBusinessStatusField + 1));
    Box("txtRecordsNumber", -1).SetText("1");
  }

  static std::shared_ptr<com::IDispatch> Object(com::Variant value) {
    return std::get<std::shared_ptr<com::IDispatch>>(std::move(value));
  }
  ui::TextBox& Box(std::string_view name, int index = 0) {
    return control_.Form().Get<ui::TextBox>(name, index);
  }
  ui::RichTextBox& Pane(std::string_view name, int index) {
    return control_.Form().Get<ui::RichTextBox>(name, index);
  }
  // The items of the record in `txtStatus(slot)`.
  std::vector<std::string> Items(int slot = 0) {
    const std::optional<PieceList> items = SplitStatusRecord(Box("txtStatus", slot).Text());
    if (!items) return {};
    return {items->begin(), items->end()};
  }

  // A correct US address answered for the business slot, as the parser and the classification
  // leave it.
  void Answer() {
    ResultTables& r = control_.state.results;
    r.mstrCarrierRoute[0] = "C012";
    r.mstrDeliveryPointCode[0] = "34";
    r.mstrDeliveryPointCheckDigit[0] = "5";
    r.mstrCountyName[0] = "Suffolk";
    r.mstrTimeZone[0] = "Eastern";
    r.mstrTimeZoneCode[0] = "05";
    r.mstrGender[0] = "F";
    r.mstrCity[0] = "BOSTON";
    control_.state.words = {.mstrAddressVerdict = "ADDRESS_CORRECT",
                            .mstrNameVerdict = "NAME_CORRECT",
                            .mstrPhoneVerdict = "NO_PHONE_REQUESTED",
                            .mstrGeocodeVerdict = "GEOCODE_CORRECT",
                            .mstrAddressCode = "AC",
                            .mstrNameCode = "NC",
                            .mstrPhoneCode = "P#",
                            .mstrGeocodeCode = ""};
    control_.state.slots.contact[ContactBox::kName][kMyRecordSlot] = "Ann Admin";
    Box("txtCF_City").SetText("Boston");
  }

  ui::RecordingMessageBoxSink boxes_;
  std::shared_ptr<act::Session> session_;
  com::Publication publication_;
  platform::time::VirtualClock clock_{
      platform::time::Clock::WallTime{std::chrono::sys_days{2026y / 3 / 7} + 10h}};
  ui::EventLoop loop_{clock_};
  testing_support::MemoryEnvironment environment_;
  Pellumar control_{{loop_, environment_.Get()}};
};

TEST_F(StatusRecordDisplayTest, AnAnswerBecomesTheShownStatusRecord) {
  Answer();
  control_.state.run.Advance(RunEvent::kContactRunChosen);
  control_.state.run.Advance(RunEvent::kVerifyStarted);
  loop_.SetScreenMousePointer(ui::vbHourglass);
  control_.display.ProcessVerificationResult();
  ASSERT_THAT(boxes_.Prompts(), IsEmpty());

  const std::vector<std::string> items = Items();
  ASSERT_EQ(items.size(), 36u) << Box("txtStatus").Text();
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 10),
            std::vector<std::string>(
                {"AC", "_", "NC", "_", "P#", "!", "_", "_", "Ann Admin", "03-07-2026"}));
  EXPECT_EQ(items[12], "C012-345");
  EXPECT_EQ(items[14], "Suffolk");
  EXPECT_EQ(items[15], "05");
  EXPECT_EQ(items[23], "F");
  EXPECT_EQ(control_.state.words.mstrGeocodeCode, "_");

  // Shown again from the record.
  EXPECT_EQ(Box("txtCarrierRouteDPC").Text(), "C012-345");
  EXPECT_EQ(Box("txtTimeZone").Text(), "Eastern");
  EXPECT_EQ(Box("txtGender").Text(), "Female");
  EXPECT_EQ(Box("txtStatusDate", -1).Text(), "03-07-2026");
  EXPECT_EQ(Box("txtCF_City").Text(), "BOSTON");
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  EXPECT_EQ(Pane("rtbStatusType", 0).Text(), " Last Verified on 03-07-2026.  Ann Admin.");
  EXPECT_EQ(control_.state.run.counters.mlngCountAddressCorrect, 1);
  EXPECT_EQ(control_.state.run.counters.mlngCountNoError, 1);

  // The reports.
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("A01-Address:"));
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("City=BOSTON"));
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("CarrierRoute=C012"));
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("Gender=Female"));
  EXPECT_THAT(Pane("rtbStatus", 2).Text(), HasSubstr("Summary: "));
  EXPECT_FALSE(control_.state.texts.mstrStatusHtml.empty());

  EXPECT_FALSE(control_.state.run.Cursor().mblnVerifyStarted());
  EXPECT_TRUE(control_.state.run.mblnCountStatistics);
  EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
}

TEST_F(StatusRecordDisplayTest, OnlyYSwitchesTheWriteBackOn) {
  for (const std::string automatic_update : {"Y", "y", "N", ""}) {
    SCOPED_TRACE(automatic_update);
    session_->WriteField(kBusinessStatusField, "before");
    Answer();
    Box("txtAutomaticUpdate", -1).SetText(automatic_update);
    control_.display.ProcessVerificationResult();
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
  Answer();
  control_.state.words.mstrPhoneVerdict = "PHONE_ERROR";
  control_.state.words.mstrPhoneCode = "PE";
  Pane("rtbCF_Phone", 0).SetText("617-555-0100");
  control_.display.ProcessVerificationResult();
  ui::RichTextBox& phone = Pane("rtbCF_Phone", 0);
  EXPECT_EQ(phone.BackColor(), 0x4250FDu);
  EXPECT_EQ(phone.Text(), "617-555-0100");
  ASSERT_FALSE(phone.Runs().empty());
  for (const auto& run : phone.Runs()) {
    EXPECT_EQ(run.format.color, ui::draw::kWhite);
    EXPECT_TRUE(run.format.bold);
  }
}

TEST_F(StatusRecordDisplayTest, AFailureEndsTheRunKeepingWhatWasDone) {
  Answer();
  control_.state.run.Advance(RunEvent::kBatchChosen);
  ASSERT_EQ(control_.state.run.Cursor().mlngProcessed(), 1);
  control_.state.run.Advance(RunEvent::kSent);
  Box("txtRecordsNumber", -1).SetText("many");  // the status report cannot read it
  const std::size_t shown = boxes_.Prompts().size();
  control_.display.ProcessVerificationResult();
  EXPECT_EQ(boxes_.Prompts().size(), shown) << "the run ends without a message";
  EXPECT_FALSE(control_.state.run.Cursor().mblnBatchRunning());
  EXPECT_FALSE(control_.state.run.Cursor().mblnRequestPending());
  EXPECT_EQ(Items().size(), 36u);
  EXPECT_THAT(Pane("rtbStatus", 1).Text(), HasSubstr("A01-Address:"));
}

TEST_F(StatusRecordDisplayTest, TheReloadShowsTheStoredRecordWithoutCounting) {
  control_.state.run.counters = {};
  control_.shown_contact.cmdContact_Click();
  ASSERT_THAT(boxes_.Prompts(), IsEmpty());
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  EXPECT_EQ(Pane("rtbStatusType", 0).Text(), " Last Verified on 03-04-2026.  Ann Admin.");
  EXPECT_EQ(Box("txtStatusDate", -1).Text(), "03-04-2026");
  EXPECT_EQ(Box("txtGender").Text(), "Male");
  EXPECT_EQ(Box("txtTimeZone").Text(), "Eastern");
  EXPECT_EQ(Box("txtCF_City").Text(), "Boston");
  EXPECT_EQ(control_.state.slots.mstrSlotGender[kBusinessSlot], "Male");
  EXPECT_EQ(control_.state.run.counters.mlngCountAddressCorrect, 0);
}

}  // namespace
}  // namespace pellumar
