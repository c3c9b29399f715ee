#pragma once
// The classification of a parsed answer: for address, geocode, phone and name a status word and
// code (StatusWords), a message in the kind's message table, and the look of the name box.

#include <optional>

#include "platform/ui/draw/color.h"
#include "view/state/contact_boxes.h"
#include "view/state/result_tables.h"
#include "view/state/status_words.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// What the classification reads of the panel: the verify check boxes and the texts of the
// contact boxes (element `mintPanel`), as they are after the answer arrived.
struct VerifyPanel {
  const VerifyChecks& checks;
  const ContactBoxes& boxes;
};

// The look the classification gives the name box `txtCF_Name`; a property left empty keeps the
// box's own. The control sets the font's boldness, then the fore and back colours.
struct NameBoxMark {
  std::optional<bool> bold;
  std::optional<platform::ui::draw::Color> fore_color;
  std::optional<platform::ui::draw::Color> back_color;
};

// Colours of the name box (&HBBGGRR).
inline constexpr platform::ui::draw::Color kNameNormalForeColor = 0x000000;
inline constexpr platform::ui::draw::Color kNameErrorColor = 0x4250FD;      // red
inline constexpr platform::ui::draw::Color kNameWarningForeColor = 0x40C0;  // dark orange

// Each kind reads and writes the tables at element `slot` only (run-time error 9 outside 0-3).

// The address word from `mstrAddressStatusCode` and `mstrAddressErrorCode`; sets
// `mstrAddressStatusString`. A status code no rule names leaves the word as it was.
void ClassifyAddress(const VerifyPanel& panel, int slot, ResultTables& results, StatusWords& words);

// The geocode word; reads the address word, so it runs after ClassifyAddress. Sets
// `mstrGeocodeErrorString`, may rewrite `mstrGeocodeStatusCode` ("#" for an empty code, "!" for
// a Canadian address) and, for a Canadian address, `mstrGeocodeErrorCode` ("_").
void ClassifyGeocode(const VerifyPanel& panel, int slot, ResultTables& results, StatusWords& words);

// The phone word from the shown phone result's codes; sets `mstrPhoneStatusCodeString` and, by
// its rules, `mstrPhoneErrorString`, which otherwise keeps the text it held.
void ClassifyPhone(const VerifyPanel& panel, int slot, ResultTables& results, StatusWords& words);

// The name word from `mstrNameStatusCode`; sets `mstrNameErrorString`. Answers the name box's
// look, all empty when the name was not requested.
NameBoxMark ClassifyName(const VerifyPanel& panel, int slot, ResultTables& results,
                         StatusWords& words);

// The four kinds in their order: address, geocode, phone, name.
NameBoxMark ClassifyResults(const VerifyPanel& panel, int slot, ResultTables& results,
                            StatusWords& words);

}  // namespace pellumar
