/*
 * Resets one slot of the result tables by walking fixed lists of member pointers and writing the
 * same value into element `slot` of each listed table, and builds the markup the status panes show
 * after a reset. ClearSlotResults runs ClearSlotAnswer and then writes the sent-request tables.
 * ClearSlotAnswer writes the value tables and every phone table of the shown result and both
 * answered results. ClearSlotStatus writes the code and message tables and only the shown phone
 * result's error code. Some tables are in both the status and the value lists, so when both resets
 * run on one slot, the later call's value is the one left.
 */
#include "view/display/result_reset.h"

#include "view/display/pane_markup.h"

namespace pellumar {
namespace {

using Table = TextSlots ResultTables::*;
using PhoneTable = TextSlots PhoneResult::*;

// The code and message tables; the phone error code is the shown phone result's.
constexpr Table kStatusTables[] = {
    &ResultTables::mstrNameStatusCode,      &ResultTables::mstrNameErrorString,
    &ResultTables::mstrAddressErrorCode,    &ResultTables::mstrAddressStatusCode,
    &ResultTables::mstrAddressStatusString, &ResultTables::mstrAddressErrorString,
    &ResultTables::mstrGeocodeErrorCode,    &ResultTables::mstrGeocodeErrorString,
    &ResultTables::mstrGeocodeStatusCode,   &ResultTables::mstrPhoneStatusCodeString,
};

// What a request sent that its answer is judged against: the street address and the phone.
constexpr Table kSentTables[] = {&ResultTables::mstrRequestAddress, &ResultTables::mstrPhone};

// The other response-value tables outside the phone results.
constexpr Table kValueTables[] = {
    &ResultTables::mstrCustRecNo,
    &ResultTables::mstrAddress,
    &ResultTables::mstrAddress2,
    &ResultTables::mstrAddressTypeString,
    &ResultTables::mstrCity,
    &ResultTables::mstrCityAbbreviation,
    &ResultTables::mstrCompany,
    &ResultTables::mstrState,
    &ResultTables::mstrZip,
    &ResultTables::mstrPlus4,
    &ResultTables::mstrSuite,
    &ResultTables::mstrCarrierRoute,
    &ResultTables::mstrDeliveryPointCode,
    &ResultTables::mstrDeliveryPointCheckDigit,
    &ResultTables::mstrCongressionalDistrict,
    &ResultTables::mstrCountyFips,
    &ResultTables::mstrCountyName,
    &ResultTables::mstrTimeZone,
    &ResultTables::mstrTimeZoneCode,
    &ResultTables::mstrAreaCodeOfZip,
    &ResultTables::mstrMsa,
    &ResultTables::mstrPmsa,
    &ResultTables::mstrMsaDesc,
    &ResultTables::mstrPmsaDesc,
    &ResultTables::mstrAddressTypeCode,
    &ResultTables::mstrUrbanization,
    &ResultTables::mstrLacs,
    &ResultTables::mstrPrivateMailBox,
    &ResultTables::mstrParsedAddressRange,
    &ResultTables::mstrParsedPreDirection,
    &ResultTables::mstrParsedStreetName,
    &ResultTables::mstrParsedSuffix,
    &ResultTables::mstrParsedPostDirection,
    &ResultTables::mstrParsedSuiteName,
    &ResultTables::mstrParsedSuiteRange,
    &ResultTables::mstrParsedGarbage,
    &ResultTables::mstrAddressErrorCode,
    &ResultTables::mstrAddressStatusCode,
    &ResultTables::mstrAddressErrorString,
    &ResultTables::mstrAddressDatabaseDate,
    &ResultTables::mstrAddressBuilderNumber,
    &ResultTables::mstrLatitude,
    &ResultTables::mstrLongitude,
    &ResultTables::mstrCensusTract,
    &ResultTables::mstrCensusBlock,
    &ResultTables::mstrGeocodeErrorCode,
    &ResultTables::mstrGeocodeStatusCode,
    &ResultTables::mstrGeocodeDatabaseDate,
    &ResultTables::mstrPhoneDatabaseDate,
    &ResultTables::mstrFullName,
    &ResultTables::mstrFirstName,
    &ResultTables::mstrMiddleName,
    &ResultTables::mstrLastName,
    &ResultTables::mstrNamePrefix,
    &ResultTables::mstrNameSuffix,
    &ResultTables::mstrGender,
    &ResultTables::mstrNameStatusCode,
    &ResultTables::mstrNameDatabaseDate,
    &ResultTables::mstrTimeToProcess,
};

// ClearSlotAnswer applies these to each of the three phone results. The error code among them is
// also written by ClearSlotStatus, but there only in `shown_phone`.
constexpr PhoneTable kPhoneTables[] = {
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

}  // namespace

void ClearSlotStatus(ResultTables& results, int slot, std::string_view value) {
  // The slot is checked before any write, so a slot outside the tables raises without changing any
  // table.
  CheckedSlot(slot);
  for (const Table table : kStatusTables) (results.*table)[slot] = value;
  // Only the shown phone result's error code counts as a status; `phone_result1` and
  // `phone_result2` keep theirs here.
  results.shown_phone.mstrPhoneErrorCode[slot] = value;
}

void ClearSlotResults(ResultTables& results, int slot, std::string_view value) {
  // ClearSlotAnswer checks the slot first, so a bad slot raises before the sent-request tables
  // below are touched.
  ClearSlotAnswer(results, slot, value);
  for (const Table table : kSentTables) (results.*table)[slot] = value;
}

void ClearSlotAnswer(ResultTables& results, int slot, std::string_view value) {
  CheckedSlot(slot);
  for (const Table table : kValueTables) (results.*table)[slot] = value;
  // The same nineteen phone tables are cleared in the shown result and in both answered results,
  // so none of them keeps an old answer for this slot.
  for (PhoneResult* phone :
       {&results.shown_phone, &results.phone_result1, &results.phone_result2}) {
    for (const PhoneTable table : kPhoneTables) (phone->*table)[slot] = value;
  }
}

std::string ResetPaneMarkup(const ControlTexts& texts, std::string_view value) {
  std::string markup = texts.mstrHtmlHead;
  // The value is escaped before it is framed, so "A<B & C>" becomes "A&lt;B &amp; C&gt;" inside a
  // black font element, between the stored head and tail.
  AppendFont(markup, kPlainColor, EscapeMarkup(value));
  markup += texts.mstrHtmlTail;
  return markup;
}

}  // namespace pellumar
