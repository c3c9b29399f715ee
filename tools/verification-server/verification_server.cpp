#include "verification-server/verification_server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/files/files.h"
#include "platform/text/strings.h"
#include "verification-server/service.h"

namespace verification_server {
namespace {

constexpr std::string_view kMask = "000000000";

// `entry` with `customer_id` masked wherever it stands, and the text of every CustomerID element
// masked whatever identifier it holds (to the end when the element is not closed).
std::string MaskCustomerIds(std::string_view entry, std::string_view customer_id) {
  std::string masked = platform::text::Replace(entry, customer_id, kMask);
  constexpr std::string_view kStart = "<CustomerID";
  constexpr std::string_view kEnd = "</CustomerID";
  for (std::size_t at = masked.find(kStart); at != std::string::npos;
       at = masked.find(kStart, at)) {
    at += kStart.size();
    // "<CustomerIDs>" is another element; "<CustomerID/>" holds nothing.
    if (at == masked.size() || (masked[at] != '>' && masked[at] != ' ' && masked[at] != '\t' &&
                                masked[at] != '\r' && masked[at] != '\n')) {
      continue;
    }
    const std::size_t tag_end = masked.find('>', at);
    if (tag_end == std::string::npos || masked[tag_end - 1] == '/') continue;
    const std::size_t text = tag_end + 1;
    const std::size_t end = std::min(masked.find(kEnd, text), masked.size());
    masked.replace(text, end - text, kMask);
    at = text + kMask.size();
  }
  return masked;
}

}  // namespace

VerificationServer::VerificationServer(std::string customer_id, FixtureTable fixtures,
                                       std::chrono::milliseconds pause_limit, HttpLimits limits)
    : customer_id_(std::move(customer_id)),
      fixtures_(std::move(fixtures)),
      http_([this](const HttpRequest& request) { return Answer(request); }, pause_limit, limits) {
  if (customer_id_.empty()) throw std::invalid_argument("The customer identifier is empty.");
}

std::string VerificationServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port()) + "/xml.asp";
}

void VerificationServer::Script(Fault fault) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(fault));
}

void VerificationServer::KeepRequestLog(std::string path) {
  if (!platform::files::AppendToFile(path, "")) {
    throw std::runtime_error("The request log " + path +
                             " cannot be written: " + std::strerror(errno) + ".");
  }
  std::lock_guard lock(mutex_);
  request_log_ = std::move(path);
}

HttpAnswer VerificationServer::Answer(const HttpRequest& request) {
  {
    std::lock_guard lock(mutex_);
    if (!request_log_.empty()) {
      const std::string entry = request.method + " " + request.target + "\n" + request.body;
      platform::files::AppendToFile(request_log_, MaskCustomerIds(entry, customer_id_) + "\n\n");
    }
  }

  const std::string_view path =
      std::string_view(request.target).substr(0, request.target.find('?'));
  if (path != "/xml.asp") return {404, "Not Found", "text/plain; charset=utf-8", "Not Found"};
  if (request.method != "POST") {
    return {405, "Method Not Allowed", "text/plain; charset=utf-8", "Method Not Allowed"};
  }
  std::optional<Fault> fault;
  {
    std::lock_guard lock(mutex_);
    if (!script_.empty()) {
      fault = script_.front();
      if (fault->kind != FaultKind::kClosedConnection || !request.on_kept_connection) {
        script_.pop_front();
      }
    }
  }
  HttpAnswer answer{.body = AnswerRequest(request.body, customer_id_, fixtures_)};
  return fault ? ApplyFault(*fault, std::move(answer)) : answer;
}

}  // namespace verification_server
