/*
 * Builds the detailed data report as pane markup, with one line per answered value, and works out
 * how the phone box shows a verified number. Every public line builder hands off to
 * AppendReportLine and differs only in value colour and boldness. The section writers pass fixed
 * label and value lists through AppendAll with one builder. Each kind's status lines go through
 * AppendStatusGroup, which picks the builder from the kind's two-letter code or drops the whole
 * group. AppendReportSections checks the slot first, then writes the address, phone and name
 * sections in that fixed order, each only when its check is on; nothing here does more than append
 * to the caller's report.
 */
#include "view/display/data_report.h"

#include <initializer_list>

#include "platform/text/strings.h"
#include "view/display/pane_markup.h"

namespace pellumar {
namespace {

using Builder = std::string (*)(std::string&, std::string_view, std::string_view);

// One report line to write: its label and value, both views into literals or the caller's tables.
struct Entry {
  std::string_view label;
  std::string_view value;
};

// Whether a result holds a value: not the no-value mark "_", not empty or blank.
bool HasValue(std::string_view value) {
  // Trim is used only for this test, so a value with outer blanks still counts and is written with
  // its blanks kept.
  return value != "_" && !platform::text::Trim(value).empty();
}

// A missing value writes nothing and answers the empty text, so callers can pass every field
// without checking it. Otherwise the old end of the report is remembered, so the answer is exactly
// the text this call added.
std::string AppendReportLine(std::string& report, std::string_view label, std::string_view value,
                             std::string_view color, bool bold) {
  if (!HasValue(value)) return {};
  const std::size_t start = report.size();
  report += "<br>";
  AppendFont(report, kLabelColor, label);
  // The cut is made on the raw value before escaping, so the limit counts source characters. A
  // 254-character value goes in whole; a 255-character one keeps 254 and gains "...". Escaping may
  // then lengthen what is kept.
  std::string shown = EscapeMarkup(value.substr(0, kMaxReportValue));
  if (value.size() > kMaxReportValue) shown += "...";
  AppendFont(report, color, shown, bold);
  return report.substr(start);
}

// A header is written whether or not any line follows it, so a section with no values still shows
// its title.
void AppendHeader(std::string& report, std::string_view header) {
  report += "<br>";
  AppendFont(report, kLabelColor, header, /*bold=*/true);
}

void AppendAll(std::string& report, Builder builder, std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) builder(report, entry.label, entry.value);
}

// The builder of a kind's status lines: by its code `kind` followed by "E", "W" or "C"; none for
// any other code.
Builder StatusBuilder(std::string_view code, char kind) {
  // Example with kind 'A': "AE" gives the error builder, "AW" the note builder and "AC" the info
  // builder. "A#", "_" (too short) and "GE" (another kind) give none.
  if (code.size() != 2 || code[0] != kind) return nullptr;
  switch (code[1]) {
    case 'E': return AppendReportError;
    case 'W': return AppendReportNote;
    case 'C': return AppendReportInfo;
    default: return nullptr;
  }
}

void AppendStatusGroup(std::string& report, std::string_view code, char kind,
                       std::initializer_list<Entry> entries) {
  // A null builder drops every line of the group, the verdict included. The header the caller
  // wrote just before it stays.
  if (const Builder builder = StatusBuilder(code, kind)) AppendAll(report, builder, entries);
}

void AppendAddressSections(std::string& report, const ResultTables& r, const StatusWords& w,
                           int s) {
  AppendHeader(report, "A02-Carrier Route:");
  AppendReportInfo(report, "CarrierRoute=", r.mstrCarrierRoute[s]);
  AppendHeader(report, "POSTNet Barcode:");
  AppendAll(report, AppendReportInfo,
            {{"DeliveryPointCode=", r.mstrDeliveryPointCode[s]},
             {"DeliveryPointCheckDigit=", r.mstrDeliveryPointCheckDigit[s]}});
  AppendHeader(report, "A03-County:");
  AppendAll(report, AppendReportInfo,
            {{"CongressionalDistrict=", r.mstrCongressionalDistrict[s]},
             {"CountyFips=", r.mstrCountyFips[s]},
             {"CountyName=", r.mstrCountyName[s]}});
  AppendHeader(report, "A04-Time Zone:");
  AppendAll(report, AppendReportInfo,
            {{"TimeZone=", r.mstrTimeZone[s]}, {"TimeZoneCode=", r.mstrTimeZoneCode[s]}});
  AppendHeader(report, "A05-Metro Area:");
  AppendAll(report, AppendReportInfo,
            {{"Msa=", r.mstrMsa[s]},
             {"MsaDesc=", r.mstrMsaDesc[s]},
             {"Pmsa=", r.mstrPmsa[s]},
             {"PmsaDesc=", r.mstrPmsaDesc[s]}});
  AppendHeader(report, "A06-Misc:");
  AppendAll(report, AppendReportInfo,
            {{"AddressTypeCode=", r.mstrAddressTypeCode[s]},
             {"Urbanization=", r.mstrUrbanization[s]},
             {"Lacs=", r.mstrLacs[s]},
             {"PrivateMailBox=", r.mstrPrivateMailBox[s]}});
  AppendHeader(report, "A07-Parsed:");
  AppendAll(report, AppendReportInfo,
            {{"ParsedAddressRange=", r.mstrParsedAddressRange[s]},
             {"ParsedPreDirection=", r.mstrParsedPreDirection[s]},
             {"ParsedStreetName=", r.mstrParsedStreetName[s]},
             {"ParsedSuffix=", r.mstrParsedSuffix[s]},
             {"ParsedPostDirection=", r.mstrParsedPostDirection[s]},
             {"ParsedSuiteName=", r.mstrParsedSuiteName[s]},
             {"ParsedSuiteRange=", r.mstrParsedSuiteRange[s]},
             {"ParsedGarbage=", r.mstrParsedGarbage[s]}});
  AppendHeader(report, "A0S-Address STATUS:");
  AppendStatusGroup(report, w.mstrAddressCode, 'A',
                    {{"AddressSTATUS=", w.mstrAddressVerdict},
                     {"AddressErrorCode=", r.mstrAddressErrorCode[s]},
                     {"AddressStatusCode=", r.mstrAddressStatusCode[s]},
                     {"AddressErrorString=", r.mstrAddressErrorString[s]}});
  // These two lines come after the status group but are not part of it, so they are written in the
  // info colour whatever the address code is.
  AppendAll(report, AppendReportInfo,
            {{"AddressDatabaseDate=", r.mstrAddressDatabaseDate[s]},
             {"AddressBuilderNumber=", r.mstrAddressBuilderNumber[s]}});
  AppendHeader(report, "G01-GeoCoder Data:");
  AppendAll(report, AppendReportInfo,
            {{"Latitude=", r.mstrLatitude[s]},
             {"Longitude=", r.mstrLongitude[s]},
             {"CensusTract=", r.mstrCensusTract[s]},
             {"CensusBlock=", r.mstrCensusBlock[s]}});
  AppendHeader(report, "G0S-GeoCoder Data STATUS:");
  AppendStatusGroup(report, w.mstrGeocodeCode, 'G',
                    {{"GeoCodeSTATUS=", w.mstrGeocodeVerdict},
                     {"GeocodeErrorCode=", r.mstrGeocodeErrorCode[s]},
                     {"GeocodeStatusCode=", r.mstrGeocodeStatusCode[s]},
                     {"GeocodeErrorString=", r.mstrGeocodeErrorString[s]}});
  AppendReportInfo(report, "GeocodeDatabaseDate=", r.mstrGeocodeDatabaseDate[s]);
}

void AppendPhoneSections(std::string& report, const ResultTables& r, const StatusWords& w, int s) {
  // Most phone fields come from the shown phone result. The number, the area code of the zip and
  // the status and error strings come from the main tables. Both are read at the same slot.
  const PhoneResult& p = r.shown_phone;
  AppendHeader(report, "P01-Phone Data:");
  AppendAll(report, AppendReportInfo,
            {{"Phone=", r.mstrPhone[s]},
             {"PhoneAreaCode=", p.mstrPhoneAreaCode[s]},
             {"PhoneNewAreaCode=", p.mstrPhoneNewAreaCode[s]}});
  AppendHeader(report, "AreaCodeOfZip:");
  AppendAll(report, AppendReportInfo,
            {{"AreaCodeOfZip=", r.mstrAreaCodeOfZip[s]},
             {"PhonePrefix=", p.mstrPhonePrefix[s]},
             {"PhoneSuffix=", p.mstrPhoneSuffix[s]},
             {"PhoneExtension=", p.mstrPhoneExtension[s]},
             {"PhoneCity=", p.mstrPhoneCity[s]},
             {"PhoneState=", p.mstrPhoneState[s]},
             {"PhoneDistance=", p.mstrPhoneDistance[s]},
             {"PhoneCountyFips=", p.mstrPhoneCountyFips[s]},
             {"PhoneCountyName=", p.mstrPhoneCountyName[s]},
             {"PhoneLatitude=", p.mstrPhoneLatitude[s]},
             {"PhoneLongitude=", p.mstrPhoneLongitude[s]},
             {"PhoneTimeZone=", p.mstrPhoneTimeZone[s]},
             {"PhoneTimeZoneCode=", p.mstrPhoneTimeZoneCode[s]},
             {"PhoneMsa=", p.mstrPhoneMsa[s]},
             {"PhonePmsa=", p.mstrPhonePmsa[s]},
             {"PhoneCountry=", p.mstrPhoneCountry[s]}});
  AppendHeader(report, "P0S-Phone Data STATUS:");
  AppendStatusGroup(report, w.mstrPhoneCode, 'P',
                    {{"PhoneSTATUS=", w.mstrPhoneVerdict},
                     {"PhoneSTATUSCode=", p.mstrPhoneStatusCode[s]},
                     {"PhoneSTATUSCodeString=", r.mstrPhoneStatusCodeString[s]},
                     {"PhoneErrorCode=", p.mstrPhoneErrorCode[s]},
                     {"PhoneErrorString=", r.mstrPhoneErrorString[s]}});
}

void AppendNameSection(std::string& report, const ResultTables& r, const StatusWords& w, int s,
                       std::string_view gender_text) {
  AppendHeader(report, "N01-Name Data:");
  // Gender comes from the caller's gender_text, not from the tables, and is skipped like any other
  // value when that text is "_" or blank.
  AppendAll(report, AppendReportInfo,
            {{"FullName=", r.mstrFullName[s]},
             {"FirstName=", r.mstrFirstName[s]},
             {"MiddleName=", r.mstrMiddleName[s]},
             {"LastName=", r.mstrLastName[s]},
             {"NamePrefix=", r.mstrNamePrefix[s]},
             {"NameSuffix=", r.mstrNameSuffix[s]},
             {"Gender=", gender_text}});
  // The name status group has no header of its own and sits under the name data header.
  // TimeToProcess follows it whatever the name code.
  AppendStatusGroup(report, w.mstrNameCode, 'N',
                    {{"NameSTATUS=", w.mstrNameVerdict},
                     {"NameStatusCode=", r.mstrNameStatusCode[s]},
                     {"NameErrorString=", r.mstrNameErrorString[s]}});
  AppendReportInfo(report, "TimeToProcess=", r.mstrTimeToProcess[s]);
}

}  // namespace

// The public builders differ only in the colour and boldness they pass to AppendReportLine. Error
// and Alert write the same red; Bold gives the value the label colour, in bold.
std::string AppendReportInfo(std::string& report, std::string_view Label, std::string_view Value) {
  return AppendReportLine(report, Label, Value, kValueColor, false);
}

std::string AppendReportError(std::string& report, std::string_view Label, std::string_view Value) {
  return AppendReportLine(report, Label, Value, kErrorColor, false);
}

std::string AppendReportNote(std::string& report, std::string_view Label, std::string_view Value) {
  return AppendReportLine(report, Label, Value, kWarningColor, false);
}

std::string AppendReportAlert(std::string& report, std::string_view Label, std::string_view Value) {
  return AppendReportLine(report, Label, Value, kErrorColor, false);
}

std::string AppendReportBold(std::string& report, std::string_view Label, std::string_view Value) {
  return AppendReportLine(report, Label, Value, kLabelColor, true);
}

void AppendReportSections(std::string& report, const ResultTables& results,
                          const StatusWords& words, int slot, VerifyChecks checks,
                          std::string_view gender_text) {
  // The slot is checked before anything is appended, so a bad slot raises the error without
  // touching the report.
  CheckedSlot(slot);
  // With no check on, nothing is written at all.
  if (checks.chkAddressVerify) AppendAddressSections(report, results, words, slot);
  if (checks.chkPhoneVerify) AppendPhoneSections(report, results, words, slot);
  if (checks.chkNameVerify) AppendNameSection(report, results, words, slot, gender_text);
}

PhoneBoxLook PhoneBoxMarkup(const ResultTables& results, const StatusWords& words, int slot,
                            std::string_view shown_text) {
  CheckedSlot(slot);
  PhoneBoxLook look;
  // A phone error takes precedence over every other case. The box's current text, even an empty
  // one, is shown in white bold, and only this path sets back_color.
  if (words.mstrPhoneCode == "PE") {
    look.back_color = kPhoneErrorBackColor;
    AppendFont(look.markup, kWhiteColor, EscapeMarkup(shown_text), /*bold=*/true);
    return look;
  }
  const PhoneResult& phone = results.shown_phone;
  const std::string& area_code = phone.mstrPhoneAreaCode[slot];
  const std::string& new_area_code = phone.mstrPhoneNewAreaCode[slot];
  // A new area code (a split) is shown in bold; without one the answered area code is used.
  const std::string& shown_area_code = HasValue(new_area_code) ? new_area_code : area_code;
  const std::string& prefix = phone.mstrPhonePrefix[slot];
  const std::string& suffix = phone.mstrPhoneSuffix[slot];
  // The number is rebuilt only from answered parts, so the no-value mark never enters it.
  if (results.mblnPhoneHasAreaCode[slot] || shown_text.empty() || !HasValue(shown_area_code) ||
      !HasValue(prefix) || !HasValue(suffix)) {
    // Any of these cases keeps the entered text, escaped, with no colour: a number typed with its
    // own area code, an empty box, or a result missing its area code, prefix or suffix.
    look.markup = EscapeMarkup(shown_text);
    return look;
  }
  // Bold marks a replaced area code. With area code 718 and new area code 347, this writes 347 in
  // bold, then "-555-1234"; with a new area code of 718 or "_", the 718 is written plain.
  AppendFont(look.markup, kPlainColor, EscapeMarkup(shown_area_code),
             /*bold=*/shown_area_code != area_code);
  // The rebuilt number is made only from the result's parts. The digits in shown_text are never
  // read; the text only has to be non-empty.
  look.markup += "-" + EscapeMarkup(prefix) + "-" + EscapeMarkup(suffix);
  return look;
}

}  // namespace pellumar
