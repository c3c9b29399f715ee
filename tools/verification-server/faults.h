#pragma once
// Faults the verification service stand-in can be scripted to show, one request at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "verification-server/http_server.h"

namespace verification_server {

enum class FaultKind {
  kReasonPhrase,           // status 200 with a reason phrase other than "OK"
  kStatus500,              // status 500 "Internal Server Error" with an error page
  kServerErrorPage,        // status 200 "OK" with a "Server Error" page in place of the document
  kErrorString,            // the service refuses the request in an ErrorString element
  kEmptyBody,              // status 200 "OK" and no body
  kMalformedXml,           // an unclosed document
  kPauseBeforeStatusLine,  // the answer waits before anything is written
  kPauseAfterHeaders,      // the answer waits between its headers and its body
  kPauseInBody,            // the answer waits in the middle of its body
  kClosedConnection,       // the connection is closed without an answer
  kLargeBody,              // the answer document grows by several megabytes of comment
};

struct Fault {
  FaultKind kind = FaultKind::kEmptyBody;
  std::string reason = "Ok";  // the reason phrase of kReasonPhrase
};

// Size of the comment kLargeBody adds to the answer.
inline constexpr std::size_t kLargeBodyPadding = 4 * 1024 * 1024;

// A fault as the program's option names it: "reason-phrase" (optionally "reason-phrase:TEXT"),
// "status-500", "server-error-page", "error-string", "empty-body", "malformed-xml",
// "pause-before-status-line", "pause-after-headers", "pause-in-body", "closed-connection",
// "large-body". nullopt for another name.
std::optional<Fault> ParseFault(std::string_view name);

// The service's answer `normal` as the fault changes it.
HttpAnswer ApplyFault(const Fault& fault, HttpAnswer normal);

}  // namespace verification_server
