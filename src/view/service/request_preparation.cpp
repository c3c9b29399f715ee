#include "view/service/request_preparation.h"

#include <algorithm>
#include <string_view>

#include "common/text_helpers.h"
#include "platform/text/strings.h"
#include "view/service/contact_cleaners.h"
#include "view/state/contact_box_table.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

constexpr char kBlank[] = " ";

void TrimInPlace(std::string& text) { text = std::string(platform::text::Trim(text)); }

void ReplaceChar(std::string& text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
}

// The country's second pass: points stay, only the spelled-out names are mapped.
std::string RecheckCountry(std::string_view country) {
  std::string out = CleanFieldText(platform::text::UCase(country));
  if (out == "U.S.A." || out == "UNITED STATES") return "US";
  if (out == "CANADA") return "CA";
  return out;
}

// Whether the phone is written with its area code: three or more pieces between "-", or, when
// it has no "-" to split on, between blanks. An empty phone has none.
bool HasAreaCode(const std::string& phone) {
  for (std::string_view separator : {"-", " "}) {
    std::string text = phone;  // Splitter appends the separator to its argument
    const long pieces = Splitter(text, separator).UBound();
    if (pieces >= 3) return true;
    if (pieces == 2) return false;
  }
  return false;
}

// Whether a trimmed text of city, state, ZIP and street is too incomplete to verify.
bool AddressIncomplete(const ContactBoxes& boxes) {
  using platform::text::Trim;
  const bool city = !Trim(boxes.txtCF_City).empty();
  const bool state = !Trim(boxes.txtCF_State).empty();
  const bool zip = !Trim(boxes.txtCF_Zip).empty();
  const bool street = !Trim(boxes.txtCF_Address1).empty();
  return (!city && !zip) || (city && !zip && !street) || (city && state && zip && !street);
}

// Whether the city box holds a ZIP typed there: digits only, blanks around allowed.
bool ReadsAsNumber(std::string_view city) {
  const std::string_view text = platform::text::Trim(city);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Cleans a verifiable address: "-" after a US ZIP, blanks for points in the city, the street
// cleaned, and a ZIP typed into the city box moved into the ZIP box.
void CleanAddress(ContactBoxes& boxes) {
  if (boxes.txtCF_Country != "CA" && !boxes.txtCF_Zip.empty() &&
      FindWordsInOrder("-", boxes.txtCF_Zip) == 0) {
    boxes.txtCF_Zip += '-';
  }
  ReplaceChar(boxes.txtCF_City, '.', ' ');
  if (!boxes.txtCF_Address1.empty()) {
    boxes.txtCF_Address1 = CleanFieldText(boxes.txtCF_Address1);
    if (ReadsAsNumber(boxes.txtCF_City)) {
      boxes.txtCF_Zip = std::move(boxes.txtCF_City);
      boxes.txtCF_City.clear();
    }
  }
}

// Trims the boxes the request carries: company, street address, city, state, country, ZIP and
// phone; a phone of exactly "--" becomes empty.
void TrimRequestBoxes(ContactBoxes& boxes) {
  for (const ContactBoxRow& row : kContactBoxes) {
    if (row.box != ContactBox::kName) TrimInPlace(boxes.*row.text);
  }
  if (boxes.rtbCF_Phone == "--") boxes.rtbCF_Phone.clear();
}

}  // namespace

bool AnyVerificationTicked(const VerifyChecks& checks) {
  return checks.chkAddressVerify || checks.chkNameVerify || checks.chkPhoneVerify;
}

bool ClearsStatusPanes(const RunState& run, const ServerState& servers) {
  return !run.Cursor().mblnBatchRunning() && servers.mintAttempt == 1;
}

AddressRoad CleanContactBoxes(ContactBoxes& boxes) {
  ReplaceChar(boxes.txtCF_Name, '-', ' ');
  if (!boxes.txtCF_Name.empty()) boxes.txtCF_Name = CleanFieldText(boxes.txtCF_Name);
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.box != ContactBox::kName) TrimInPlace(boxes.*row.text);
  }
  boxes.txtCF_Country = RecheckCountry(NormalizeCountry(boxes.txtCF_Country));
  boxes.rtbCF_Phone = NormalizePhone(boxes.rtbCF_Phone);

  const std::string& country = boxes.txtCF_Country;
  AddressRoad road = AddressRoad::kVerifiable;
  if (country != "US" && country != "CA" && !country.empty()) {
    road = AddressRoad::kForeign;
  } else if (AddressIncomplete(boxes)) {
    road = AddressRoad::kIncomplete;
  } else {
    CleanAddress(boxes);
  }
  TrimRequestBoxes(boxes);
  return road;
}

void PrepareContact(ContactBoxes& boxes, VerifyChecks& checks, StatusWords& words,
                    ControlTexts& texts, SlotTables& slots, ResultTables& results, int slot) {
  CheckedSlot(slot);
  texts.mstrReport.clear();
  words = StatusWords{};
  words.mstrGeocodeVerdict = "NO_GEOCODE_REQUESTED";
  words.mstrGeocodeCode = "G#";

  const AddressRoad road = CleanContactBoxes(boxes);
  results.mstrNameStatusCode[slot].clear();
  if (boxes.txtCF_Name.empty()) {
    SetStatusWord(words, VerifyKind::kName, VerifyOutcome::kNotRequested);
    results.mstrNameStatusCode[slot] = "#";
  }

  slots.mstrSlotPhone[slot] = boxes.rtbCF_Phone;
  if (checks.chkPhoneVerify && boxes.rtbCF_Phone.empty()) {
    SetStatusWord(words, VerifyKind::kPhone, VerifyOutcome::kNotRequested);
    results.shown_phone.mstrPhoneStatusCode[slot] = "#";
  }
  results.mblnPhoneHasAreaCode[slot] = HasAreaCode(boxes.rtbCF_Phone);

  checks.chkAddressVerify = road != AddressRoad::kForeign;
  if (road != AddressRoad::kVerifiable) {
    SetStatusWord(words, VerifyKind::kAddress, VerifyOutcome::kNotRequested);
  }
  if (road == AddressRoad::kForeign) return;  // the sending fills the request tables
  results.mstrAddressMessage[slot].clear();
  FillRequestTables(boxes, results, slot);
}

void FillRequestTables(ContactBoxes& boxes, ResultTables& results, int slot) {
  TrimRequestBoxes(boxes);
  for (const ContactBoxRow& row : kContactBoxes) {
    if (row.request.table) (results.*row.request.table)[slot] = boxes.*row.text;
  }
  for (TextSlots ResultTables::*table :
       {&ResultTables::mstrUrbanization, &ResultTables::mstrAddress2, &ResultTables::mstrSuite,
        &ResultTables::mstrPlus4, &ResultTables::mstrFirstName, &ResultTables::mstrMiddleName,
        &ResultTables::mstrLastName}) {
    (results.*table)[slot] = kBlank;
  }
}

}  // namespace pellumar
