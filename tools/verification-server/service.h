#pragma once
// What the verification service answers to a request document.

#include <string>
#include <string_view>

#include "verification-server/fixtures.h"

namespace verification_server {

// The answer document (UTF-8, with an XML declaration) to a request body (UTF-8). A well-formed
// `RecordSet` request that carries `customer_id` is answered with its `CustomerID` and one
// `Record` per request `Record`: the request's elements in their order, each with the value of the
// fixture entry (or rule) of its group, else of the defaults, else as sent, plus `Address2` after
// `Address` and `TimeToProcess` at the end. Any other request is answered with a `RecordSet`
// holding only an `ErrorString` that says what is wrong.
std::string AnswerRequest(std::string_view request_body, std::string_view customer_id,
                          const FixtureTable& fixtures);

}  // namespace verification_server
