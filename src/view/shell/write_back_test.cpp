/*
 * Tests of the Update button's write-back, driven through the ServiceTest fixture: each test
 * chooses an address type, fills the boxes as a user would, clicks cmdUpdate and then reads ACT!'s
 * fields back from `session_`, or My Record's key and files from the data folder. Business and
 * Personal cases check which fields receive the changed boxes and the status record. Refused
 * writes, status boxes without a record, and a My Record verification shown under Business check
 * what is left untouched. A parameterised suite traces each My Record status through to its
 * message and storage.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/act/fields.h"
#include "platform/registry/registry.h"
#include "platform/text/coding.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/draw/color.h"
#include "platform/ui/input/input.h"
#include "platform/ui/rtf/rtf_reader.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

namespace field = platform::act::field;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class WriteBackTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Start(TwoContacts());
    // Startup showed no message box, so any prompt counted later comes from the write-back alone.
    ASSERT_THAT(boxes_.Prompts(), ElementsAre());
  }

  ui::ComboBox& Chooser(int element) {
    return control_.Form().Get<ui::ComboBox>("ComboActStatusField", element);
  }
  ui::RichTextBox& Phone() { return control_.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0); }
  // The contact boxes as a user edits them.
  void EditContact() {
    Box("txtCF_Company", 0).SetText("Gamma Corp");
    Box("txtCF_Name", 0).SetText("Ann B Archer");
    Box("txtCF_Address1", 0).SetText("5 Oak Ave");
    Box("txtCF_City", 0).SetText("Cambridge");
    Box("txtCF_State", 0).SetText("MA");
    Box("txtCF_Zip", 0).SetText("02139");
    Box("txtCF_Country", 0).SetText("US");
    Phone().SetText("(617) 555-0199");
  }
  // The write-back is over: the pointer is the default one and ACT!'s record changes reload the
  // boxes again (the write-back's own are not heard).
  void ExpectIdle() {
    EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
    Box("txtCF_Name", 0).SetText("Typed Name");
    // Writing any field through the session raises ACT!'s record-changed event; the reload
    // replaces the typed name only once the write-back has ended its updating state, which is what
    // proves the state was reset.
    session_->WriteField(field::kUser15, "");
    EXPECT_NE(Box("txtCF_Name", 0).Text(), "Typed Name");
  }
};

TEST_F(WriteBackTest, BusinessWritesTheBoxesAndTheStatusRecord) {
  ChooseAddressType(0);
  EditContact();
  // Status field code 59 for slot 0; the expected list shows it lands in User10.
  Box("txtComboActStatusField", 0).SetText("59");
  // Holds the shape of a verification record, so WriteContact goes on to write it rather than
  // returning early.
  Box("txtStatus", 0).SetText("AC|_|NC|x");
  Click("cmdUpdate");

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // ACT!'s record-changed events during the writes did not reload the boxes.
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann B Archer");
  ExpectIdle();
  const std::vector<std::pair<platform::act::FieldNumber, std::string>> expected = {
      {field::kCompany, "Gamma Corp"},
      {field::kContact, "Ann B Archer"},
      {field::kAddress1, "5 Oak Ave"},
      {field::kCity, "Cambridge"},
      {field::kState, "MA"},
      {field::kZip, "02139"},
      {field::kPhone, "(617) 555-0199"},
      {field::kUser10, "AC|_|NC|x"},
      // "US" is the stored "USA" only as the control cleans it: the stored text stays.
      {field::kCountry, "USA"}};
  // Streaming the field number makes a failed expectation name the field that differed.
  for (const auto& [number, value] : expected) {
    EXPECT_EQ(session_->ReadField(number), value) << "field " << number;
  }
}

TEST_F(WriteBackTest, ABoxsTextReachesActWithEveryCharacterOfTheCodePage) {
  ChooseAddressType(0);
  EditContact();
  // The box holds single-byte code-page text; WriteField passes it through AnsiToUtf8, so ACT!
  // receives the UTF-8 text the expectation spells out.
  Box("txtCF_City", 0).SetText("Z\xFCrich \x80");
  Click("cmdUpdate");
  EXPECT_EQ(session_->ReadField(field::kCity, platform::text::Coding::kUtf8), "Z\u00FCrich \u20AC");
}

TEST_F(WriteBackTest, PersonalWritesTheHomeFieldsOnly) {
  ChooseAddressType(1);
  EditContact();
  // Code 60 for slot 1 sends the personal status record to User11.
  Box("txtComboActStatusField", 1).SetText("60");
  Box("txtStatus", 1).SetText("AE|personal");
  Click("cmdUpdate");

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  const std::vector<std::pair<platform::act::FieldNumber, std::string>> expected = {
      {field::kHomeName, "Ann B Archer"},
      {field::kHomeAddress1, "5 Oak Ave"},
      {field::kHomeCity, "Cambridge"},
      {field::kHomeState, "MA"},
      {field::kHomeZip, "02139"},
      {field::kHomeCountry, "US"},
      {field::kHomePhone, "(617) 555-0199"},
      {field::kUser11, "AE|personal"},
      // The business name and company stay.
      {field::kContact, "Ann Archer"},
      {field::kCompany, "Alpha Inc"}};
  for (const auto& [number, value] : expected) {
    EXPECT_EQ(session_->ReadField(number), value) << "field " << number;
  }
}

TEST_F(WriteBackTest, AStatusBoxWithoutARecordLeavesTheStoredRecord) {
  ChooseAddressType(0);
  Box("txtComboActStatusField", 0).SetText("59");
  // Each shown text fails IsVerificationRecord, so WriteContact returns before the status write,
  // and this stored value must survive every click.
  session_->WriteField(field::kUser10, "AC|stored");
  // None yet, the send's progress text, a refusal's message, an unparsable answer's mark.
  for (const char* shown :
       {"", "Ending Address check request...", "Server not available...", "AE|"}) {
    Box("txtStatus", 0).SetText(shown);
    Click("cmdUpdate");
    EXPECT_EQ(session_->ReadField(field::kUser10), "AC|stored") << '"' << shown << '"';
  }
}

TEST_F(WriteBackTest, ARefusedWriteEndsWithItsDescriptionAndUnlocks) {
  ChooseAddressType(0);
  EditContact();
  // A status field code ACT! refuses: the contact fields come first in the write order and are
  // written, then the status write throws. cmdUpdate_Click catches the error, shows one message
  // box and still runs end_update.
  Box("txtComboActStatusField", 0).SetText("9999");
  Box("txtStatus", 0).SetText("AC|x");
  Click("cmdUpdate");

  ASSERT_EQ(boxes_.Prompts().size(), 1u);
  EXPECT_FALSE(boxes_.Prompts()[0].empty());
  Chooser(0).SetListIndex(14);  // "User10", a field ACT! has, before ACT!'s change reloads
  ExpectIdle();
  // The contact fields before the refused status field were written.
  EXPECT_EQ(session_->ReadField(field::kPhone), "(617) 555-0199");
}

// Written back automatically when its answer is shown, Business chosen: the boxes hold My Record.
TEST_F(WriteBackTest, AMyRecordVerificationNeverGoesIntoTheContact) {
  // A stored My Record key lets the save-status path fill the business boxes with My Record, so
  // mintSlot becomes the My Record slot while Business stays chosen.
  WriteMyRecordKey({{"Name", "John A Smith"},
                    {"Address 1", "100 Main St"},
                    {"City", "Springfield"},
                    {"State", "IL"},
                    {"Zip", "62701"}});
  ChooseAddressType(0);
  // With automatic update checked, the Update click runs as soon as the answer is shown, without
  // the test clicking it.
  Control().Form().Get<ui::CheckBox>("chkAutomaticUpdate").SetValue(ui::vbChecked);
  ASSERT_EQ(Box("txtAutomaticUpdate").Text(), "Y");
  Click("cmdSaveStatus");
  ASSERT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");
  DriveUntilIdle();
  ASSERT_THAT(DataFile("PellumarMyRecord.xml"), HasSubstr("<Name>John A Smith</Name>"));
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // Business is chosen but the shown slot is My Record's, so cmdUpdate_Click's Business branch
  // skips WriteContact and the contact keeps its stored values.
  EXPECT_EQ(session_->ReadField(field::kContact), "Ann Archer");
  EXPECT_EQ(session_->ReadField(field::kCity), "Boston");
  EXPECT_EQ(session_->ReadField(field::kUser10), "");
}

// My Record: the status record and name box decide the message and whether it is stored.
struct MyRecordCase {
  const char* label;
  const char* status;
  const char* name;
  const char* message;  // a piece of pane 0's text; "" when nothing is shown
  bool stored;
};

class MyRecordWriteBackTest : public WriteBackTest,
                              public ::testing::WithParamInterface<MyRecordCase> {};

TEST_P(MyRecordWriteBackTest, ChecksTheStatusRecordBeforeStoring) {
  const MyRecordCase& c = GetParam();
  // A preset Address 2 shows both outcomes: a stored case clears it, because the further address
  // lines are blanked after Address 1, and an unstored case leaves it.
  WriteMyRecordKey({{"Address 2", "Suite 5"}});
  ChooseAddressType(2);
  EditContact();
  Box("txtCF_Name", 0).SetText(c.name);
  // An empty country box makes the stored key take the default "US".
  Box("txtCF_Country", 0).SetText("");
  Box("txtStatus", kMyRecordSlot).SetText(c.status);
  // Kept for the cases whose markup is empty, where WriteBackMyRecord returns before touching the
  // pane.
  const std::string pane_before = Pane(0).Text();
  Click("cmdUpdate");

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  if (*c.message == '\0') {
    EXPECT_EQ(Pane(0).Text(), pane_before);
  } else {
    EXPECT_THAT(Pane(0).Text(), HasSubstr(c.message));
  }
  const bool file_written = environment_.files.FileExists(data_folder_ + "/PellumarMyRecord.xml");
  EXPECT_EQ(file_written, c.stored);
  EXPECT_EQ(environment_.files.FileExists(data_folder_ + "/PellumarMyBusinessStatus.xml"),
            c.stored);
  if (c.stored) {
    EXPECT_EQ(MyRecordKeyValue("Name"), c.name);
    EXPECT_EQ(MyRecordKeyValue("Company"), "Gamma Corp");
    EXPECT_EQ(MyRecordKeyValue("Address 1"), "5 Oak Ave");
    EXPECT_EQ(MyRecordKeyValue("Address 2"), "");
    EXPECT_EQ(MyRecordKeyValue("Address 3"), "");
    EXPECT_EQ(MyRecordKeyValue("Country"), "US");
    EXPECT_EQ(MyRecordKeyValue("Phone"), "(617) 555-0199");
    const std::string record =
        environment_.files.ReadWholeFile(data_folder_ + "/PellumarMyRecord.xml").value_or("");
    EXPECT_THAT(record, HasSubstr("<Name>Ann B Archer</Name>\r\n"));
    EXPECT_THAT(record, HasSubstr("<City>Cambridge</City>\r\n"));
    // The status file holds exactly the status record followed by CRLF.
    EXPECT_EQ(environment_.files.ReadWholeFile(data_folder_ + "/PellumarMyBusinessStatus.xml")
                  .value_or(""),
              std::string(c.status) + "\r\n");
  } else {
    EXPECT_EQ(MyRecordKeyValue("Address 2"), "Suite 5");
  }
  // The contact itself is never written.
  EXPECT_EQ(session_->ReadField(field::kContact), "Ann Archer");
  ExpectIdle();
}

// AllCorrect is the only case that stores: EmptyNameBox has correct verdicts but an empty name,
// which still blocks storage. GeocodeNotCorrect yields no markup, so nothing is shown or stored.
// EmptyStatus returns at the empty-status check before any markup is built.
INSTANTIATE_TEST_SUITE_P(
    Cases, MyRecordWriteBackTest,
    ::testing::Values(
        MyRecordCase{"AllCorrect", "AC|a|NC|b|c|d|GC|e", "Ann B Archer", "Status: Created.", true},
        MyRecordCase{"GeocodeNotCorrect", "AC|a|NC|b|c|d|GE", "Ann B Archer", "", false},
        MyRecordCase{"NoSeparator", "AC NC GC", "Ann B Archer", "Please, enter your name", false},
        MyRecordCase{"TooFewItems", "AC|a", "Ann B Archer", "Please, enter your name", false},
        MyRecordCase{"NameNotCorrect", "AC|a|NE|b|c|d|GC", "Ann B Archer",
                     "Please, enter your name", false},
        MyRecordCase{"AddressNotCorrect", "AE|a|NC|b|c|d|GC", "Ann B Archer",
                     "Please, enter your address.", false},
        MyRecordCase{"EmptyNameBox", "AC|a|NC|b|c|d|GC", "", "Please, enter your name", false},
        MyRecordCase{"EmptyStatus", "", "Ann B Archer", "", false}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(WriteBackTest, NotCreatedIsShownInRed) {
  ChooseAddressType(2);
  EditContact();
  Box("txtStatus", kMyRecordSlot).SetText("AE|a|NC");
  Click("cmdUpdate");
  const std::string text = Pane(0).Text();
  ASSERT_EQ(text, "My Record Status: Not Created.\r\nPlease, enter your address.");
  // The format of the text at byte `at`.
  const auto format_at = [&](std::size_t at) {
    for (const auto& run : Pane(0).Runs()) {
      // Runs cover the half-open byte range [start, start + length).
      if (at >= run.start && at < run.start + run.length) return run.format;
    }
    // A byte that no run covers gets a default format, so the colour checks fail rather than read
    // past the runs.
    return platform::ui::rtf::CharFormat();
  };
  constexpr platform::ui::draw::Color kRed = 0x0000FF;
  constexpr platform::ui::draw::Color kDarkGreen = 0x003300;
  EXPECT_EQ(format_at(0).color, kRed);
  EXPECT_TRUE(format_at(0).bold);
  // Only the heading is red and bold; the advice line that follows takes the plain dark-green
  // format.
  EXPECT_EQ(format_at(text.find("Please")).color, kDarkGreen);
  EXPECT_FALSE(format_at(text.find("Please")).bold);
}

}  // namespace
}  // namespace pellumar::testing_control
