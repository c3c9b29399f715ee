#pragma once
// The request document sent to the verification service and the placeholder that stands in the
// response file while an answer is awaited. Texts are ANSI byte strings.

#include <string>
#include <string_view>

#include "view/state/control_texts.h"
#include "view/state/result_tables.h"
#include "view/state/server_state.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// The file in the personal folder that holds the answer, or the placeholder while it is awaited.
inline constexpr char kResponseFileName[] = "PellumarResponse.xml";

// The request for slot `slot`: the prolog, `RecordSet` with the customer identifier and one
// `Record` with the address elements (while chkAddressVerify is ticked), the empty `CustRecNo`,
// the phone elements (while chkPhoneVerify is ticked and the phone is not blank) and the name
// elements (while chkNameVerify is ticked and the full name is not blank), then, under the phone
// condition, a second `Record` asking for the phone without the address. One line, no
// indentation; every element has an opening and a closing tag. Contents are the request tables'
// texts, escaped as XML needs; control characters XML cannot carry go out as blanks. Raises
// run-time error 9 for a slot outside 0-3.
std::string BuildRequestXml(const VerifyChecks& checks, const ResultTables& results,
                            const ControlTexts& texts, int slot);

// The placeholder response: `CustomerID` "00000000" and a `Record` naming the server the pending
// request went to ("Server1ResponseRequested", "Server2ResponseRequested", or empty).
std::string BuildPendingResponseXml(const ServerState& servers);

// The copy of a request or an answer that the control keeps (and saves): `document` with the
// customer identifier masked wherever its text holds it or an XML reader decodes it from the
// text (platform::xml::MaskSecret), and otherwise as it stands.
std::string MaskedCopy(std::string_view document, std::string_view customer_id);

}  // namespace pellumar
