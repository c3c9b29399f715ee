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
  const bool city = !Trim(boxes[ContactBox::kCity]).empty();
  const bool state = !Trim(boxes[ContactBox::kState]).empty();
  const bool zip = !Trim(boxes[ContactBox::kZip]).empty();
  const bool street = !Trim(boxes[ContactBox::kAddress1]).empty();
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
  std::string& zip = boxes[ContactBox::kZip];
  std::string& city = boxes[ContactBox::kCity];
  std::string& street = boxes[ContactBox::kAddress1];
  if (boxes[ContactBox::kCountry] != "CA" && !zip.empty() && FindWordsInOrder("-", zip) == 0) {
    zip += '-';
  }
  ReplaceChar(city, '.', ' ');
  if (!street.empty()) {
    street = CleanFieldText(street);
    if (ReadsAsNumber(city)) {
      zip = std::move(city);
      city.clear();
    }
  }
}

// Trims the boxes the request carries: company, street address, city, state, country, ZIP and
// phone; a phone of exactly "--" becomes empty.
void TrimRequestBoxes(ContactBoxes& boxes) {
  for (const ContactBoxRow& row : kContactBoxes) {
    if (row.box != ContactBox::kName) TrimInPlace(boxes[row.box]);
  }
  std::string& phone = boxes[ContactBox::kPhone];
  if (phone == "--") phone.clear();
}

}  // namespace

bool AnyVerificationTicked(const VerifyChecks& checks) {
  return checks.chkAddressVerify || checks.chkNameVerify || checks.chkPhoneVerify;
}

bool ClearsStatusPanes(const RunState& run, const ServerState& servers) {
  return !run.Cursor().mblnBatchRunning && servers.mintAttempt == 1;
}

AddressRoad CleanContactBoxes(ContactBoxes& boxes) {
  std::string& name = boxes[ContactBox::kName];
  ReplaceChar(name, '-', ' ');
  if (!name.empty()) name = CleanFieldText(name);
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.box != ContactBox::kName) TrimInPlace(boxes[row.box]);
  }
  std::string& country = boxes[ContactBox::kCountry];
  country = RecheckCountry(NormalizeCountry(country));
  std::string& phone = boxes[ContactBox::kPhone];
  phone = NormalizePhone(phone);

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
                    SlotTables& slots, ResultTables& results, int slot) {
  CheckedSlot(slot);
  words = StatusWords{};
  words.mstrGeocodeVerdict = "NO_GEOCODE_REQUESTED";
  words.mstrGeocodeCode = "G#";

  const AddressRoad road = CleanContactBoxes(boxes);
  results.mstrNameStatusCode[slot].clear();
  if (boxes[ContactBox::kName].empty()) {
    SetStatusWord(words, VerifyKind::kName, VerifyOutcome::kNotRequested);
    results.mstrNameStatusCode[slot] = "#";
  }

  const std::string& phone = boxes[ContactBox::kPhone];
  slots.contact[ContactBox::kPhone][slot] = phone;
  if (checks.chkPhoneVerify && phone.empty()) {
    SetStatusWord(words, VerifyKind::kPhone, VerifyOutcome::kNotRequested);
    results.shown_phone.mstrPhoneStatusCode[slot] = "#";
  }
  results.mblnPhoneHasAreaCode[slot] = HasAreaCode(phone);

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
    if (row.request.table) (results.*row.request.table)[slot] = boxes[row.box];
  }
  for (TextSlots ResultTables::*table :
       {&ResultTables::mstrUrbanization, &ResultTables::mstrAddress2, &ResultTables::mstrSuite,
        &ResultTables::mstrPlus4, &ResultTables::mstrFirstName, &ResultTables::mstrMiddleName,
        &ResultTables::mstrLastName}) {
    (results.*table)[slot] = kBlank;
  }
}

}  // namespace pellumar
