// My Record against the verification service stand-ins: created at start-up from ACT!'s key,
// kept in the data folder's files and brought back by the next start of the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/act/fields.h"
#include "platform/registry/registry.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/form/control.h"
#include "view/display/status_report.h"
#include "view/shell/my_record_data.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace field = platform::act::field;

class MyRecordServiceTest : public ServiceTest {
 protected:
  // ACT!'s My Record: the business the service knows in Springfield.
  void WriteKnownMyRecord() {
    WriteMyRecordKey({{"Name", "John A Smith"}});
    WriteMyRecordKey({{"Company", "Acme"}});
    WriteMyRecordKey({{"Address 1", "100 Main St"}});
    WriteMyRecordKey({{"City", "Springfield"}});
    WriteMyRecordKey({{"State", "IL"}});
    WriteMyRecordKey({{"Zip", "62701"}});
    WriteMyRecordKey({{"Country", "United States"}});
    WriteMyRecordKey({{"Phone", "217-555-0100"}});
  }
  // A data file without the line end its writer puts after the text.
  std::string StoredText(std::string_view name) const {
    std::string text = DataFile(name);
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text;
  }
  // The control started: Verify is enabled and verifies the contact shown without a message.
  void ExpectStartedAndVerifying() {
    EXPECT_TRUE(Control().Form().Get<ui::Control>("cmdVerify").Enabled());
    boxes_.Clear();
    Click("cmdVerify");
    DriveUntilIdle();
    EXPECT_THAT(boxes_.Prompts(), ElementsAre());
    EXPECT_THAT(Box("txtStatus", 0).Text(), ::testing::StartsWith("AC|"));
  }
  // The user picks status-field entries in the two choosers.
  void ChooseStatusFields(int business, int personal) {
    Control().Form().Get<ui::ComboBox>("ComboActStatusField", 0).SetListIndex(business);
    Control().Form().Get<ui::ComboBox>("ComboActStatusField", 1).SetListIndex(personal);
  }
  // The user types the business the service knows in Springfield into My Record's boxes.
  void TypeKnownMyRecord() {
    Box("txtCF_Name", 0).SetText("John A Smith");
    Box("txtCF_Address1", 0).SetText("100 Main St");
    Box("txtCF_City", 0).SetText("Springfield");
    Box("txtCF_State", 0).SetText("IL");
    Box("txtCF_Zip", 0).SetText("62701");
    Box("txtCF_Country", 0).SetText("US");
    Control().Form().Get<ui::RichTextBox>("rtbCF_Phone", 0).SetText("2175550100");
  }
  // The caption of the address frame, which names the address type whose look is shown.
  std::string AddressFrame() { return Form().Get<ui::Frame>("FrAddress", 0).Caption(); }
  // The ACT! field numbers the two code boxes hold.
  std::pair<std::string, std::string> StatusFields() {
    return {Box("txtComboActStatusField", 0).Text(), Box("txtComboActStatusField", 1).Text()};
  }
};

using Fields = std::pair<std::string, std::string>;

// A contact in Chicago the service knows, 178.27 miles from My Record by the haversine formula.
act::fixtures::ContactFixture ChicagoContact() {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Oak Partners", "Mary Jones", "200 Oak Ave",
                                                 "Chicago", "IL", "60601", "USA", "3125550100"));
  return fixture;
}

TEST_F(MyRecordServiceTest, ARestartBringsBackMyRecordsResultsAndTheDistance) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  const std::string status = StoredText(kMyRecordStatusFileName);
  ASSERT_THAT(status, HasSubstr("|Street|217|C012-004|SPFLD|SANGAMON|6|39.801052|-89.643604|"));
  Click("cmdVerify");
  DriveUntilIdle();
  ASSERT_EQ(Box("txtAddressDistance").Text(), "178.27");
  Click("cmdUpdate");  // the contact's status record goes into its status field

  Restart();
  EXPECT_EQ(Exchanges(server1_, 2) + Exchanges(server2_, 0), 2u);  // nothing sent again
  EXPECT_EQ(Box("txtStatus", kMyRecordSlot).Text(), status);
  EXPECT_EQ(Box("txtAddressDistance").Text(), "178.27");

  // Writing My Record back keeps its stored status record.
  ChooseAddressType(kMyRecordSlot);
  Click("cmdUpdate");
  EXPECT_EQ(StoredText(kMyRecordStatusFileName), status);
}

TEST_F(MyRecordServiceTest, TheStatusCreatedAtStartUpTellsWhatWasSentAndAnswered) {
  WriteKnownMyRecord();
  Start(ChicagoContact());  // the first contact is shown while My Record is sent
  DriveUntilIdle();
  // Address, name, phone and geocode were sent and answered.
  EXPECT_THAT(StoredText(kMyRecordStatusFileName), ::testing::StartsWith("AC|_|NC|_|PC|S|GC|9|"));
}

// The ZIP of ACT!'s My Record key; the service answers 62701 with the Plus4 1304.
class MyRecordZipTest : public MyRecordServiceTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(MyRecordZipTest, TheFirstAnswerGivesMyRecordItsZipPlus4) {
  WriteKnownMyRecord();
  WriteMyRecordKey({{"Zip", GetParam()}});
  Start(ChicagoContact());  // no My Record files yet: My Record is sent at start-up
  DriveUntilIdle();
  ASSERT_THAT(DataFile(kMyRecordAnswerFileName), HasSubstr("<Plus4>1304</Plus4>"));
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Zip>62701-1304</Zip>"));
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Zip", 0).Text(), "62701-1304");

  Restart();
  EXPECT_EQ(Exchanges(server1_, 1) + Exchanges(server2_, 0), 1u);  // nothing sent again
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Zip", 0).Text(), "62701-1304");
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Zip>62701-1304</Zip>"));

  // Save sends My Record again, built from the key, and reloads the contact meanwhile.
  ChooseAddressType(kBusinessSlot);
  Click("cmdSaveStatus");
  DriveUntilIdle();
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Zip>62701-1304</Zip>"));
}

INSTANTIATE_TEST_SUITE_P(KeyZips, MyRecordZipTest,
                         ::testing::Values("62701", "62701-1304", "62701-12", " 62701 "));

TEST_F(MyRecordServiceTest, ActsMyRecordNameStaysAsItIsThroughSaveAndUpdate) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Click("cmdSaveStatus");  // My Record built again from ACT!'s key and sent
    DriveUntilIdle();
    ChooseAddressType(kMyRecordSlot);
    Click("cmdUpdate");
    EXPECT_EQ(MyRecordKeyValue("Name"), "John A Smith");
    EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Name>John A Smith</Name>"));
    ChooseAddressType(kBusinessSlot);
  }
}

// A value of ACT!'s My Record key far longer than any real one.
struct LongValueCase {
  const char* name;     // the value's name in ACT!'s key
  std::string value;    // what it holds
  bool used;            // whether My Record takes it
  const char* element;  // its element of the My Record file, where a used value is stored
};
void PrintTo(const LongValueCase& c, std::ostream* os) {
  *os << c.name << " of " << c.value.size() << " characters";
}

class MyRecordLongValueTest : public MyRecordServiceTest,
                              public ::testing::WithParamInterface<LongValueCase> {};

TEST_P(MyRecordLongValueTest, StartUpNamesAValueItCannotUseAndStartsWithoutIt) {
  const LongValueCase& c = GetParam();
  WriteKnownMyRecord();
  WriteMyRecordKey({{c.name, c.value}});
  Start(ChicagoContact());
  DriveUntilIdle();

  if (c.used) {
    EXPECT_THAT(boxes_.Prompts(), ElementsAre());
    EXPECT_THAT(DataFile(kMyRecordFileName),
                HasSubstr(std::string("<") + c.element + ">" + c.value + "</"));
  } else {
    EXPECT_THAT(
        boxes_.Prompts(),
        ElementsAre(AllOf(HasSubstr(std::string("\"") + c.name + "\""), HasSubstr(kMyRecordKeyPath),
                          HasSubstr(std::to_string(c.value.size()) + " characters"))));
    // Left out, as a value missing from the key is.
    EXPECT_THAT(DataFile(kMyRecordFileName), Not(HasSubstr(c.value)));
  }
  ExpectStartedAndVerifying();
}

INSTANTIATE_TEST_SUITE_P(
    Values, MyRecordLongValueTest,
    ::testing::Values(LongValueCase{"Name", "John " + std::string(250, 'x'), true, "Name"},
                      LongValueCase{"Name", "John " + std::string(251, 'x'), false, "Name"},
                      // Too long for the status record that carries My Record's name.
                      LongValueCase{"Name", "John " + std::string(32700, 'x'), false, "Name"},
                      // Too long to be split into first and last name.
                      LongValueCase{"Name", "John " + std::string(40000, 'x'), false, "Name"},
                      LongValueCase{"Phone", std::string(255, '2'), true, "Telephone"},
                      LongValueCase{"Phone", std::string(40000, '2'), false, "Telephone"},
                      LongValueCase{"Company", std::string(255, 'a'), true, "Company"},
                      LongValueCase{"City", std::string(256, 'c'), false, "City"},
                      LongValueCase{"Company", std::string(100000, 'a'), false, "Company"},
                      LongValueCase{"Address 1", std::string(40000, '7'), false, "Address"},
                      LongValueCase{"State", std::string(256, 'S'), false, "State"},
                      LongValueCase{"Zip", std::string(256, '6'), false, "Zip"},
                      LongValueCase{"Country", std::string(256, 'U'), false, "Country"}));

// The values of ACT!'s key that My Record does not use are read whatever their length.
class MyRecordOtherLongValueTest : public MyRecordServiceTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(MyRecordOtherLongValueTest, StartsAndVerifiesWithoutAMessage) {
  WriteKnownMyRecord();
  WriteMyRecordKey({{GetParam(), std::string(40000, '7')}});
  Start(ChicagoContact());
  DriveUntilIdle();
  Click("cmdVerify");
  DriveUntilIdle();
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  EXPECT_THAT(Box("txtStatus", 0).Text(), ::testing::StartsWith("AC|"));
}

INSTANTIATE_TEST_SUITE_P(Values, MyRecordOtherLongValueTest,
                         ::testing::Values("Address 2", "Address 3", "Phone Ext"));

TEST_F(MyRecordServiceTest, ValuesItCannotUseAreNamedInOneMessage) {
  WriteKnownMyRecord();
  WriteMyRecordKey({{"Name", std::string(300, 'x')}});
  WriteMyRecordKey({{"Company", std::string(100000, 'a')}});
  WriteMyRecordKey({{"City", std::string(256, 'c')}});
  Start(ChicagoContact());
  DriveUntilIdle();
  EXPECT_THAT(
      boxes_.Prompts(),
      ElementsAre("The values \"City\", \"Company\" and \"Name\" of ACT!'s My Record key (" +
                  std::string(kMyRecordKeyPath) +
                  ") have 256, 100000 and 300 characters, more than the 255 Pellumar can "
                  "use: My Record is verified without them."));
  const std::string record = DataFile(kMyRecordFileName);
  EXPECT_THAT(record, HasSubstr("<Company></Company>"));
  EXPECT_THAT(record, Not(HasSubstr(std::string(256, 'c'))));
  EXPECT_THAT(DataFile(kMyRecordAnswerFileName), Not(HasSubstr(std::string(256, 'a'))));
}

// A My Record file edited by hand or damaged: its over-long values are left out, said once, and
// the control starts from the rest.
TEST_F(MyRecordServiceTest, OverLongValuesOfTheMyRecordFileAreLeftOutWithOneMessage) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  const std::string path = data_folder_ + "/" + std::string(kMyRecordFileName);
  std::string record = DataFile(kMyRecordFileName);
  for (const auto& [element, length] :
       {std::pair<std::string, std::size_t>{"Name", 32700}, {"City", 40000}}) {
    const std::string start = "<" + element + ">";
    const std::size_t from = record.find(start) + start.size();
    record.replace(from, record.find("</", from) - from, std::string(length, 'x'));
  }
  ASSERT_TRUE(environment_.files.WriteWholeFile(path, record));

  Restart();
  EXPECT_THAT(boxes_.Prompts(),
              ElementsAre("The values \"Name\" and \"City\" of the My Record file (" + path +
                          ") have 32700 and 40000 characters, more than the 255 Pellumar can "
                          "use: My Record is loaded without them."));
  EXPECT_EQ(Exchanges(server1_, 1) + Exchanges(server2_, 0), 1u);  // nothing sent again
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Mary Jones");
  ExpectStartedAndVerifying();
}

TEST_F(MyRecordServiceTest, AValueItCannotUseIsToldOnceThoughMyRecordIsSentAgain) {
  WriteKnownMyRecord();
  WriteMyRecordKey({{"Name", std::string(300, 'x')}});
  server1_.Stop();  // My Record is sent again to the second server
  Start(ChicagoContact());
  DriveUntilIdle();
  ASSERT_EQ(Exchanges(server2_, 1), 1u);
  Click("cmdSaveStatus");
  DriveUntilIdle();
  EXPECT_THAT(
      boxes_.Prompts(),
      ElementsAre("The value \"Name\" of ACT!'s My Record key (" + std::string(kMyRecordKeyPath) +
                  ") has 300 characters, more than the 255 Pellumar can use: My Record is "
                  "verified without it."));
}

TEST_F(MyRecordServiceTest, WhenNoServerAnswersMyRecordTheChosenAddressTypeComesBack) {
  WriteKnownMyRecord();
  const std::uint16_t port1 = server1_.port();
  server1_.Stop();
  server2_.Stop();
  Start(TwoContacts());
  ASSERT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");  // My Record while it is sent
  DriveUntilIdle();

  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");                // the Business address
  EXPECT_THAT(Pane(0).Text(), HasSubstr("Contact Customer Support"));  // the give-up message
  session_->UserNext();
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Bob Baker");
  EXPECT_EQ(Form().Get<ui::Frame>("FrAddress", 0).Caption(), "Business Address");
  // The next answer is the contact's, not stored as My Record.
  server1_.Start(port1);
  Click("cmdVerify");
  DriveUntilIdle();
  EXPECT_EQ(Exchanges(server1_, 1), 1u);
  EXPECT_THAT(Box("txtStatus", 0).Text(), HasSubstr("|"));
  EXPECT_EQ(DataFile(kMyRecordFileName), "<missing>");
}

TEST_F(MyRecordServiceTest, TheChosenStatusFieldsOutliveRestartsWithoutASavedAnswer) {
  // My Record created in the panel: the record and status files, no saved answer.
  WriteKnownMyRecord();
  SlotTables slots;
  slots.contact[ContactBox::kName][kMyRecordSlot] = "John A Smith";
  WriteDataFile(kMyRecordFileName, MyRecordFileText(slots, {.user_id = "",
                                                            .business_status_field = "28",
                                                            .personal_status_field = "63",
                                                            .automatic_update = false}));
  WriteDataFile(kMyRecordStatusFileName, "AC|_|NC|_|PC|S|GC|9");
  Start(ChicagoContact());
  EXPECT_EQ(StatusFields(), Fields("28", "63"));
  DriveUntilIdle();  // My Record sent again and stored
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<ActStatusFieldBusiness>28<"));
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<ActStatusFieldPersonal>63<"));

  Restart();
  EXPECT_EQ(StatusFields(), Fields("28", "63"));
}

TEST_F(MyRecordServiceTest, SaveStoresTheChosenStatusFieldsOfAMyRecordLoadedFromFiles) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  Restart();                  // My Record now comes from its files
  ChooseStatusFields(0, 18);  // Address2, User14

  Click("cmdSaveStatus");
  DriveUntilIdle();
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<ActStatusFieldBusiness>28<"));
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<ActStatusFieldPersonal>63<"));
  // The chosen address type is shown again, without a report of the My Record request.
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Mary Jones");
  EXPECT_EQ(Form().Get<ui::Frame>("FrAddress", 0).Caption(), "Business Address");
  EXPECT_EQ(Pane(2).Text(), "");

  Restart();
  EXPECT_EQ(StatusFields(), Fields("28", "63"));
}

// Save sends My Record again after a run, with ACT!'s My Record key (My Record is stored) or
// without it. Its exchange verifies no contact: the run's counts, time and report stand.
class SaveAfterARunTest : public MyRecordServiceTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The Address Status Report of `run`, built at this moment; My Record's name, which it
  // shows, left out.
  std::string Report(const RunState& run) {
    return BuildAddressStatusReport(SlotTables(), run, Box("txtRecordsNumber").Text(), clock_)
        .markup;
  }
};

TEST_P(SaveAfterARunTest, LeavesTheRunsReportAsItStands) {
  if (GetParam()) WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  Click("cmdVerify");
  DriveUntilIdle();
  const RunState run = Control().Run();
  ASSERT_THAT(Pane(2).Text(), HasSubstr("1 of 1 verified. | 1 CORRECT | 0 INCORRECT"));

  clock_.Advance(std::chrono::seconds(90));  // what the run's time would become
  ChooseAddressType(kPersonalSlot);          // the record shown again: no contact verified
  ChooseAddressType(kBusinessSlot);
  for (int save = 1; save <= 2; ++save) {
    Click("cmdSaveStatus");
    DriveUntilIdle();
  }
  EXPECT_EQ(Report(Control().Run()), Report(run));
  EXPECT_EQ(Pane(2).Text(), "");  // emptied by the send, and no report of the exchange follows
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Mary Jones");
}

INSTANTIATE_TEST_SUITE_P(MyRecordKey, SaveAfterARunTest, ::testing::Bool(),
                         [](const auto& param_info) {
                           return param_info.param ? "Present" : "Missing";
                         });

// The company box shows only for Business; My Record keeps its company whatever look is shown.
TEST_F(MyRecordServiceTest, SaveKeepsMyRecordsCompanyWhateverLookIsShown) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  ASSERT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Company>Acme</Company>"));
  for (const std::int16_t look : {kPersonalSlot, kMyRecordSlot, kBusinessSlot}) {
    SCOPED_TRACE(look);
    ChooseAddressType(look);
    Click("cmdSaveStatus");
    ASSERT_THAT(DataFile("PellumarRequest.xml"), HasSubstr("<Company>Acme</Company>"));
    DriveUntilIdle();
    // My Record, company included, as it stands after the answer.
    EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Company>Acme</Company>"));
  }
}

// My Record's status line is My Record's, not the contact's: the summary pane keeps it when
// another address type or contact is shown, until a send or a report replaces it.
TEST_F(MyRecordServiceTest, MyRecordsStatusStaysInTheSummaryPaneOnOtherContacts) {
  Start(TwoContacts());
  ChooseAddressType(kMyRecordSlot);
  Click("cmdVerify");
  DriveUntilIdle();
  const std::string status = Pane(2).Text();
  ASSERT_THAT(status, HasSubstr("My Record Status: Not Created."));
  ChooseAddressType(kBusinessSlot);
  session_->UserNext();
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Bob Baker");
  EXPECT_EQ(Pane(2).Text(), status);
}

TEST_F(MyRecordServiceTest, MyRecordTypedInThePanelStoresNoMarkForAMissingValue) {
  Start(ChicagoContact());
  ChooseAddressType(kMyRecordSlot);
  TypeKnownMyRecord();
  Click("cmdVerify");
  DriveUntilIdle();
  Click("cmdUpdate");

  EXPECT_EQ(MyRecordKeyValue("Name"), "John A Smith");
  EXPECT_EQ(MyRecordKeyValue("Company"), "");  // My Record shows no company box
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Company></Company>"));
}

TEST_F(MyRecordServiceTest, ActsMyRecordKeepsItsPhoneAndCompanyThroughVerifyAndUpdate) {
  WriteKnownMyRecord();
  WriteMyRecordKey({{"Phone", "217 555 0100"}});
  Start(ChicagoContact());
  DriveUntilIdle();
  EXPECT_THAT(StoredText(kMyRecordStatusFileName), ::testing::StartsWith("AC|_|NC|_|PC|S|"));
  Restart();

  ChooseAddressType(kMyRecordSlot);
  Click("cmdVerify");
  DriveUntilIdle();
  Click("cmdUpdate");
  EXPECT_EQ(MyRecordKeyValue("Phone"), "217-555-0100");
  EXPECT_EQ(MyRecordKeyValue("Company"), "Acme");
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Telephone>217-555-0100</Telephone>"));
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Company>Acme</Company>"));
}

// ACT!'s contact John A Smith of Acme Widgets: at work in Springfield, at home in Chicago.
act::fixtures::ContactFixture ContactWithHome() {
  std::vector<act::FieldValue> contact =
      act::fixtures::BusinessContact("Acme Widgets", "John A Smith", "100 Main Street",
                                     "Springfield", "IL", "62701", "USA", "2175550100");
  contact.insert(contact.end(), {{field::kHomeAddress1, "200 Oak Ave"},
                                 {field::kHomeCity, "Chicago"},
                                 {field::kHomeState, "IL"},
                                 {field::kHomeZip, "60601"},
                                 {field::kHomeCountry, "USA"},
                                 {field::kHomePhone, "312 555 0177"}});
  act::fixtures::ContactFixture fixture;
  fixture.Contact(std::move(contact));
  return fixture;
}

// Save under the Personal option: with ACT!'s My Record key (its answer is stored as My Record)
// or without it, with Auto Update on or off.
class SaveUnderPersonalTest : public MyRecordServiceTest,
                              public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(SaveUnderPersonalTest, ThePanelShowsAndUpdateWritesTheHomeAddress) {
  const auto [my_record_key, automatic_update] = GetParam();
  if (my_record_key) WriteKnownMyRecord();
  Start(ContactWithHome());
  DriveUntilIdle();
  ChooseAddressType(kPersonalSlot);
  Box("txtAutomaticUpdate").SetText(automatic_update ? "Y" : "N");

  Click("cmdSaveStatus");
  DriveUntilIdle();
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "200 Oak Ave");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Chicago");
  EXPECT_EQ(AddressFrame(), "Personal Address");

  Click("cmdVerify");
  DriveUntilIdle();
  if (!automatic_update) Click("cmdUpdate");
  EXPECT_EQ(session_->ReadField(field::kHomeAddress1), "200 OAK AVE");
  EXPECT_EQ(session_->ReadField(field::kHomeCity), "CHICAGO");
  EXPECT_EQ(session_->ReadField(field::kHomeZip), "60601-2204");
  EXPECT_EQ(session_->ReadField(field::kHomePhone), "312 555 0177");
  EXPECT_EQ(session_->ReadField(field::kAddress1), "100 Main Street");
}

INSTANTIATE_TEST_SUITE_P(KeyAndAutomaticUpdate, SaveUnderPersonalTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param) ? "Key" : "NoKey") +
                                  (std::get<1>(param_info.param) ? "AutomaticUpdate" : "Update");
                         });

TEST_F(MyRecordServiceTest, SaveUnderMyRecordShowsAndUpdatesMyRecord) {
  Start(ChicagoContact());
  ChooseAddressType(kMyRecordSlot);
  TypeKnownMyRecord();
  Click("cmdVerify");
  DriveUntilIdle();
  Click("cmdUpdate");
  ASSERT_THAT(Pane(0).Text(), HasSubstr("My Record Status: Created."));

  Click("cmdSaveStatus");  // My Record sent again, built from ACT!'s key
  DriveUntilIdle();
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "SPRINGFIELD");
  EXPECT_EQ(AddressFrame(), "My Address");
  Click("cmdUpdate");
  EXPECT_EQ(MyRecordKeyValue("Name"), "John A Smith");
  EXPECT_EQ(MyRecordKeyValue("City"), "SPRINGFIELD");
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Name>John A Smith</Name>"));
  EXPECT_THAT(DataFile(kMyRecordFileName), Not(HasSubstr("Mary Jones")));

  Restart();
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");
}

// Save's exchange fails on both servers, each failing as the fault makes it.
class FailedSaveTest : public MyRecordServiceTest,
                       public ::testing::WithParamInterface<verification_server::FaultKind> {};

TEST_P(FailedSaveTest, LeavesMyRecordsFilesAsTheyWere) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  const std::string files[] = {DataFile(kMyRecordFileName), DataFile(kMyRecordStatusFileName),
                               DataFile(kMyRecordAnswerFileName)};
  Form().Get<ui::Slider>("SliderRequestsAttempts").SetValue(1);
  server1_.Script({GetParam()});
  server2_.Script({GetParam()});

  Click("cmdSaveStatus");
  DriveUntilIdle();
  ASSERT_THAT(Pane(0).Text(), HasSubstr("All Servers are not available"));
  EXPECT_EQ(DataFile(kMyRecordFileName), files[0]);
  EXPECT_EQ(DataFile(kMyRecordStatusFileName), files[1]);
  EXPECT_EQ(DataFile(kMyRecordAnswerFileName), files[2]);

  // The next start shows My Record as it was verified, without sending it again.
  Restart();
  EXPECT_EQ(Exchanges(server1_, 2) + Exchanges(server2_, 1), 3u);
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "SPRINGFIELD");
  EXPECT_THAT(Box("txtStatus", kMyRecordSlot).Text(), ::testing::StartsWith("AC|"));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSaveTest,
                         ::testing::Values(verification_server::FaultKind::kErrorString,
                                           verification_server::FaultKind::kServerErrorPage,
                                           verification_server::FaultKind::kStatus500,
                                           verification_server::FaultKind::kMalformedXml),
                         [](const auto& param_info) {
                           switch (param_info.param) {
                             case verification_server::FaultKind::kErrorString:
                               return "ErrorString";
                             case verification_server::FaultKind::kServerErrorPage:
                               return "ServerErrorPage";
                             case verification_server::FaultKind::kStatus500: return "Status500";
                             default: return "MalformedXml";
                           }
                         });

// What reloads the contact while My Record is shown.
enum class Reload { kNone, kViewSwitch, kNextContact, kBusinessAndBack };

class MyRecordReloadTest : public MyRecordServiceTest,
                           public ::testing::WithParamInterface<Reload> {};

TEST_P(MyRecordReloadTest, MyRecordKeepsItsCompany) {
  WriteKnownMyRecord();
  WriteMyRecordKey({{"Company", "Main St Consulting"}});
  Start(TwoContacts());
  DriveUntilIdle();
  ChooseAddressType(kMyRecordSlot);
  switch (GetParam()) {
    case Reload::kNone: break;
    case Reload::kViewSwitch: session_->UserSwitchView("Groups"); break;
    case Reload::kNextContact: session_->UserNext(); break;
    case Reload::kBusinessAndBack:
      ChooseAddressType(kBusinessSlot);
      ChooseAddressType(kMyRecordSlot);
      break;
  }
  ASSERT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");

  Click("cmdVerify");
  DriveUntilIdle();
  EXPECT_THAT(DataFile("PellumarRequest.xml"), HasSubstr("<Company>Main St Consulting</Company>"));
  Click("cmdUpdate");
  EXPECT_EQ(MyRecordKeyValue("Company"), "Main St Consulting");
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Company>Main St Consulting</Company>"));
}

INSTANTIATE_TEST_SUITE_P(Reloads, MyRecordReloadTest,
                         ::testing::Values(Reload::kNone, Reload::kViewSwitch, Reload::kNextContact,
                                           Reload::kBusinessAndBack),
                         [](const auto& param_info) {
                           switch (param_info.param) {
                             case Reload::kNone: return "None";
                             case Reload::kViewSwitch: return "ViewSwitch";
                             case Reload::kNextContact: return "NextContact";
                             case Reload::kBusinessAndBack: return "BusinessAndBack";
                           }
                           return "";
                         });

}  // namespace
}  // namespace pellumar::testing_control
