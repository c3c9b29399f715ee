// The classification of a parsed answer into status words, codes and messages.

#include "view/service/classification.h"

#include "platform/text/strings.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

using platform::text::IsBlank;
using Outcome = VerifyOutcome;

}  // namespace

// Not requested when the check box is off or all four address boxes are empty; otherwise the
// status code picks the outcome, with "X" correct only beside error code "C". A code no branch
// names, "" included, leaves the word as it was and the message empty.
void ClassifyAddress(const VerifyPanel& panel, int slot, ResultTables& results,
                     StatusWords& words) {
  std::string& message = results.mstrAddressStatusString[slot];
  // Tests emptiness, not blankness: a box holding a single space makes the address requested.
  const auto empty = [&](ContactBox box) { return panel.boxes[box].empty(); };
  if (!panel.checks.chkAddressVerify || (empty(ContactBox::kAddress1) && empty(ContactBox::kCity) &&
                                         empty(ContactBox::kState) && empty(ContactBox::kZip))) {
    SetStatusWord(words, VerifyKind::kAddress, Outcome::kNotRequested);
    message = "Address verify not requested.";
    return;
  }
  // Cleared first so that an unnamed code, or "5" and "7", leave an empty message instead of the
  // previous one.
  message.clear();
  const std::string& status = results.mstrAddressStatusCode[slot];
  auto set = [&](Outcome outcome, std::string_view text) {
    SetStatusWord(words, VerifyKind::kAddress, outcome);
    message = text;
  };
  if (status == "E") {
    set(Outcome::kError, "Expired database.");
  } else if (status == "X") {
    if (results.mstrAddressErrorCode[slot] == "C") {
      set(Outcome::kCorrect, "");
    } else {
      set(Outcome::kError, "Address was not coded.");
    }
  } else if (status == "S") {
    set(Outcome::kError, "The address was standardized but not coded.");
  } else if (status == "5" || status == "7") {
    set(Outcome::kError, "");
  } else if (status == "6") {
    set(Outcome::kCorrect, "Canadian Address.");
  } else if (status == "9") {
    set(Outcome::kCorrect, "The address was fully coded.");
  }
}

void ClassifyGeocode(const VerifyPanel& panel, int slot, ResultTables& results,
                     StatusWords& words) {
  std::string& message = results.mstrGeocodeErrorString[slot];
  // Reads the address word just set by ClassifyAddress, so calling this first would see a stale
  // word; the check box is tested too.
  if (IsNotRequested(words, VerifyKind::kAddress) || !panel.checks.chkAddressVerify) {
    SetStatusWord(words, VerifyKind::kGeocode, Outcome::kNotRequested);
    message = "GeoCode verify not requested.";
    return;
  }
  // Starts correct; the steps below may lower it, and a status code other than "#", "X" or "D"
  // keeps it correct.
  SetStatusWord(words, VerifyKind::kGeocode, Outcome::kCorrect);
  std::string& status = results.mstrGeocodeStatusCode[slot];
  std::string& error = results.mstrGeocodeErrorCode[slot];
  // A Canadian address (address status "6", or address error "C") returns before the empty-code
  // rewrite, writing "_" and "!" into the slot's geocode codes.
  if (results.mstrAddressStatusCode[slot] == "6" || results.mstrAddressErrorCode[slot] == "C") {
    SetStatusWord(words, VerifyKind::kGeocode, Outcome::kNotRequested);
    error = "_";
    status = "!";
    message = "Canadian ZIP code";
    return;
  }
  // The empty code is written back to the table as "#", so it reads as an error now and stays "#"
  // afterwards.
  if (status.empty()) status = "#";
  message.clear();
  if (status == "#" || status == "X") {
    SetStatusWord(words, VerifyKind::kGeocode, Outcome::kError);
  } else if (status == "D") {
    SetStatusWord(words, VerifyKind::kGeocode, Outcome::kWarning);
  }
  // Checked after the status so it overrides: status "D" (warning) with error "Z" ends as an error
  // with the bad-ZIP message.
  if (error == "N") {
    SetStatusWord(words, VerifyKind::kGeocode, Outcome::kError);
    message = "Record Not Found - Unable to locate the Plus4 without the ZIP Code.";
  } else if (error == "Z") {
    SetStatusWord(words, VerifyKind::kGeocode, Outcome::kError);
    message = "Bad ZIP Code - Invalid ZIP Code submitted.";
  }
}

void ClassifyPhone(const VerifyPanel& panel, int slot, ResultTables& results, StatusWords& words) {
  std::string& message = results.mstrPhoneErrorString[slot];
  // Requested only when the sent phone is not blank and the box is ticked; the codes then come
  // from the shown phone result.
  if (IsBlank(results.mstrPhone[slot]) || !panel.checks.chkPhoneVerify) {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kNotRequested);
    message = "Phone verify not requested.";
    return;
  }
  SetStatusWord(words, VerifyKind::kPhone, Outcome::kCorrect);
  const std::string& status = results.shown_phone.mstrPhoneStatusCode[slot];
  const std::string& error = results.shown_phone.mstrPhoneErrorCode[slot];
  // Status "#" empties the message; otherwise any error code writes the parsed message, and an
  // empty one keeps whatever text the slot held.
  if (status == "#") {
    message.clear();
  } else if (!error.empty()) {
    message = "Phone successfully parsed.";
  }
  // The error code sets the first outcome; the status code below may replace it, e.g. status "C"
  // with error "B" ends correct.
  if (error == "A" || error == "M") {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kWarning);
  } else if (error == "B" || error == "E" || error == "P" || error == "Z") {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kError);
  }
  std::string& status_message = results.mstrPhoneStatusCodeString[slot];
  status_message.clear();
  if (status == "#") {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kError);
    status_message = "Empty phone number.";
  } else if (status == "C") {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kCorrect);
    status_message =
        "Corrected the area code by changing it according to the ZIP Code in the <Zip> tag of "
        "the submitted  record.";
  } else if (status == "U") {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kCorrect);
    status_message =
        "Updated area code. The new area code is located in <NewAreaCode>. This change was "
        "identified using area code/prefix data.";
  } else if (status == "X") {
    SetStatusWord(words, VerifyKind::kPhone, Outcome::kError);
    // A bad number drops the parsed message the error code may have written.
    message.clear();
    status_message = "Bad phone number.";
  }
}

NameBoxMark ClassifyName(const VerifyPanel& panel, int slot, ResultTables& results,
                         StatusWords& words) {
  std::string& message = results.mstrNameErrorString[slot];
  // IsBlank, unlike the address's emptiness test, also treats a name of spaces as not given; the
  // empty mark leaves the box's look alone.
  if (!panel.checks.chkNameVerify || IsBlank(panel.boxes[ContactBox::kName])) {
    SetStatusWord(words, VerifyKind::kName, Outcome::kNotRequested);
    message = "Name verify not requested.";
    return {};
  }
  SetStatusWord(words, VerifyKind::kName, Outcome::kCorrect);
  message = "Name successfully parsed.";
  // Normal look: not bold, normal fore colour, back colour kept; an unnamed status code keeps this
  // look and the correct word.
  NameBoxMark mark{.bold = false, .fore_color = kNameNormalForeColor, .back_color = {}};
  const std::string& status = results.mstrNameStatusCode[slot];
  if (status == "#") {
    SetStatusWord(words, VerifyKind::kName, Outcome::kError);
    message = "Empty name.";
    mark.back_color = kNameErrorColor;
  } else if (status == "V") {
    SetStatusWord(words, VerifyKind::kName, Outcome::kWarning);
    message = "Vulgar word found.";
    mark.bold = true;
    mark.fore_color = kNameWarningForeColor;
  } else if (status == "X") {
    SetStatusWord(words, VerifyKind::kName, Outcome::kError);
    message = "Unable to parse name.";
    mark.bold = true;
    mark.fore_color = kNameErrorColor;
  }
  return mark;
}

NameBoxMark ClassifyResults(const VerifyPanel& panel, int slot, ResultTables& results,
                            StatusWords& words) {
  // Order matters: ClassifyGeocode reads the address word written by ClassifyAddress. Only the
  // name's mark is returned.
  ClassifyAddress(panel, slot, results, words);
  ClassifyGeocode(panel, slot, results, words);
  ClassifyPhone(panel, slot, results, words);
  return ClassifyName(panel, slot, results, words);
}

}  // namespace pellumar
