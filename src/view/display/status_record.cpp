/*
 * Builds the "|"-separated status record for one slot, and recognizes and splits such records.
 * BuildStatusRecord first normalizes the four verification codes in the StatusWords it is given:
 * empty codes become kNoValue, and all four become not-requested codes when every check is off. It
 * then derives each kind's detail code, fills the result boxes that join several table values, and
 * marks empty time-zone and gender entries. Finally it appends ten head items followed by one item
 * for each kItemBoxes entry. The call writes into the words, result tables and box texts it
 * receives, so callers see those changes afterwards.
 */
#include "view/display/status_record.h"

#include <array>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "view/state/customer_id.h"
#include "view/state/status_items.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

using platform::text::FormatDigits;
using platform::text::Trim;

// Only an empty string is replaced; a value made of spaces stays as it is.
void MarkEmpty(std::string& value) {
  if (value.empty()) value = kNoValue;
}

// A detail code as the record carries it: trimmed, "_" when empty, "!" when its kind's code
// is the not-requested one.
std::string DetailCode(std::string_view detail, std::string_view code,
                       std::string_view not_requested) {
  // The not-requested test comes first, so such a kind gives "!" whatever detail the table holds.
  if (code == not_requested) return "!";
  const std::string_view trimmed = Trim(detail);
  // Example: the detail " M " gives "M", and an empty or all-blank detail gives kNoValue.
  return std::string(trimmed.empty() ? kNoValue : trimmed);
}

// Fills the boxes that join or derive several values of the answer.
void FillJoinedBoxes(const ResultTables& results, const StatusWords& words, int slot,
                     VerifyChecks checks, std::string_view customer_id, ResultBoxTexts& boxes) {
  // These three boxes are written only when address verification is on and their source value is
  // non-empty; otherwise they keep their earlier text.
  if (checks.chkAddressVerify) {
    if (const std::string& route = results.mstrCarrierRoute[slot]; !route.empty()) {
      // Example: route "C012", point "345" and an empty check digit give "C012-345". Without a
      // point, the check digit follows the route directly. The joined text then passes through
      // MaskCustomerId with the customer id.
      std::string joined = route;
      if (const std::string& point = results.mstrDeliveryPointCode[slot]; !point.empty()) {
        joined += '-';
        joined += point;
      }
      joined += results.mstrDeliveryPointCheckDigit[slot];
      boxes[ResultBox::kCarrierRouteDPC] = MaskCustomerId(joined, customer_id);
    }
    if (const std::string& county = results.mstrCountyName[slot]; !county.empty()) {
      boxes[ResultBox::kAddressCountyNameFIPS] = county;
    }
    if (const std::string& zone = results.mstrTimeZone[slot]; !zone.empty()) {
      // The zone "Eastern" with code "05" gives "Eastern (05)"; an empty code leaves the zone's
      // name alone.
      std::string shown = zone;
      if (const std::string& code = results.mstrTimeZoneCode[slot]; !code.empty()) {
        shown += " (" + code + ")";
      }
      boxes[ResultBox::kTimeZone] = std::move(shown);
    }
  }
  const PhoneResult& phone = results.shown_phone;
  const std::string& phone_county = phone.mstrPhoneCountyName[slot];
  // The phone county is copied only when phone verification is on and requested, neither the
  // county nor its FIPS entry is kNoValue, and the county is non-empty.
  if (checks.chkPhoneVerify && !IsNotRequested(words, VerifyKind::kPhone) &&
      phone_county != kNoValue && phone.mstrPhoneCountyFips[slot] != kNoValue &&
      !phone_county.empty()) {
    boxes[ResultBox::kPhCountyNameFIPS] = phone_county;
  }
}

// Appends one item and a separator. An empty item is written "_" and a "|" inside it "/", so
// that splitting finds every item in its place.
void AppendItem(std::string& record, std::string_view item) {
  if (item.empty()) {
    record += kNoValue;
  } else {
    // Example: the item "a|b" is written "a/b|", so splitting still finds one item.
    for (const char c : item) record += c == '|' ? '/' : c;
  }
  record += '|';
}

}  // namespace

// The result is month, day and year, zero-padded to 2, 2 and 4 digits and joined by "-".
std::string StatusRecordDate(const platform::time::CalendarTime& date) {
  return FormatDigits(date.month, 2) + "-" + FormatDigits(date.day, 2) + "-" +
         FormatDigits(date.year, 4);
}

std::string BuildStatusRecord(const SlotTables& slots, ResultTables& results, StatusWords& words,
                              ResultBoxTexts& boxes, int slot, VerifyChecks checks,
                              std::string_view customer_id, const platform::time::Clock& clock) {
  CheckedSlot(slot);
  // The date comes from the given clock's local calendar time, so a virtual clock fixes it.
  const std::string date = StatusRecordDate(platform::time::LocalCalendarTime(clock));

  for (std::string* code : {&words.mstrAddressCode, &words.mstrNameCode, &words.mstrPhoneCode,
                            &words.mstrGeocodeCode}) {
    MarkEmpty(*code);
  }
  // With every check off, all four codes take their not-requested forms, so each DetailCode call
  // below returns "!".
  if (!checks.chkAddressVerify && !checks.chkNameVerify && !checks.chkPhoneVerify) {
    words.mstrAddressCode = "A#";
    words.mstrNameCode = "N#";
    words.mstrPhoneCode = "P#";
    words.mstrGeocodeCode = "G#";
  }
  const std::string address_detail =
      DetailCode(results.mstrAddressErrorCode[slot], words.mstrAddressCode, "A#");
  const std::string name_detail =
      DetailCode(results.mstrNameStatusCode[slot], words.mstrNameCode, "N#");
  const std::string phone_detail =
      DetailCode(results.shown_phone.mstrPhoneErrorCode[slot], words.mstrPhoneCode, "P#");
  const std::string geocode_detail =
      DetailCode(results.mstrGeocodeStatusCode[slot], words.mstrGeocodeCode, "G#");

  FillJoinedBoxes(results, words, slot, checks, customer_id, boxes);

  // These marks come after FillJoinedBoxes, which appends the time-zone code only when it is
  // non-empty; marking first would put kNoValue in parentheses after the zone.
  MarkEmpty(results.mstrTimeZoneCode[slot]);
  MarkEmpty(results.mstrGender[slot]);
  MarkEmpty(results.shown_phone.mstrPhoneTimeZoneCode[slot]);

  // The items from the address type on are their boxes' texts, but three the tables give.
  const auto item_text = [&](const ItemBox& item) -> std::string_view {
    switch (item.item) {
      case kItemTimeZoneCode: return results.mstrTimeZoneCode[slot];
      case kItemGender: return results.mstrGender[slot];
      case kItemPhoneTimeZoneCode: return results.shown_phone.mstrPhoneTimeZoneCode[slot];
      default: return boxes[item.box];
    }
  };
  // Items 1 to 10 are each kind's code followed by its detail code, then my record's contact name,
  // then the date.
  const std::string_view head[] = {
      words.mstrAddressCode,
      address_detail,
      words.mstrNameCode,
      name_detail,
      words.mstrPhoneCode,
      phone_detail,
      words.mstrGeocodeCode,
      geocode_detail,
      slots.contact[ContactBox::kName][kMyRecordSlot],
      date,
  };
  std::string record;
  for (const std::string_view item : head) AppendItem(record, item);
  for (const ItemBox& item : kItemBoxes) AppendItem(record, item_text(item));
  record.pop_back();  // no separator after the last item
  return record;
}

bool IsVerificationRecord(std::string_view box_text) {
  // The unparsable-answer status is rejected even though it may hold a "|".
  return box_text.find('|') != std::string_view::npos && box_text != kUnparsableAnswerStatus;
}

std::optional<PieceList> SplitStatusRecord(std::string_view text) {
  // Unlike IsVerificationRecord, this does not exclude the unparsable-answer status. The text is
  // copied into a string for Splitter.
  if (text.find('|') == std::string_view::npos) return std::nullopt;
  std::string splittable(text);
  return Splitter(splittable, "|");
}

}  // namespace pellumar
