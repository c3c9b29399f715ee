#include "view/display/result_reset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/runtime_errors.h"
#include "view/display/panel_layout.h"
#include "view/state/result_box_table.h"

namespace pellumar {
namespace {

using testing_support::RaisesError;

// Which reset empties a table: kResults the results and the answer reset, kSent only the results
// reset.
enum class ClearedBy { kStatus, kResults, kSent, kBoth, kNeither };

struct TableCase {
  const char* name;
  TextSlots ResultTables::*table;
  ClearedBy cleared_by;
};

// Every text table of the result side outside the phone results.
const TableCase kTables[] = {
    {"CustRecNo", &ResultTables::mstrCustRecNo, ClearedBy::kResults},
    {"RequestAddress", &ResultTables::mstrRequestAddress, ClearedBy::kSent},
    {"Address", &ResultTables::mstrAddress, ClearedBy::kResults},
    {"Address2", &ResultTables::mstrAddress2, ClearedBy::kResults},
    {"AddressTypeString", &ResultTables::mstrAddressTypeString, ClearedBy::kResults},
    {"City", &ResultTables::mstrCity, ClearedBy::kResults},
    {"CityAbbreviation", &ResultTables::mstrCityAbbreviation, ClearedBy::kResults},
    {"Company", &ResultTables::mstrCompany, ClearedBy::kResults},
    {"State", &ResultTables::mstrState, ClearedBy::kResults},
    {"Zip", &ResultTables::mstrZip, ClearedBy::kResults},
    {"Plus4", &ResultTables::mstrPlus4, ClearedBy::kResults},
    {"Suite", &ResultTables::mstrSuite, ClearedBy::kResults},
    {"CarrierRoute", &ResultTables::mstrCarrierRoute, ClearedBy::kResults},
    {"DeliveryPointCode", &ResultTables::mstrDeliveryPointCode, ClearedBy::kResults},
    {"DeliveryPointCheckDigit", &ResultTables::mstrDeliveryPointCheckDigit, ClearedBy::kResults},
    {"CongressionalDistrict", &ResultTables::mstrCongressionalDistrict, ClearedBy::kResults},
    {"CountyFips", &ResultTables::mstrCountyFips, ClearedBy::kResults},
    {"CountyName", &ResultTables::mstrCountyName, ClearedBy::kResults},
    {"TimeZone", &ResultTables::mstrTimeZone, ClearedBy::kResults},
    {"TimeZoneCode", &ResultTables::mstrTimeZoneCode, ClearedBy::kResults},
    {"AreaCodeOfZip", &ResultTables::mstrAreaCodeOfZip, ClearedBy::kResults},
    {"Msa", &ResultTables::mstrMsa, ClearedBy::kResults},
    {"Pmsa", &ResultTables::mstrPmsa, ClearedBy::kResults},
    {"MsaDesc", &ResultTables::mstrMsaDesc, ClearedBy::kResults},
    {"PmsaDesc", &ResultTables::mstrPmsaDesc, ClearedBy::kResults},
    {"AddressTypeCode", &ResultTables::mstrAddressTypeCode, ClearedBy::kResults},
    {"Urbanization", &ResultTables::mstrUrbanization, ClearedBy::kResults},
    {"Lacs", &ResultTables::mstrLacs, ClearedBy::kResults},
    {"PrivateMailBox", &ResultTables::mstrPrivateMailBox, ClearedBy::kResults},
    {"ParsedAddressRange", &ResultTables::mstrParsedAddressRange, ClearedBy::kResults},
    {"ParsedPreDirection", &ResultTables::mstrParsedPreDirection, ClearedBy::kResults},
    {"ParsedStreetName", &ResultTables::mstrParsedStreetName, ClearedBy::kResults},
    {"ParsedSuffix", &ResultTables::mstrParsedSuffix, ClearedBy::kResults},
    {"ParsedPostDirection", &ResultTables::mstrParsedPostDirection, ClearedBy::kResults},
    {"ParsedSuiteName", &ResultTables::mstrParsedSuiteName, ClearedBy::kResults},
    {"ParsedSuiteRange", &ResultTables::mstrParsedSuiteRange, ClearedBy::kResults},
    {"ParsedGarbage", &ResultTables::mstrParsedGarbage, ClearedBy::kResults},
    {"AddressErrorCode", &ResultTables::mstrAddressErrorCode, ClearedBy::kBoth},
    {"AddressStatusCode", &ResultTables::mstrAddressStatusCode, ClearedBy::kBoth},
    {"AddressStatusString", &ResultTables::mstrAddressStatusString, ClearedBy::kStatus},
    {"AddressErrorString", &ResultTables::mstrAddressErrorString, ClearedBy::kBoth},
    {"AddressDatabaseDate", &ResultTables::mstrAddressDatabaseDate, ClearedBy::kResults},
    {"AddressBuilderNumber", &ResultTables::mstrAddressBuilderNumber, ClearedBy::kResults},
    {"Latitude", &ResultTables::mstrLatitude, ClearedBy::kResults},
    {"Longitude", &ResultTables::mstrLongitude, ClearedBy::kResults},
    {"CensusTract", &ResultTables::mstrCensusTract, ClearedBy::kResults},
    {"CensusBlock", &ResultTables::mstrCensusBlock, ClearedBy::kResults},
    {"GeocodeErrorCode", &ResultTables::mstrGeocodeErrorCode, ClearedBy::kBoth},
    {"GeocodeErrorString", &ResultTables::mstrGeocodeErrorString, ClearedBy::kStatus},
    {"GeocodeStatusCode", &ResultTables::mstrGeocodeStatusCode, ClearedBy::kBoth},
    {"GeocodeDatabaseDate", &ResultTables::mstrGeocodeDatabaseDate, ClearedBy::kResults},
    {"Phone", &ResultTables::mstrPhone, ClearedBy::kSent},
    {"PhoneStatusCodeString", &ResultTables::mstrPhoneStatusCodeString, ClearedBy::kStatus},
    {"PhoneErrorString", &ResultTables::mstrPhoneErrorString, ClearedBy::kNeither},
    {"PhoneDatabaseDate", &ResultTables::mstrPhoneDatabaseDate, ClearedBy::kResults},
    {"FullName", &ResultTables::mstrFullName, ClearedBy::kResults},
    {"FirstName", &ResultTables::mstrFirstName, ClearedBy::kResults},
    {"MiddleName", &ResultTables::mstrMiddleName, ClearedBy::kResults},
    {"LastName", &ResultTables::mstrLastName, ClearedBy::kResults},
    {"NamePrefix", &ResultTables::mstrNamePrefix, ClearedBy::kResults},
    {"NameSuffix", &ResultTables::mstrNameSuffix, ClearedBy::kResults},
    {"Gender", &ResultTables::mstrGender, ClearedBy::kResults},
    {"NameStatusCode", &ResultTables::mstrNameStatusCode, ClearedBy::kBoth},
    {"NameErrorString", &ResultTables::mstrNameErrorString, ClearedBy::kStatus},
    {"NameDatabaseDate", &ResultTables::mstrNameDatabaseDate, ClearedBy::kResults},
    {"TimeToProcess", &ResultTables::mstrTimeToProcess, ClearedBy::kResults},
    {"AddressMessage", &ResultTables::mstrAddressMessage, ClearedBy::kNeither},
};

TextSlots PhoneResult::*const kPhoneTables[] = {
    &PhoneResult::mstrPhoneAreaCode,     &PhoneResult::mstrPhonePrefix,
    &PhoneResult::mstrPhoneSuffix,       &PhoneResult::mstrPhoneExtension,
    &PhoneResult::mstrPhoneCity,         &PhoneResult::mstrPhoneState,
    &PhoneResult::mstrPhoneDistance,     &PhoneResult::mstrPhoneCountyFips,
    &PhoneResult::mstrPhoneCountyName,   &PhoneResult::mstrPhoneLatitude,
    &PhoneResult::mstrPhoneLongitude,    &PhoneResult::mstrPhoneTimeZone,
    &PhoneResult::mstrPhoneTimeZoneCode, &PhoneResult::mstrPhoneMsa,
    &PhoneResult::mstrPhonePmsa,         &PhoneResult::mstrPhoneCountry,
    &PhoneResult::mstrPhoneNewAreaCode,  &PhoneResult::mstrPhoneErrorCode,
    &PhoneResult::mstrPhoneStatusCode,
};

// Every table's slots 0-3 hold "old".
ResultTables FilledTables() {
  ResultTables results;
  for (int slot = 0; slot <= 3; ++slot) {
    for (const TableCase& c : kTables) (results.*c.table)[slot] = "old";
    for (PhoneResult* phone :
         {&results.shown_phone, &results.phone_result1, &results.phone_result2}) {
      for (auto table : kPhoneTables) (phone->*table)[slot] = "old";
    }
    results.mblnPhoneHasAreaCode[slot] = true;
  }
  return results;
}

// Slot 1 of each table holds "" when `cleared`, else "old"; every other slot "old".
void ExpectOnlySlotOneCleared(const TextSlots& table, bool cleared, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(table[1], cleared ? "" : "old");
  for (const int other : {0, 2, 3}) EXPECT_EQ(table[other], "old") << "slot " << other;
}

TEST(ClearSlotStatusAndResults, EmptyTheirTablesOfTheCurrentSlotOnly) {
  enum class Reset { kStatus, kResults, kAnswer };
  for (const Reset reset : {Reset::kStatus, Reset::kResults, Reset::kAnswer}) {
    ResultTables results = FilledTables();
    switch (reset) {
      case Reset::kStatus: ClearSlotStatus(results, 1, ""); break;
      case Reset::kResults: ClearSlotResults(results, 1, ""); break;
      case Reset::kAnswer: ClearSlotAnswer(results, 1, ""); break;
    }
    const bool status = reset == Reset::kStatus;
    for (const TableCase& c : kTables) {
      const bool cleared = status
                               ? c.cleared_by == ClearedBy::kStatus
                               : c.cleared_by == ClearedBy::kResults ||
                                     (c.cleared_by == ClearedBy::kSent && reset == Reset::kResults);
      ExpectOnlySlotOneCleared(results.*c.table, cleared || c.cleared_by == ClearedBy::kBoth,
                               c.name);
    }
    for (const PhoneResult* phone :
         {&results.shown_phone, &results.phone_result1, &results.phone_result2}) {
      for (auto table : kPhoneTables) {
        // The shown phone's error code is one of the status tables as well.
        const bool cleared =
            !status || (phone == &results.shown_phone && table == &PhoneResult::mstrPhoneErrorCode);
        ExpectOnlySlotOneCleared(phone->*table, cleared, "phone table");
      }
    }
    EXPECT_TRUE(results.mblnPhoneHasAreaCode[1]);
  }
}

TEST(ClearSlotStatusAndResults, WriteTheValueGiven) {
  ResultTables results;
  ClearSlotStatus(results, 2, "x");
  ClearSlotResults(results, 2, "y");
  EXPECT_EQ(results.mstrAddressStatusString[2], "x");
  EXPECT_EQ(results.mstrAddressErrorCode[2], "y");  // in both lists: the later call wins
  EXPECT_EQ(results.phone_result2.mstrPhoneCountry[2], "y");
}

TEST(ClearSlotStatusAndResults, RejectSlotsOutsideTheTables) {
  ResultTables results;
  for (const int slot : {-1, 4}) {
    EXPECT_THAT([&] { ClearSlotStatus(results, slot, ""); }, RaisesError(9));
    EXPECT_THAT([&] { ClearSlotResults(results, slot, ""); }, RaisesError(9));
    EXPECT_THAT([&] { ClearSlotAnswer(results, slot, ""); }, RaisesError(9));
  }
}

// Whether the panel has a control of one of `kinds` named `name`, element 0 or none.
bool PanelHas(std::string_view name, std::initializer_list<PanelKind> kinds) {
  const auto layout = PanelLayout();
  return std::any_of(layout.begin(), layout.end(), [&](const PanelControl& control) {
    return control.name == name && control.index <= 0 &&
           std::find(kinds.begin(), kinds.end(), control.kind) != kinds.end();
  });
}

TEST(ResetBoxNames, NameBoxesOfThePanel) {
  for (const std::string_view name : ContactBoxNames()) {
    EXPECT_TRUE(PanelHas(name, {PanelKind::kTextBox})) << name;
  }
  EXPECT_EQ(ContactBoxNames().size(), 7u);
}

TEST(ResultBoxes, AreTextBoxesOfThePanelWithTheirLabels) {
  for (const ResultBoxRow& row : kResultBoxes) {
    EXPECT_TRUE(PanelHas(row.name, {PanelKind::kTextBox})) << row.name;
    if (!row.label.empty()) {
      EXPECT_TRUE(PanelHas(row.label, {PanelKind::kLabel})) << row.label;
    }
  }
  EXPECT_EQ(kResultBoxes.size(), 29u);
}

TEST(ResultBoxes, AllButTheDescriptionsAndTheDistanceAreCachedAndRepainted) {
  std::vector<ResultBox> uncached;
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot == nullptr) uncached.push_back(row.box);
  }
  EXPECT_EQ(uncached,
            (std::vector<ResultBox>{ResultBox::kAddressPmsaDesc, ResultBox::kAddressMsaDesc,
                                    ResultBox::kAddressDistance}));
}

TEST(ResetPaneMarkup, FramesTheValueInBlack) {
  ControlTexts texts;
  texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
  texts.mstrHtmlTail = "</BODY></HTML>";
  EXPECT_EQ(ResetPaneMarkup(texts, "_"),
            "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#000000>_</font></BODY></HTML>");
  EXPECT_EQ(ResetPaneMarkup(texts, "A<B & C>"),
            "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#000000>A&lt;B &amp; C&gt;</font>"
            "</BODY></HTML>");
}

}  // namespace
}  // namespace pellumar
