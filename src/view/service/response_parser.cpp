// The parser of the verification service's answer.

#include "view/service/response_parser.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/strings.h"
#include "platform/xml/child_texts.h"
#include "view/state/contact_box_table.h"
#include "view/state/customer_id.h"
#include "view/state/result_box_table.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

using platform::text::Trim;

// How a recognised element's text is stored. The common rule applies only in the first Record, and
// the phone rules apply only when the phone verification is requested.
enum class Rule {
  kCommon,             // into `table`, unchanged
  kIgnored,            // recognised, nothing stored
  kPhoneValue,         // into `phone` of the phone result the routing points to
  kPhoneStatusCode,    // likewise, unless the slot's phone status code is "#"
  kPhoneDatabaseDate,  // into mstrPhoneDatabaseDate while the routing points to the first result
};

// Whether a phone text loses its outer blanks: always, never, or only while phone elements still
// go to the first phone result.
enum class PhoneTrim { kAlways, kNever, kFirstResultOnly };

// One answer element: its local name, how it is stored, and its target, which is a result table
// for the common rule and a phone-result table for phone values. It also holds its no-value text
// and its trimming; for example, a PhoneDistance of "9999" is stored as kNoValue.
struct ElementRule {
  std::string_view name;
  Rule rule = Rule::kCommon;
  TextSlots ResultTables::*table = nullptr;
  TextSlots PhoneResult::*phone = nullptr;
  std::string_view zero = {};  // a (trimmed) text that means "no value" and is stored as "_"
  PhoneTrim trim = PhoneTrim::kAlways;
  bool routes_to_second = false;  // the first one sends later phone elements to the second result
};

// Common rules never trim, so their zero text is compared with the text as received.
constexpr ElementRule Common(std::string_view name, TextSlots ResultTables::*table,
                             std::string_view zero = {}) {
  return {.name = name, .rule = Rule::kCommon, .table = table, .zero = zero};
}
constexpr ElementRule Phone(std::string_view name, TextSlots PhoneResult::*phone,
                            std::string_view zero = {}, PhoneTrim trim = PhoneTrim::kAlways) {
  return {.name = name, .rule = Rule::kPhoneValue, .phone = phone, .zero = zero, .trim = trim};
}

// The rule of the answer's element of contact box `box`: its value into the box's result table.
constexpr ElementRule Answered(ContactBox box) {
  // The tag and the answer table come from the contact box's row, so the request and answer names
  // of a box live in one table.
  const RequestElement& element = RowOf(box).request;
  return Common(element.tag, element.answer);
}

using R = ResultTables;
using P = PhoneResult;

// Looked up by name through RuleOf: an element not listed here is dropped, and XMLPhone is listed
// so that it is recognised yet never stored.
constexpr auto kElementRules = std::to_array<ElementRule>({
    Answered(ContactBox::kAddress1),
    Common("Address2", &R::mstrAddress2),
    Common("AddressTypeString", &R::mstrAddressTypeString),
    Common("Suite", &R::mstrSuite),
    Answered(ContactBox::kCity),
    Common("CityAbbreviation", &R::mstrCityAbbreviation),
    Answered(ContactBox::kCompany),
    Answered(ContactBox::kState),
    Answered(ContactBox::kZip),
    Common("Plus4", &R::mstrPlus4),
    Common("CarrierRoute", &R::mstrCarrierRoute),
    Common("DeliveryPointCode", &R::mstrDeliveryPointCode),
    Common("DeliveryPointCheckDigit", &R::mstrDeliveryPointCheckDigit),
    Common("CongressionalDistrict", &R::mstrCongressionalDistrict),
    Common("CountyFips", &R::mstrCountyFips),
    Common("CountyName", &R::mstrCountyName),
    Common("TimeZone", &R::mstrTimeZone),
    Common("TimeZoneCode", &R::mstrTimeZoneCode),
    Common("AreaCodeOfZip", &R::mstrAreaCodeOfZip, "0"),
    Common("Msa", &R::mstrMsa),
    Common("Pmsa", &R::mstrPmsa),
    Common("MsaDesc", &R::mstrMsaDesc),
    Common("PmsaDesc", &R::mstrPmsaDesc),
    Common("AddressTypeCode", &R::mstrAddressTypeCode),
    Common("Urbanization", &R::mstrUrbanization),
    Common("Lacs", &R::mstrLacs),
    Common("PrivateMailBox", &R::mstrPrivateMailBox),
    Common("ParsedAddressRange", &R::mstrParsedAddressRange),
    Common("ParsedPreDirection", &R::mstrParsedPreDirection),
    Common("ParsedStreetName", &R::mstrParsedStreetName),
    Common("ParsedSuffix", &R::mstrParsedSuffix),
    Common("ParsedPostDirection", &R::mstrParsedPostDirection),
    Common("ParsedSuiteName", &R::mstrParsedSuiteName),
    Common("ParsedSuiteRange", &R::mstrParsedSuiteRange),
    Common("ParsedGarbage", &R::mstrParsedGarbage),
    Common("AddressErrorCode", &R::mstrAddressErrorCode),
    Common("AddressStatusCode", &R::mstrAddressStatusCode),
    Common("AddressErrorString", &R::mstrAddressErrorString),
    Common("AddressDatabaseDate", &R::mstrAddressDatabaseDate),
    Common("AddressBuilderNumber", &R::mstrAddressBuilderNumber),
    Common("Latitude", &R::mstrLatitude, "0.0"),
    Common("Longitude", &R::mstrLongitude, "0.0"),
    Common("CensusTract", &R::mstrCensusTract),
    Common("CensusBlock", &R::mstrCensusBlock),
    Common("GeocodeErrorCode", &R::mstrGeocodeErrorCode),
    Common("GeocodeStatusCode", &R::mstrGeocodeStatusCode),
    Common("GeocodeDatabaseDate", &R::mstrGeocodeDatabaseDate),
    Answered(ContactBox::kName),
    Common("FirstName", &R::mstrFirstName),
    Common("MiddleName", &R::mstrMiddleName),
    Common("LastName", &R::mstrLastName),
    Common("NamePrefix", &R::mstrNamePrefix),
    Common("NameSuffix", &R::mstrNameSuffix),
    Common("Gender", &R::mstrGender),
    Common("NameStatusCode", &R::mstrNameStatusCode),
    Common("NameDatabaseDate", &R::mstrNameDatabaseDate),
    Common("CustRecNo", &R::mstrCustRecNo),
    Common("TimeToProcess", &R::mstrTimeToProcess),
    {.name = "XMLPhone", .rule = Rule::kIgnored},
    Phone("PhoneAreaCode", &P::mstrPhoneAreaCode),
    Phone("PhonePrefix", &P::mstrPhonePrefix),
    Phone("PhoneSuffix", &P::mstrPhoneSuffix),
    Phone("PhoneExtension", &P::mstrPhoneExtension, {}, PhoneTrim::kFirstResultOnly),
    Phone("PhoneCity", &P::mstrPhoneCity, {}, PhoneTrim::kNever),
    Phone("PhoneState", &P::mstrPhoneState),
    Phone("PhoneDistance", &P::mstrPhoneDistance, "9999"),
    Phone("PhoneCountyFips", &P::mstrPhoneCountyFips, {}, PhoneTrim::kNever),
    Phone("PhoneCountyName", &P::mstrPhoneCountyName),
    Phone("PhoneLatitude", &P::mstrPhoneLatitude, "0.000000"),
    Phone("PhoneLongitude", &P::mstrPhoneLongitude, "0.000000"),
    Phone("PhoneTimeZone", &P::mstrPhoneTimeZone),
    Phone("PhoneTimeZoneCode", &P::mstrPhoneTimeZoneCode),
    Phone("PhoneMsa", &P::mstrPhoneMsa),
    Phone("PhonePmsa", &P::mstrPhonePmsa),
    {.name = "PhoneCountry",
     .rule = Rule::kPhoneValue,
     .phone = &P::mstrPhoneCountry,
     .routes_to_second = true},
    Phone("PhoneNewAreaCode", &P::mstrPhoneNewAreaCode),
    Phone("PhoneErrorCode", &P::mstrPhoneErrorCode),
    {.name = "PhoneStatusCode", .rule = Rule::kPhoneStatusCode, .phone = &P::mstrPhoneStatusCode},
    {.name = "PhoneDatabaseDate", .rule = Rule::kPhoneDatabaseDate},
});

// Whether the rules read the answer's element of every contact box that takes one.
constexpr bool ReadsEveryContactRow() {
  // Each contact row with an answer table must have a common rule with the same tag into that same
  // table. Answered builds exactly those, and the static_assert checks at compile time that none
  // is missing.
  for (const ContactBoxRow& row : kContactBoxes) {
    if (row.request.answer == nullptr) continue;
    bool read = false;
    for (const ElementRule& rule : kElementRules) {
      read = read || (rule.rule == Rule::kCommon && rule.name == row.request.tag &&
                      rule.table == row.request.answer);
    }
    if (!read) return false;
  }
  return true;
}
static_assert(ReadsEveryContactRow(),
              "the answer's element of every contact box that takes one is read into its table");

// The rule of a child element of `Record` by its local name, or null when it is not listed.
const ElementRule* RuleOf(std::string_view local_name) {
  // Built once on first use. Its pointers point into the static array, so they stay valid for the
  // whole run.
  static const std::unordered_map<std::string_view, const ElementRule*> rules = [] {
    std::unordered_map<std::string_view, const ElementRule*> map;
    for (const ElementRule& rule : kElementRules) map.emplace(rule.name, &rule);
    return map;
  }();
  const auto found = rules.find(local_name);
  return found == rules.end() ? nullptr : found->second;
}

// The tables of a phone result in their declared order: the 17 values that show "_" when
// empty, then the error code and the status code.
constexpr auto kPhoneTables = std::to_array<TextSlots PhoneResult::*>({
    &P::mstrPhoneAreaCode,     &P::mstrPhonePrefix,      &P::mstrPhoneSuffix,
    &P::mstrPhoneExtension,    &P::mstrPhoneCity,        &P::mstrPhoneState,
    &P::mstrPhoneDistance,     &P::mstrPhoneCountyFips,  &P::mstrPhoneCountyName,
    &P::mstrPhoneLatitude,     &P::mstrPhoneLongitude,   &P::mstrPhoneTimeZone,
    &P::mstrPhoneTimeZoneCode, &P::mstrPhoneMsa,         &P::mstrPhonePmsa,
    &P::mstrPhoneCountry,      &P::mstrPhoneNewAreaCode, &P::mstrPhoneErrorCode,
    &P::mstrPhoneStatusCode,
});
// Only the first 17 of kPhoneTables get kNoValue when empty. The error and status codes, placed
// last, are copied as they are, so a new table must go before those two and this count must grow
// with it.
constexpr std::size_t kPhoneTablesShownAsNoValue = 17;

// Pairs a result box with the table whose value the parse shows in it.
struct AddressBox {
  ResultBox box;
  TextSlots ResultTables::*table;
};

// The address-related boxes the parse fills, in their order.
constexpr auto kAddressBoxes = std::to_array<AddressBox>({
    {ResultBox::kAreaCodeOfZip, &R::mstrAreaCodeOfZip},
    {ResultBox::kCityAbbreviation, &R::mstrCityAbbreviation},
    {ResultBox::kAddressTypeString, &R::mstrAddressTypeString},
    {ResultBox::kAddressCongressionalDistrict, &R::mstrCongressionalDistrict},
    {ResultBox::kAddressMsa, &R::mstrMsa},
    {ResultBox::kAddressPmsa, &R::mstrPmsa},
    {ResultBox::kAddressMsaDesc, &R::mstrMsaDesc},
    {ResultBox::kAddressPmsaDesc, &R::mstrPmsaDesc},
    {ResultBox::kAddressLongitude, &R::mstrLongitude},
    {ResultBox::kAddressLatitude, &R::mstrLatitude},
    {ResultBox::kAddressCensusBlock, &R::mstrCensusBlock},
    {ResultBox::kAddressCensusTract, &R::mstrCensusTract},
});

struct PhoneBox {
  ResultBox box;
  TextSlots PhoneResult::*table;
};

// The phone boxes the parse fills from the shown phone result, in their order.
constexpr auto kPhoneBoxes = std::to_array<PhoneBox>({
    {ResultBox::kPhAreaCode1, &P::mstrPhoneAreaCode},
    {ResultBox::kPhNewAreaCode, &P::mstrPhoneNewAreaCode},
    {ResultBox::kPhMsa, &P::mstrPhoneMsa},
    {ResultBox::kPhCity, &P::mstrPhoneCity},
    {ResultBox::kPhPmsa, &P::mstrPhonePmsa},
    {ResultBox::kPhState, &P::mstrPhoneState},
    {ResultBox::kPhCountry, &P::mstrPhoneCountry},
    {ResultBox::kPhDistance, &P::mstrPhoneDistance},
    {ResultBox::kPhLatitude, &P::mstrPhoneLatitude},
    {ResultBox::kPhLongitude, &P::mstrPhoneLongitude},
});

// The gender box's text for the gender letter; null for a letter it does not know.
const char* GenderText(std::string_view gender) {
  // Example: "M" gives "Male", while "X" gives null, and the parse then adds no gender box.
  if (gender.empty()) return "_";
  if (gender == "F") return "Female";
  if (gender == "M") return "Male";
  if (gender == "N") return "Neutral (Name could be Male or Female)";
  if (gender == "U") return "Unknown";
  return nullptr;
}

// One walk over the `Record` children of an answer.
class RecordReader {
 public:
  // The reader keeps a reference to the results, so it must not outlive them; phone_requested
  // decides whether any phone element is stored.
  RecordReader(int slot, ResultTables& results, bool phone_requested)
      : slot_(slot), results_(results), phone_requested_(phone_requested) {}

  // A child element of a `Record`: its name without prefix and its text.
  void Read(std::string_view name, std::string text) {
    const ElementRule* rule = RuleOf(name);
    if (rule == nullptr || rule->rule == Rule::kIgnored) return;
    // Common elements are skipped once a later Record starts, while phone elements are skipped in
    // every Record when the phone is not requested.
    const bool skipped = rule->rule == Rule::kCommon ? later_record_ : !phone_requested_;
    if (skipped) return;
    Store(*rule, std::move(text));
    // The flag flips after storing, so PhoneCountry itself lands in the current result and only
    // the phone elements after it go to the second. The flag is never reset, so later Records keep
    // sending there.
    if (rule->routes_to_second) to_second_ = true;
  }

  // Only the first Record answers the address and the name: a later one answers the phone
  // alone and merely echoes the rest as sent (its ZIP with the dash the request appended).
  void EndRecord() { later_record_ = true; }

 private:
  void Store(const ElementRule& rule, std::string text) {
    // An empty element keeps what the table already held, and a single blank stands for no value
    // before any trimming or zero check.
    if (text.empty()) return;
    if (text == " ") text = kNoValue;
    if (rule.rule == Rule::kCommon) {
      (results_.*rule.table)[slot_] = ZeroAsNoValue(rule, std::move(text));
      return;
    }
    // A phone text is trimmed before its zero comparison, so a distance of " 9999 " still becomes
    // kNoValue.
    const bool trimmed = rule.trim == PhoneTrim::kAlways ||
                         (rule.trim == PhoneTrim::kFirstResultOnly && !to_second_);
    if (trimmed) text = std::string(Trim(text));
    PhoneResult& target = to_second_ ? results_.phone_result2 : results_.phone_result1;
    switch (rule.rule) {
      case Rule::kPhoneValue:
        (target.*rule.phone)[slot_] = ZeroAsNoValue(rule, std::move(text));
        break;
      case Rule::kPhoneStatusCode:
        // "#" is the status code PrepareContact sets for a ticked but empty phone; an answered
        // status code does not replace it.
        if (results_.shown_phone.mstrPhoneStatusCode[slot_] != "#") {
          (target.*rule.phone)[slot_] = std::move(text);
        }
        break;
      case Rule::kPhoneDatabaseDate:
        // The database date comes only from phone elements read before the routing switches to the
        // second result.
        if (!to_second_) results_.mstrPhoneDatabaseDate[slot_] = std::move(text);
        break;
      case Rule::kCommon:
      case Rule::kIgnored: break;
    }
  }

  // An empty zero text matches nothing, so rules without one store the text unchanged.
  static std::string ZeroAsNoValue(const ElementRule& rule, std::string text) {
    if (!rule.zero.empty() && text == rule.zero) return std::string(kNoValue);
    return text;
  }

  int slot_;
  ResultTables& results_;
  bool phone_requested_;
  // Set by the first PhoneCountry read and kept for the rest of the answer.
  bool to_second_ = false;     // phone elements go to the second phone result
  // Set by EndRecord after the first Record, so common elements of later Records are dropped.
  bool later_record_ = false;  // a Record after the first is read: its phone block only
};

// Writes kNoValue into the table itself, so the table and its box end up showing the same text.
void FillEmpty(std::string& value) {
  if (value.empty()) value = kNoValue;
}

}  // namespace

// Reads every Record's children into the slot's tables through one RecordReader. It then fills the
// address boxes, copies the chosen phone result into the shown phone and its boxes, adds the
// gender box and classifies the results for the name box.
ParsedResponse ParseVerificationResponse(std::string_view response, std::string_view customer_id,
                                         int slot, const VerifyPanel& panel, ResultTables& results,
                                         StatusWords& words) {
  CheckedSlot(slot);
  // The status stays "OK" unless the answer cannot be read as XML.
  ParsedResponse parsed{.status = "OK", .boxes = {}, .name_box = {}};
  std::optional<std::vector<platform::xml::ChildTexts>> records =
      platform::xml::ReadChildTexts(response, "Record");
  // On an XML error no table is touched, and the boxes and the name box stay empty.
  if (!records) {
    parsed.status = "XML_ERROR";
    return parsed;
  }

  // Read from the words PrepareContact set, so a phone marked not requested stores no phone
  // element at all.
  const bool phone_requested = !IsNotRequested(words, VerifyKind::kPhone);
  RecordReader reader(slot, results, phone_requested);
  for (platform::xml::ChildTexts& record : *records) {
    for (const platform::xml::NamedText& child : record) {
      // Each child text goes through MaskCustomerId with the customer id before any rule sees it.
      reader.Read(child.name, MaskCustomerId(child.text, customer_id));
    }
    reader.EndRecord();
  }

  // The extra place is for the gender box.
  parsed.boxes.reserve(kAddressBoxes.size() + kPhoneBoxes.size() + 1);
  for (const AddressBox& address : kAddressBoxes) {
    std::string& value = (results.*address.table)[slot];
    FillEmpty(value);
    parsed.boxes.push_back({address.box, value});
  }

  if (phone_requested) {
    // A phone sent with its area code shows the second phone result; otherwise the first is shown.
    const PhoneResult& chosen =
        results.mblnPhoneHasAreaCode[slot] ? results.phone_result2 : results.phone_result1;
    for (std::size_t i = 0; i < kPhoneTables.size(); ++i) {
      std::string& shown = (results.shown_phone.*kPhoneTables[i])[slot];
      shown = (chosen.*kPhoneTables[i])[slot];
      // The error and status codes stay empty when the answer left them empty.
      if (i < kPhoneTablesShownAsNoValue) FillEmpty(shown);
    }
    for (const PhoneBox& phone : kPhoneBoxes) {
      parsed.boxes.push_back({phone.box, (results.shown_phone.*phone.table)[slot]});
    }
  }

  // An unknown gender letter adds no box, so that box keeps whatever it showed before.
  if (const char* gender = GenderText(results.mstrGender[slot])) {
    parsed.boxes.push_back({ResultBox::kGender, gender});
  }

  // Classified last, once every table of the slot holds its parsed or no-value text.
  parsed.name_box = ClassifyResults(panel, slot, results, words);
  return parsed;
}

}  // namespace pellumar
