#pragma once
// The response side of the slot tables: what a request sent and what its answer returned, per
// address slot. Texts are ANSI byte strings; "_" marks a missing value.

#include "view/state/slot_table.h"

namespace pellumar {

// One phone result of the service's answer: 18 phone values and the status code.
struct PhoneResult {
  TextSlots mstrPhoneAreaCode;
  TextSlots mstrPhonePrefix;
  TextSlots mstrPhoneSuffix;
  TextSlots mstrPhoneExtension;
  TextSlots mstrPhoneCity;
  TextSlots mstrPhoneState;
  TextSlots mstrPhoneDistance;
  TextSlots mstrPhoneCountyFips;
  TextSlots mstrPhoneCountyName;
  TextSlots mstrPhoneLatitude;
  TextSlots mstrPhoneLongitude;
  TextSlots mstrPhoneTimeZone;
  TextSlots mstrPhoneTimeZoneCode;
  TextSlots mstrPhoneMsa;
  TextSlots mstrPhonePmsa;
  TextSlots mstrPhoneCountry;
  TextSlots mstrPhoneNewAreaCode;
  TextSlots mstrPhoneErrorCode;
  TextSlots mstrPhoneStatusCode;
};

// The tables in their declared order; writers touch only the element of the current slot.
struct ResultTables {
  TextSlots mstrCustRecNo;
  TextSlots mstrRequestAddress;  // the street address sent
  TextSlots mstrAddress;
  TextSlots mstrAddress2;
  TextSlots mstrAddressTypeString;
  TextSlots mstrCity;
  TextSlots mstrCityAbbreviation;
  TextSlots mstrCompany;
  TextSlots mstrState;
  TextSlots mstrZip;
  TextSlots mstrPlus4;
  TextSlots mstrSuite;
  TextSlots mstrCarrierRoute;
  TextSlots mstrDeliveryPointCode;
  TextSlots mstrDeliveryPointCheckDigit;
  TextSlots mstrCongressionalDistrict;
  TextSlots mstrCountyFips;
  TextSlots mstrCountyName;
  TextSlots mstrTimeZone;
  TextSlots mstrTimeZoneCode;
  TextSlots mstrAreaCodeOfZip;
  TextSlots mstrMsa;
  TextSlots mstrPmsa;
  TextSlots mstrMsaDesc;
  TextSlots mstrPmsaDesc;
  TextSlots mstrAddressTypeCode;
  TextSlots mstrUrbanization;
  TextSlots mstrLacs;
  TextSlots mstrPrivateMailBox;
  TextSlots mstrParsedAddressRange;
  TextSlots mstrParsedPreDirection;
  TextSlots mstrParsedStreetName;
  TextSlots mstrParsedSuffix;
  TextSlots mstrParsedPostDirection;
  TextSlots mstrParsedSuiteName;
  TextSlots mstrParsedSuiteRange;
  TextSlots mstrParsedGarbage;
  TextSlots mstrAddressErrorCode;
  TextSlots mstrAddressStatusCode;
  TextSlots mstrAddressStatusString;
  TextSlots mstrAddressErrorString;
  TextSlots mstrAddressDatabaseDate;
  TextSlots mstrAddressBuilderNumber;
  TextSlots mstrLatitude;
  TextSlots mstrLongitude;
  TextSlots mstrCensusTract;
  TextSlots mstrCensusBlock;
  TextSlots mstrGeocodeErrorCode;
  TextSlots mstrGeocodeErrorString;
  TextSlots mstrGeocodeStatusCode;
  TextSlots mstrGeocodeDatabaseDate;
  SlotTable<bool> mblnPhoneHasAreaCode;  // the phone sent has an area code
  TextSlots mstrPhone;                   // the phone number sent
  // The shown phone result (its status code is `mstrPhoneStatusCode`), and the first and
  // second phone results of the answer, read only by the parser.
  PhoneResult shown_phone;
  TextSlots mstrPhoneStatusCodeString;
  PhoneResult phone_result1;
  PhoneResult phone_result2;
  TextSlots mstrPhoneErrorString;
  TextSlots mstrPhoneDatabaseDate;
  TextSlots mstrFullName;
  TextSlots mstrFirstName;
  TextSlots mstrMiddleName;
  TextSlots mstrLastName;
  TextSlots mstrNamePrefix;
  TextSlots mstrNameSuffix;
  TextSlots mstrGender;
  TextSlots mstrNameStatusCode;
  TextSlots mstrNameErrorString;
  TextSlots mstrNameDatabaseDate;
  TextSlots mstrTimeToProcess;
  TextSlots mstrAddressMessage;  // the poller's address message
};

}  // namespace pellumar
