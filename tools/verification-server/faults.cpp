/*
 * Turns a fault's option name into a Fault, then rewrites a normal HttpAnswer to show it.
 * ParseFault looks the name up in a fixed table. ApplyFault changes only the parts of the answer
 * that the fault concerns. Timing and connection effects are left for the connection to act on,
 * through the answer's pauses and close_after fields.
 */
#include "verification-server/faults.h"

#include <array>
#include <utility>

namespace verification_server {
namespace {

// Option names and the kinds they select. ParseFault scans the table in order and returns on the
// first equal name.
constexpr std::array<std::pair<std::string_view, FaultKind>, 11> kNames = {{
    {"reason-phrase", FaultKind::kReasonPhrase},
    {"status-500", FaultKind::kStatus500},
    {"server-error-page", FaultKind::kServerErrorPage},
    {"error-string", FaultKind::kErrorString},
    {"empty-body", FaultKind::kEmptyBody},
    {"malformed-xml", FaultKind::kMalformedXml},
    {"pause-before-status-line", FaultKind::kPauseBeforeStatusLine},
    {"pause-after-headers", FaultKind::kPauseAfterHeaders},
    {"pause-in-body", FaultKind::kPauseInBody},
    {"closed-connection", FaultKind::kClosedConnection},
    {"large-body", FaultKind::kLargeBody},
}};

constexpr std::string_view kErrorPage =
    "<html><head><title>Server Error</title></head><body><h1>Server Error in '/' Application."
    "</h1><p>Runtime Error</p></body></html>";

constexpr std::string_view kRefusal =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<RecordSet><ErrorString>Service temporarily unavailable.</ErrorString></RecordSet>\n";

}  // namespace

std::optional<Fault> ParseFault(std::string_view name) {
  std::optional<std::string_view> reason;
  // Only the first colon splits, so "reason-phrase:Not Found:x" gives the reason "Not Found:x" and
  // "reason-phrase:" gives an empty one.
  if (const auto colon = name.find(':'); colon != std::string_view::npos) {
    reason = name.substr(colon + 1);
    name = name.substr(0, colon);
  }
  for (const auto& [known, kind] : kNames) {
    if (known != name) continue;
    // Only reason-phrase takes text, so "status-500:x" is refused. Without a colon the reason
    // stays the Fault's default.
    if (reason && kind != FaultKind::kReasonPhrase) return std::nullopt;
    Fault fault{kind};
    if (reason) fault.reason = *reason;
    return fault;
  }
  return std::nullopt;
}

HttpAnswer ApplyFault(const Fault& fault, HttpAnswer normal) {
  switch (fault.kind) {
    case FaultKind::kReasonPhrase: normal.reason = fault.reason; break;
    case FaultKind::kStatus500:
      // Both error-page faults replace the whole answer with a new one; members not listed take
      // HttpAnswer's defaults.
      normal = {500, "Internal Server Error", "text/html; charset=utf-8", std::string(kErrorPage)};
      break;
    case FaultKind::kServerErrorPage:
      normal = {200, "OK", "text/html; charset=utf-8", std::string(kErrorPage)};
      break;
    case FaultKind::kErrorString: normal.body = kRefusal; break;
    case FaultKind::kEmptyBody: normal.body.clear(); break;
    case FaultKind::kMalformedXml: normal.body = "<RecordSet>"; break;
    case FaultKind::kPauseBeforeStatusLine: normal.pauses = {PausePoint::kBeforeStatusLine}; break;
    case FaultKind::kPauseAfterHeaders: normal.pauses = {PausePoint::kAfterHeaders}; break;
    case FaultKind::kPauseInBody: normal.pauses = {PausePoint::kInBody}; break;
    // A count of zero means the connection writes nothing of the answer and then closes.
    case FaultKind::kClosedConnection: normal.close_after = 0; break;
    case FaultKind::kLargeBody: {
      // After the XML declaration line, so the document stays well-formed.
      const auto line_end = normal.body.find('\n');
      // With no newline the padding goes first. For "<?xml ...?>\n<RecordSet>" it goes just before
      // "<RecordSet>".
      const std::size_t at = line_end == std::string::npos ? 0 : line_end + 1;
      normal.body.insert(at, "<!--" + std::string(kLargeBodyPadding, '.') + "-->\n");
      break;
    }
  }
  return normal;
}

}  // namespace verification_server
