#pragma once
// The parser of the verification service's answer: a `RecordSet` of one or two `Record`
// elements whose children carry one result each. It fills the current slot's result tables,
// picks the phone result to show, answers the texts of the result boxes it fills, and ends with
// the classification of address, geocode, phone and name.

#include <string>
#include <string_view>
#include <vector>

#include "view/service/classification.h"
#include "view/state/result_box_table.h"
#include "view/state/result_tables.h"
#include "view/state/status_words.h"

namespace pellumar {

// A text the parse puts into a result box: element `mintPanel` of the box array `box`.
struct ResultBoxText {
  ResultBox box;
  std::string text;
};

struct ParsedResponse {
  // "OK", or "XML_ERROR" when the answer is not well-formed XML (an empty text included).
  std::string status;
  // The boxes to set, in the order they are set; empty after "XML_ERROR".
  std::vector<ResultBoxText> boxes;
  // The name box's look from the classification; all empty after "XML_ERROR".
  NameBoxMark name_box;
};

// Reads `response` (ANSI, the customer identifier masked in its text) into element `slot` of the
// result tables, with `customer_id` masked again in every value as the XML decodes it (a
// character reference, an entity, a CDATA section or a comment may hide it from the text): the
// results of the first `Record`, and the phone result of the phone-only `Record` after it (whose
// echo of the rest, such as the ZIP as sent, is not taken). The request preparation has run for the
// slot, and the caller has run ClearSlotStatus("") for the slot before this call. `words` holds the
// verdicts as the preparation left them: a phone verdict of "NO_PHONE_REQUESTED" makes the parse
// skip every phone element and leave the shown phone result alone. After "XML_ERROR" no table and
// no word has changed. Raises run-time error 9 for a slot outside 0-3.
ParsedResponse ParseVerificationResponse(std::string_view response, std::string_view customer_id,
                                         int slot, const VerifyPanel& panel, ResultTables& results,
                                         StatusWords& words);

}  // namespace pellumar
