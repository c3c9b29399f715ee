#pragma once
// Readying the shown contact of an address slot for one verification: the contact boxes are
// cleaned and normalised in place, the kinds of verification that cannot go out are marked not
// requested, and the slot's request tables are filled from the boxes.
//
// The control's preparation runs, in this order: nothing at all unless AnyVerificationTicked;
// the result reset of the slot (status, results, result boxes "_", the phone box white and not
// bold); PrepareContact; the address font not bold, the slot's status-record box emptied, and,
// when ClearsStatusPanes, the status panes cleared on their plain back colour; then the boxes
// and chkAddressVerify are shown as PrepareContact left them.

#include "view/state/contact_boxes.h"
#include "view/state/result_tables.h"
#include "view/state/run_state.h"
#include "view/state/server_state.h"
#include "view/state/slot_tables.h"
#include "view/state/status_words.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// Whether any of the three check boxes is ticked; when none is, nothing is prepared or reset.
bool AnyVerificationTicked(const VerifyChecks& checks);

// Whether the status panes are cleared for this preparation: not in a batch and not on a retry.
bool ClearsStatusPanes(const RunState& run, const ServerState& servers);

// Where the request cleaning takes a contact's address.
enum class AddressRoad {
  kForeign,     // a country other than US, CA or none: the address is not verified
  kIncomplete,  // too incomplete to verify
  kVerifiable,
};

// Cleans the contact boxes as the preparation shows them after readying a request: in the name
// every "-" becomes a blank and its punctuation is cleaned; the country is normalised ("US",
// "CA"); the phone takes its standard form; a verifiable address is cleaned (a US ZIP without
// "-" gets one appended, points in the city become blanks, the street's punctuation is cleaned,
// a ZIP typed into the city box moves into the ZIP box); every box but the name is trimmed.
// Answers the address's road.
AddressRoad CleanContactBoxes(ContactBoxes& boxes);

// Cleans the boxes of slot `slot` for a request (CleanContactBoxes) and decides what goes out:
// - the address, name and phone verdicts and codes are emptied, the geocode is
//   "NO_GEOCODE_REQUESTED" / "G#";
// - an empty name is "NO_NAME_REQUESTED" / "N#" with name status code "#"; a ticked phone box
//   with an empty phone is "NO_PHONE_REQUESTED" / "P#" with phone status code "#";
// - `mblnPhoneHasAreaCode` tells whether the phone carries its area code;
// - chkAddressVerify is ticked for a US, Canadian or empty country; any other country unticks
//   it, is "NO_ADDRESS_REQUESTED" / "A#" and leaves the request tables alone (the sending fills
//   them); otherwise an address too incomplete to verify is "NO_ADDRESS_REQUESTED" / "A#" and
//   the request tables of the slot are filled by FillRequestTables.
// Raises run-time error 9 for a slot outside 0-3; nothing else fails.
void PrepareContact(ContactBoxes& boxes, VerifyChecks& checks, StatusWords& words,
                    SlotTables& slots, ResultTables& results, int slot);

// Trims the company, street address, city, state, country, ZIP and phone boxes (a phone of
// exactly "--" becomes empty) and copies them into the request tables of `slot`; Urbanization,
// Address2, Suite, Plus4 and the first, middle and last names go out as one blank each.
void FillRequestTables(ContactBoxes& boxes, ResultTables& results, int slot);

}  // namespace pellumar
