/*
 * Tests pin which tables each of the three slot resets writes. They fill all four slots of every
 * table with "old", reset slot 1 with "new", and compare every slot with an expected column of a
 * case table. A parameterized suite runs the same checks for each reset; member pointers in each
 * ResetCase pick that reset's column out of every table row and phone row. Further tests check the
 * error for a slot outside the tables, and the order and overlap of the status and results lists.
 * They also check the contact and result box tables against the panel layout, and the framing and
 * escaping in ResetPaneMarkup.
 */
#include "view/display/result_reset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/runtime_errors.h"
#include "view/display/panel_layout.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"

namespace pellumar {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing_support::RaisesError;

// Every slot of every table holds "old" before a reset writes "new" into slot 1 of its tables.
constexpr const char* kOld = "old";
// Any table a reset writes shows "new" in slot 1, which no filled table holds beforehand, so a
// write cannot pass unseen.
constexpr const char* kNew = "new";

// One row per table; `table` is a member pointer, so a single loop can fill and check every table
// of ResultTables.
struct TableCase {
  const char* name;
  // The columns after it give slot 1's expected value after each reset; ResetCase::column picks
  // one of them.
  TextSlots ResultTables::*table;
  // Slot 1 after ClearSlotStatus, ClearSlotResults and ClearSlotAnswer.
  const char* after_status;
  // This column differs from after_answer only in the RequestAddress and Phone rows, the two
  // sent-request tables ClearSlotResults writes after ClearSlotAnswer.
  const char* after_results;
  // The message tables (address status string, geocode error string, phone status-code string,
  // name error string) stay "old" here and in after_results, and PhoneErrorString and
  // AddressMessage stay "old" under every reset.
  const char* after_answer;
};

// Every text table of the result side outside the phone results.
// clang-format off
const TableCase kTables[] = {
    // name                       table                                        Status Results Answer
    {"CustRecNo",                 &ResultTables::mstrCustRecNo,                kOld,  kNew,  kNew},
    {"RequestAddress",            &ResultTables::mstrRequestAddress,           kOld,  kNew,  kOld},
    {"Address",                   &ResultTables::mstrAddress,                  kOld,  kNew,  kNew},
    {"Address2",                  &ResultTables::mstrAddress2,                 kOld,  kNew,  kNew},
    {"AddressTypeString",         &ResultTables::mstrAddressTypeString,        kOld,  kNew,  kNew},
    {"City",                      &ResultTables::mstrCity,                     kOld,  kNew,  kNew},
    {"CityAbbreviation",          &ResultTables::mstrCityAbbreviation,         kOld,  kNew,  kNew},
    {"Company",                   &ResultTables::mstrCompany,                  kOld,  kNew,  kNew},
    {"State",                     &ResultTables::mstrState,                    kOld,  kNew,  kNew},
    {"Zip",                       &ResultTables::mstrZip,                      kOld,  kNew,  kNew},
    {"Plus4",                     &ResultTables::mstrPlus4,                    kOld,  kNew,  kNew},
    {"Suite",                     &ResultTables::mstrSuite,                    kOld,  kNew,  kNew},
    {"CarrierRoute",              &ResultTables::mstrCarrierRoute,             kOld,  kNew,  kNew},
    {"DeliveryPointCode",         &ResultTables::mstrDeliveryPointCode,        kOld,  kNew,  kNew},
    {"DeliveryPointCheckDigit",   &ResultTables::mstrDeliveryPointCheckDigit,  kOld,  kNew,  kNew},
    {"CongressionalDistrict",     &ResultTables::mstrCongressionalDistrict,    kOld,  kNew,  kNew},
    {"CountyFips",                &ResultTables::mstrCountyFips,               kOld,  kNew,  kNew},
    {"CountyName",                &ResultTables::mstrCountyName,               kOld,  kNew,  kNew},
    {"TimeZone",                  &ResultTables::mstrTimeZone,                 kOld,  kNew,  kNew},
    {"TimeZoneCode",              &ResultTables::mstrTimeZoneCode,             kOld,  kNew,  kNew},
    {"AreaCodeOfZip",             &ResultTables::mstrAreaCodeOfZip,            kOld,  kNew,  kNew},
    {"Msa",                       &ResultTables::mstrMsa,                      kOld,  kNew,  kNew},
    {"Pmsa",                      &ResultTables::mstrPmsa,                     kOld,  kNew,  kNew},
    {"MsaDesc",                   &ResultTables::mstrMsaDesc,                  kOld,  kNew,  kNew},
    {"PmsaDesc",                  &ResultTables::mstrPmsaDesc,                 kOld,  kNew,  kNew},
    {"AddressTypeCode",           &ResultTables::mstrAddressTypeCode,          kOld,  kNew,  kNew},
    {"Urbanization",              &ResultTables::mstrUrbanization,             kOld,  kNew,  kNew},
    {"Lacs",                      &ResultTables::mstrLacs,                     kOld,  kNew,  kNew},
    {"PrivateMailBox",            &ResultTables::mstrPrivateMailBox,           kOld,  kNew,  kNew},
    {"ParsedAddressRange",        &ResultTables::mstrParsedAddressRange,       kOld,  kNew,  kNew},
    {"ParsedPreDirection",        &ResultTables::mstrParsedPreDirection,       kOld,  kNew,  kNew},
    {"ParsedStreetName",          &ResultTables::mstrParsedStreetName,         kOld,  kNew,  kNew},
    {"ParsedSuffix",              &ResultTables::mstrParsedSuffix,             kOld,  kNew,  kNew},
    {"ParsedPostDirection",       &ResultTables::mstrParsedPostDirection,      kOld,  kNew,  kNew},
    {"ParsedSuiteName",           &ResultTables::mstrParsedSuiteName,          kOld,  kNew,  kNew},
    {"ParsedSuiteRange",          &ResultTables::mstrParsedSuiteRange,         kOld,  kNew,  kNew},
    {"ParsedGarbage",             &ResultTables::mstrParsedGarbage,            kOld,  kNew,  kNew},
    {"AddressErrorCode",          &ResultTables::mstrAddressErrorCode,         kNew,  kNew,  kNew},
    {"AddressStatusCode",         &ResultTables::mstrAddressStatusCode,        kNew,  kNew,  kNew},
    {"AddressStatusString",       &ResultTables::mstrAddressStatusString,      kNew,  kOld,  kOld},
    {"AddressErrorString",        &ResultTables::mstrAddressErrorString,       kNew,  kNew,  kNew},
    {"AddressDatabaseDate",       &ResultTables::mstrAddressDatabaseDate,      kOld,  kNew,  kNew},
    {"AddressBuilderNumber",      &ResultTables::mstrAddressBuilderNumber,     kOld,  kNew,  kNew},
    {"Latitude",                  &ResultTables::mstrLatitude,                 kOld,  kNew,  kNew},
    {"Longitude",                 &ResultTables::mstrLongitude,                kOld,  kNew,  kNew},
    {"CensusTract",               &ResultTables::mstrCensusTract,              kOld,  kNew,  kNew},
    {"CensusBlock",               &ResultTables::mstrCensusBlock,              kOld,  kNew,  kNew},
    {"GeocodeErrorCode",          &ResultTables::mstrGeocodeErrorCode,         kNew,  kNew,  kNew},
    {"GeocodeErrorString",        &ResultTables::mstrGeocodeErrorString,       kNew,  kOld,  kOld},
    {"GeocodeStatusCode",         &ResultTables::mstrGeocodeStatusCode,        kNew,  kNew,  kNew},
    {"GeocodeDatabaseDate",       &ResultTables::mstrGeocodeDatabaseDate,      kOld,  kNew,  kNew},
    {"Phone",                     &ResultTables::mstrPhone,                    kOld,  kNew,  kOld},
    {"PhoneStatusCodeString",     &ResultTables::mstrPhoneStatusCodeString,    kNew,  kOld,  kOld},
    {"PhoneErrorString",          &ResultTables::mstrPhoneErrorString,         kOld,  kOld,  kOld},
    {"PhoneDatabaseDate",         &ResultTables::mstrPhoneDatabaseDate,        kOld,  kNew,  kNew},
    {"FullName",                  &ResultTables::mstrFullName,                 kOld,  kNew,  kNew},
    {"FirstName",                 &ResultTables::mstrFirstName,                kOld,  kNew,  kNew},
    {"MiddleName",                &ResultTables::mstrMiddleName,               kOld,  kNew,  kNew},
    {"LastName",                  &ResultTables::mstrLastName,                 kOld,  kNew,  kNew},
    {"NamePrefix",                &ResultTables::mstrNamePrefix,               kOld,  kNew,  kNew},
    {"NameSuffix",                &ResultTables::mstrNameSuffix,               kOld,  kNew,  kNew},
    {"Gender",                    &ResultTables::mstrGender,                   kOld,  kNew,  kNew},
    {"NameStatusCode",            &ResultTables::mstrNameStatusCode,           kNew,  kNew,  kNew},
    {"NameErrorString",           &ResultTables::mstrNameErrorString,          kNew,  kOld,  kOld},
    {"NameDatabaseDate",          &ResultTables::mstrNameDatabaseDate,         kOld,  kNew,  kNew},
    {"TimeToProcess",             &ResultTables::mstrTimeToProcess,            kOld,  kNew,  kNew},
    {"AddressMessage",            &ResultTables::mstrAddressMessage,           kOld,  kOld,  kOld},
};
// clang-format on

// Slot 1 of one phone table in the shown, the first and the second phone result.
struct PhoneSlots {
  // The value expected in `shown_phone`; `first` and `second` are `phone_result1` and
  // `phone_result2`.
  const char* shown;
  const char* first;
  const char* second;
};

struct PhoneCase {
  const char* name;
  TextSlots PhoneResult::*table;
  // Every row but PhoneErrorCode expects kAllOld here, because ClearSlotStatus writes no phone
  // table other than the shown result's error code.
  PhoneSlots after_status;
  PhoneSlots after_results;
  PhoneSlots after_answer;
};

constexpr PhoneSlots kAllOld{kOld, kOld, kOld};
constexpr PhoneSlots kAllNew{kNew, kNew, kNew};
// Used only for PhoneErrorCode under ClearSlotStatus: "new" in the shown result, "old" in both
// answered results.
constexpr PhoneSlots kShown{kNew, kOld, kOld};  // the shown phone result's only

// Every table of a phone result.
// clang-format off
const PhoneCase kPhoneCases[] = {
    // name               table                                 Status   Results  Answer
    {"PhoneAreaCode",     &PhoneResult::mstrPhoneAreaCode,      kAllOld, kAllNew, kAllNew},
    {"PhonePrefix",       &PhoneResult::mstrPhonePrefix,        kAllOld, kAllNew, kAllNew},
    {"PhoneSuffix",       &PhoneResult::mstrPhoneSuffix,        kAllOld, kAllNew, kAllNew},
    {"PhoneExtension",    &PhoneResult::mstrPhoneExtension,     kAllOld, kAllNew, kAllNew},
    {"PhoneCity",         &PhoneResult::mstrPhoneCity,          kAllOld, kAllNew, kAllNew},
    {"PhoneState",        &PhoneResult::mstrPhoneState,         kAllOld, kAllNew, kAllNew},
    {"PhoneDistance",     &PhoneResult::mstrPhoneDistance,      kAllOld, kAllNew, kAllNew},
    {"PhoneCountyFips",   &PhoneResult::mstrPhoneCountyFips,    kAllOld, kAllNew, kAllNew},
    {"PhoneCountyName",   &PhoneResult::mstrPhoneCountyName,    kAllOld, kAllNew, kAllNew},
    {"PhoneLatitude",     &PhoneResult::mstrPhoneLatitude,      kAllOld, kAllNew, kAllNew},
    {"PhoneLongitude",    &PhoneResult::mstrPhoneLongitude,     kAllOld, kAllNew, kAllNew},
    {"PhoneTimeZone",     &PhoneResult::mstrPhoneTimeZone,      kAllOld, kAllNew, kAllNew},
    {"PhoneTimeZoneCode", &PhoneResult::mstrPhoneTimeZoneCode,  kAllOld, kAllNew, kAllNew},
    {"PhoneMsa",          &PhoneResult::mstrPhoneMsa,           kAllOld, kAllNew, kAllNew},
    {"PhonePmsa",         &PhoneResult::mstrPhonePmsa,          kAllOld, kAllNew, kAllNew},
    {"PhoneCountry",      &PhoneResult::mstrPhoneCountry,       kAllOld, kAllNew, kAllNew},
    {"PhoneNewAreaCode",  &PhoneResult::mstrPhoneNewAreaCode,   kAllOld, kAllNew, kAllNew},
    {"PhoneErrorCode",    &PhoneResult::mstrPhoneErrorCode,     kShown,  kAllNew, kAllNew},
    {"PhoneStatusCode",   &PhoneResult::mstrPhoneStatusCode,    kAllOld, kAllNew, kAllNew},
};
// clang-format on

struct ResetCase {
  // Printed by PrintTo and used by the name generator below, so each instantiated test is named
  // after its reset.
  const char* name;
  // All three resets share this signature, so each row can hold a plain function pointer to its
  // reset.
  void (*reset)(ResultTables&, int, std::string_view);
  // A member pointer to one of TableCase's three columns; `c.*reset.column` gives the expected
  // slot-1 value of table `c` after this reset.
  const char* TableCase::*column;
  // The same choice for the phone rows, giving a PhoneSlots triple for the three phone results.
  PhoneSlots PhoneCase::*phone_column;
};

// Without it, a failing parameterized test would print the case as raw bytes; with it, the reset's
// name is printed.
void PrintTo(const ResetCase& reset, std::ostream* out) { *out << reset.name; }

// Each row binds a reset to its expected columns in both case tables; the three rows make the
// three instantiations.
const ResetCase kResets[] = {
    {"ClearSlotStatus", &ClearSlotStatus, &TableCase::after_status, &PhoneCase::after_status},
    {"ClearSlotResults", &ClearSlotResults, &TableCase::after_results, &PhoneCase::after_results},
    {"ClearSlotAnswer", &ClearSlotAnswer, &TableCase::after_answer, &PhoneCase::after_answer},
};

// Every table's slots 0-3 hold "old", and every area-code flag is set.
ResultTables FilledTables() {
  // Starts from default-constructed tables; only the tables listed in the case tables are filled
  // below.
  ResultTables results;
  // Slots 0 to 3 are exactly the range the resets accept, as RejectsSlotsOutsideTheTables checks.
  for (int slot = 0; slot <= 3; ++slot) {
    for (const TableCase& c : kTables) (results.*c.table)[slot] = kOld;
    // Each phone table is filled in all three phone results, so a write to any of them is caught.
    for (const PhoneCase& c : kPhoneCases) {
      (results.shown_phone.*c.table)[slot] = kOld;
      (results.phone_result1.*c.table)[slot] = kOld;
      (results.phone_result2.*c.table)[slot] = kOld;
    }
    // The flags start set, so the test can show that no reset clears them.
    results.mblnPhoneHasAreaCode[slot] = true;
  }
  return results;
}

// Slot 1 of `table` holds `slot_one`; every other slot still "old".
void ExpectSlots(const TextSlots& table, std::string_view slot_one, const std::string& name) {
  // Every failure inside carries the table's name, which the bare slot comparisons would not say.
  SCOPED_TRACE(name);
  // Slot 1 is the one each test resets.
  EXPECT_EQ(table[1], slot_one);
  // Slots 0, 2 and 3 must keep "old"; a reset that wrote the wrong slot, or every slot, fails
  // here.
  for (const int other : {0, 2, 3}) EXPECT_EQ(table[other], kOld) << "slot " << other;
}

class SlotResetTest : public ::testing::TestWithParam<ResetCase> {};

// Runs once per ResetCase: a ClearSlotStatus run expects after_status everywhere, and likewise for
// the other two resets.
TEST_P(SlotResetTest, SetsItsTablesInTheCurrentSlotOnly) {
  const ResetCase& reset = GetParam();
  ResultTables results = FilledTables();
  // Slot 1 and "new" match the fill and the expected columns; no other slot or value is tried
  // here.
  reset.reset(results, 1, kNew);
  // Checks every table row in one pass, with the expected slot-1 value read from the column this
  // reset selects.
  for (const TableCase& c : kTables) ExpectSlots(results.*c.table, c.*reset.column, c.name);
  for (const PhoneCase& c : kPhoneCases) {
    // The phone triple for this row and reset, for example kShown for PhoneErrorCode under
    // ClearSlotStatus.
    const PhoneSlots& slots = c.*reset.phone_column;
    // The prefix tells apart the same table name in the three phone results when a check fails.
    ExpectSlots(results.shown_phone.*c.table, slots.shown, std::string("shown ") + c.name);
    ExpectSlots(results.phone_result1.*c.table, slots.first, std::string("first ") + c.name);
    ExpectSlots(results.phone_result2.*c.table, slots.second, std::string("second ") + c.name);
  }
  // No reset writes the area-code flags, so slot 1's flag is still the true that FilledTables set.
  EXPECT_TRUE(results.mblnPhoneHasAreaCode[1]);
}

TEST_P(SlotResetTest, RejectsSlotsOutsideTheTables) {
  // Fresh tables are enough, since a rejected slot must raise before any write.
  ResultTables results;
  // -1 and 4 sit just outside 0 to 3, one on each side of the accepted range.
  for (const int slot : {-1, 4}) {
    // RaisesError(9) expects run-time error 9; the `<< slot` names the slot that failed to raise
    // it.
    EXPECT_THAT([&] { GetParam().reset(results, slot, ""); }, RaisesError(9)) << slot;
  }
}

// ValuesIn makes one instantiation per row of kResets.
INSTANTIATE_TEST_SUITE_P(Resets, SlotResetTest, ::testing::ValuesIn(kResets),
                         [](const ::testing::TestParamInfo<ResetCase>& test) {
                           // The reset names contain only letters, so they are valid test-name
                           // suffixes.
                           return std::string(test.param.name);
                         });

// Checks that each reset writes the value it is given rather than a fixed one, and what happens
// where the two lists overlap on one slot.
TEST(ClearSlotStatusAndResults, WriteTheValueGiven) {
  ResultTables results;
  ClearSlotStatus(results, 2, "x");
  ClearSlotResults(results, 2, "y");
  // The address status string is written only by ClearSlotStatus, so the "y" call leaves its "x".
  EXPECT_EQ(results.mstrAddressStatusString[2], "x");
  EXPECT_EQ(results.mstrAddressErrorCode[2], "y");  // in both lists: the later call wins
  // This table is written only by ClearSlotResults, in the second answered phone result.
  EXPECT_EQ(results.phone_result2.mstrPhoneCountry[2], "y");
}

// Whether the panel has a control of one of `kinds` named `name`, element 0 or none.
bool PanelHas(std::string_view name, std::initializer_list<PanelKind> kinds) {
  // Built again on each call; each entry gives a control's name, element index and kind.
  const auto layout = PanelLayout();
  return std::any_of(layout.begin(), layout.end(), [&](const PanelControl& control) {
    // The index test admits only element 0 of a control array or a control with no index (an index
    // below 0), never a later element.
    return control.name == name && control.index <= 0 &&
           std::find(kinds.begin(), kinds.end(), control.kind) != kinds.end();
  });
}

// Pins the contact text boxes and their order, checks each against the panel layout as a text box,
// and checks the phone box separately because it is a rich text box.
TEST(ContactBoxes, AreTheSevenTextBoxesOfThePanelInOrderThenThePhoneBox) {
  std::vector<std::string_view> names;
  for (const ContactBoxRow& row : kContactTextBoxes) names.push_back(row.name);
  EXPECT_THAT(names, ElementsAre("txtCF_Name", "txtCF_Company", "txtCF_Address1", "txtCF_City",
                                 "txtCF_State", "txtCF_Zip", "txtCF_Country"));
  for (const std::string_view name : names) {
    EXPECT_TRUE(PanelHas(name, {PanelKind::kTextBox})) << name;
  }
  // The phone entry's name has to match the rich text box ClearContactPanel writes, `rtbCF_Phone`.
  EXPECT_EQ(NameOf(ContactBox::kPhone), "rtbCF_Phone");
  EXPECT_TRUE(PanelHas("rtbCF_Phone", {PanelKind::kRichTextBox}));
  // Labels are checked for kContactBoxes, not only for the seven text boxes, so every row's label
  // must exist as a label control.
  for (const ContactBoxRow& row : kContactBoxes) {
    EXPECT_TRUE(PanelHas(row.label, {PanelKind::kLabel})) << row.label;
  }
}

// Only the five rows of the address proper carry the address flag; name and company are left out.
TEST(ContactBoxes, TheFiveBoxesOfTheAddressProperAreMarked) {
  std::vector<std::string_view> address;
  for (const ContactBoxRow& row : kContactBoxes) {
    if (row.address) address.push_back(row.name);
  }
  EXPECT_THAT(address, ElementsAre("txtCF_Address1", "txtCF_City", "txtCF_State", "txtCF_Zip",
                                   "txtCF_Country"));
}

// ClearContactPanel's companion SetResultBoxesText walks kResultBoxes in this order, so the list
// fixes both the order and the count of twenty-nine boxes.
TEST(ResultBoxes, AreTheTwentyNineBoxesInTheOrderTheResetFillsThem) {
  std::vector<std::string_view> names;
  // The last expected name, txtAddressDistance, is the row SetResultBoxesText sends to the single
  // tool-panel box instead of the control array.
  for (const ResultBoxRow& row : kResultBoxes) names.push_back(row.name);
  EXPECT_THAT(names, ElementsAreArray<std::string_view>({"txtGender",
                                                         "txtAddressTypeString",
                                                         "txtAreaCodeOfZip",
                                                         "txtPhNewAreaCode",
                                                         "txtCityAbbreviation",
                                                         "txtAddressCountyNameFIPS",
                                                         "txtCarrierRouteDPC",
                                                         "txtPhDistance",
                                                         "txtPhAreaCode1",
                                                         "txtTimeZone",
                                                         "txtAddressLatitude",
                                                         "txtAddressLongitude",
                                                         "txtAddressPmsa",
                                                         "txtAddressMsa",
                                                         "txtAddressPmsaDesc",
                                                         "txtAddressMsaDesc",
                                                         "txtAddressCongressionalDistrict",
                                                         "txtAddressCensusTract",
                                                         "txtAddressCensusBlock",
                                                         "txtPhTimeZone",
                                                         "txtPhLatitude",
                                                         "txtPhLongitude",
                                                         "txtPhMsa",
                                                         "txtPhPmsa",
                                                         "txtPhCity",
                                                         "txtPhState",
                                                         "txtPhCountry",
                                                         "txtPhCountyNameFIPS",
                                                         "txtAddressDistance"}));
}

// Every result box must be a text box of the layout; a row with an empty label has only its box
// checked.
TEST(ResultBoxes, AreTextBoxesOfThePanelWithTheirLabels) {
  for (const ResultBoxRow& row : kResultBoxes) {
    EXPECT_TRUE(PanelHas(row.name, {PanelKind::kTextBox})) << row.name;
    if (!row.label.empty()) {
      EXPECT_TRUE(PanelHas(row.label, {PanelKind::kLabel})) << row.label;
    }
  }
}

// RefreshResultBoxes repaints only rows whose `slot` is set, so the three rows listed here are
// never repainted by it.
TEST(ResultBoxes, AllButTheDescriptionsAndTheDistanceAreCachedAndRepainted) {
  std::vector<std::string_view> uncached;
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot == nullptr) uncached.push_back(row.name);
  }
  EXPECT_THAT(uncached,
              ElementsAre("txtAddressPmsaDesc", "txtAddressMsaDesc", "txtAddressDistance"));
}

// Head and tail are set by hand, so the expected strings show exactly what ResetPaneMarkup puts
// between them.
TEST(ResetPaneMarkup, FramesTheValueInBlack) {
  ControlTexts texts;
  texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
  texts.mstrHtmlTail = "</BODY></HTML>";
  // The empty-result mark "_" is framed as is, inside a black font element with colour #000000.
  EXPECT_EQ(ResetPaneMarkup(texts, "_"),
            "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#000000>_</font></BODY></HTML>");
  // Angle brackets and the ampersand come out as entities, so a value cannot add markup to the
  // pane.
  EXPECT_EQ(ResetPaneMarkup(texts, "A<B & C>"),
            "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#000000>A&lt;B &amp; C&gt;</font>"
            "</BODY></HTML>");
}

}  // namespace
}  // namespace pellumar
