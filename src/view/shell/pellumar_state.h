#pragma once
// The state of the Pellumar control, grouped by topic. Every field starts as 0, false, the
// empty text or no object when the control is created; start-up gives the starting values noted
// beside the fields ("start: ..."). Texts are ANSI byte strings; "_" marks a missing value in
// slot tables, result boxes and stored values.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/blowfish.h"
#include "common/trel_timer.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/time/clock.h"
#include "platform/ui/draw/color.h"
#include "uiml/icuiml.h"
#include "view/service/service_request.h"
#include "view/shell/slot_table.h"

namespace pellumar {

// The slot cache: the shown contact and result boxes of each address slot.
struct SlotTables {
  // Contact side; `mstrSlotName` element 2 is My Record's name.
  TextSlots mstrSlotName;
  TextSlots mstrSlotFirstName;  // My Record only
  TextSlots mstrSlotLastName;   // My Record only
  TextSlots mstrSlotCompany;
  TextSlots mstrSlotAddress;
  TextSlots mstrSlotCity;
  TextSlots mstrSlotState;
  TextSlots mstrSlotZip;
  TextSlots mstrSlotCountry;  // normalised by the contact reading
  TextSlots mstrSlotPhone;
  // Result boxes, one table per box (txtGender ... txtPhCountyNameFIPS).
  TextSlots mstrSlotGender;
  TextSlots mstrSlotAddressTypeString;
  TextSlots mstrSlotAreaCodeOfZip;
  TextSlots mstrSlotPhNewAreaCode;
  TextSlots mstrSlotCityAbbreviation;
  TextSlots mstrSlotAddressCountyNameFIPS;
  TextSlots mstrSlotCarrierRouteDPC;
  TextSlots mstrSlotPhDistance;
  TextSlots mstrSlotPhAreaCode1;
  TextSlots mstrSlotTimeZone;
  TextSlots mstrSlotLatitude;
  TextSlots mstrSlotLongitude;
  TextSlots mstrSlotAddressPmsa;
  TextSlots mstrSlotAddressMsa;
  TextSlots mstrSlotAddressCongressionalDistrict;
  TextSlots mstrSlotAddressCensusTract;
  TextSlots mstrSlotAddressCensusBlock;
  TextSlots mstrSlotPhTimeZone;
  TextSlots mstrSlotPhLatitude;
  TextSlots mstrSlotPhLongitude;
  TextSlots mstrSlotPhMsa;
  TextSlots mstrSlotPhPmsa;
  TextSlots mstrSlotPhCity;
  TextSlots mstrSlotPhState;
  TextSlots mstrSlotPhCountry;
  TextSlots mstrSlotPhCountyNameFIPS;
  // Each slot's time-zone code; element 2 (My Record) is the base of the time offset.
  TextSlots mstrSlotTimeZoneCode;
};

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

// The response side of the slot tables, in their declared order; writers touch only the
// element of the current slot.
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

// The word and two-letter code of each kind of verification, for the one classified last.
struct StatusWords {
  std::string mstrAddressVerdict;
  std::string mstrNameVerdict;
  std::string mstrPhoneVerdict;
  std::string mstrGeocodeVerdict;
  std::string mstrAddressCode;
  std::string mstrNameCode;
  std::string mstrPhoneCode;
  std::string mstrGeocodeCode;
};

// Counters of the shown records of a run, by address code or address error code; zeroed when a
// run starts, kept after it ends.
struct RunCounters {
  std::int32_t mlngCountNoAddress = 0;          // "A#"
  std::int32_t mlngCountAddressError = 0;       // "AE"
  std::int32_t mlngCountAddressWarning = 0;     // "AW"
  std::int32_t mlngCountAddressCorrect = 0;     // "AC"
  std::int32_t mlngCountNoError = 0;            // error code "_"
  std::int32_t mlngCountNotRequested = 0;       // "!"
  std::int32_t mlngCountMultipleMatches = 0;    // "M"
  std::int32_t mlngCountNoCityData = 0;         // "N"
  std::int32_t mlngCountOutOfRange = 0;         // "R"
  std::int32_t mlngCountComponentMismatch = 0;  // "T"
  std::int32_t mlngCountUnknownStreet = 0;      // "U"
  std::int32_t mlngCountUndeliverable = 0;      // "X"
  std::int32_t mlngCountInvalidZip = 0;         // "Z"
  std::int32_t mlngCountCanadian = 0;           // "C"
  std::int32_t mlngCountEmptyAddress = 0;       // "#" (not printed)
};

// A verification run or batch.
struct RunState {
  bool mblnBatchRunning = false;   // a batch over the lookup is in progress
  bool mblnProgressShown = false;  // the progress frame is shown
  bool mblnVerifyStarted = false;  // a run was started and not ended
  bool mblnBusy = false;  // the tool panel is locked for a run or an exchange, until its end
  std::int32_t mlngRecordsNumber = 0;  // contacts the run covers
  std::int32_t mlngLookupTotal = 0;    // contacts in the lookup when the run started
  std::int32_t mlngProcessed = 0;      // start: 1; processed in the run, from 1
  std::int32_t mlngPosition = 0;       // position of the current contact after a response
  std::string mstrProcessingTime;      // " .Processing time: " and the run's elapsed time
  bool mblnCountStatistics = false;    // the status display adds the shown record to counters
  RunCounters counters;
  std::unique_ptr<trelTimer> mobjRunTimer;  // the run's clock, made on first use
};

// The pending request and the two verification servers.
struct Servers {
  bool mblnRequestPending = false;  // a request is outstanding
  std::int16_t mintTimeOutSecs = 0;  // start: the time-out slider's value
  std::int16_t mintElapsedSecs = 0;  // seconds since the request was sent
  platform::time::Clock::WallTime mdtRequestStart{};  // when it was sent
  std::int16_t mintAttempt = 0;      // start: 1; request attempt number
  std::string mstrURL1;              // start: the two server addresses
  std::string mstrURL2;
  std::string mstrCurrentURL;        // the server in use, from the server list
  std::int16_t mintServerInUse = 0;  // start: 1 or 2
  bool mblnServer1Usable = false;    // start: true
  bool mblnServer2Usable = false;    // start: true
  bool mblnServer1Requested = false;  // the request or last response is that server's
  bool mblnServer2Requested = false;
  bool mblnMyRecordRequest = false;  // start: ACT!'s My Record key exists; the request is it
  std::unique_ptr<ServiceRequest> mobjXMLHTTP;  // made at each send
  ServiceRequestFactory make_request = MakeHttpServiceRequest;  // how a send makes it
  std::unique_ptr<clsBlowfish> mobjBlowfish;  // the server list's cipher, made on first use
};

// The number of form-structure parts whose captions and tool-tips start-up reads.
inline constexpr int kStructurePartCount = 36;

// The look of each address type (element 3 is never filled).
struct Look {
  SlotTable<platform::ui::draw::Color> mlngBoxBackColor;
  SlotTable<platform::ui::draw::Color> mlngBoxForeColor;
  SlotTable<platform::ui::draw::Color> mlngAddressBackColor;
  SlotTable<platform::ui::draw::Color> mlngAddressForeColor;
  SlotTable<platform::ui::draw::Color> mlngPhoneBackColor;
  SlotTable<platform::ui::draw::Color> mlngPhoneForeColor;
  TextSlots mstrAddressFrameCaption;
  TextSlots mstrAddressRelatedFrameCaption;
  TextSlots mstrPhoneFrameCaption;
  TextSlots mstrPhoneRelatedFrameCaption;
  // One table per structure part, in start-up's order of the part names.
  std::array<TextSlots, kStructurePartCount> mstrPartCaption;
  std::array<TextSlots, kStructurePartCount> mstrPartToolTip;
  std::shared_ptr<ICUIML> mobjUIML;  // the form-structure reader, during its load
};

// Program, user and pane texts shared by the procedures.
struct ControlTexts {
  std::string mstrCPROJECTPATH;     // start: the program folder, with a trailing "\"
  std::string mstrCPERSONALFOLDER;  // start: the data folder, no trailing "\"
  platform::com::Variant mvarProductVersion;  // start: "PL10", then the version file's value
  std::string mstrCustomerID;       // start: the customer identifier setting
  std::string mstrQuote;            // start: one double-quote character
  std::string mstrTemp;             // scratch text
  std::int32_t mlngRegResult = 0;   // result of the last registry call
  std::string mstrRegValue;         // value of the last registry call
  std::string mstrUserID;           // start: ACT!'s current user
  std::string mstrTimeOffset;       // start: "_"; hours between My Record's zone and the contact's
  std::string mstrHtmlHead;         // start: "<HTML><HEAD><TITLE></TITLE></HEAD>"
  std::string mstrHtmlTail;         // start: "</BODY></HTML>"
  std::string mstrStatusHtml;       // markup for a status pane
  std::string mstrLastVerifiedHtml;
  std::string mstrStatusWordsHtml;
  std::string mstrReport;           // markup of the detailed report
};

// The lists of the status-field and lookup-type choosers.
struct ChooserLists {
  std::vector<platform::com::Variant> mvarStatusFieldNames;
  std::vector<platform::com::Variant> mvarStatusFieldNumbers;
  std::vector<platform::com::Variant> mvarLookupTypeNames;
  std::vector<platform::com::Variant> mvarLookupTypeCodes;
};

// ACT!'s objects and what the control remembers of ACT!.
struct ActObjects {
  std::shared_ptr<platform::com::IDispatch> objApp;
  std::shared_ptr<platform::com::IDispatch> objViews;
  std::shared_ptr<platform::com::IDispatch> objView;  // the contact view
  std::string mstrLastContactID;  // the contact last shown
  bool mblnUpdating = false;      // a write-back into ACT! is under way
};

}  // namespace pellumar
