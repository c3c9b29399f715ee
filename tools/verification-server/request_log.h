#pragma once
// The entries of the stand-in's request log, which hold no customer identifier in any form a
// person or an XML reader reads.

#include <string>
#include <string_view>

#include "verification-server/http_message.h"

namespace verification_server {

// What stands for a customer identifier in the log.
inline constexpr std::string_view kMaskedIdentifier = "000000000";

// The log entry of `request`: its method and target on one line, then its body (a body in UTF-16,
// by its byte-order mark or its first character "<", written in UTF-8). The entry holds
// `customer_id` nowhere, as written or as an XML reader decodes it (platform::xml::MaskSecret),
// and no identifier of any other customer where the service would look for one: every value of
// the target's query and the text of every element named CustomerID (whatever its prefix and the
// case of its letters) are written as kMaskedIdentifier.
std::string RequestLogEntry(const HttpRequest& request, std::string_view customer_id);

}  // namespace verification_server
