/*
 * Connects the HTTP server to the service. Each request is first appended to the request log when
 * one is kept, then routed by path and method. AnswerRequest then answers it, and the oldest
 * scripted fault, if any, is applied to that answer. mutex_ guards script_ and request_log_, which
 * Script and KeepRequestLog change from the caller's thread while Answer runs on the HTTP server's
 * threads.
 */
#include "verification-server/verification_server.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/files/files.h"
#include "verification-server/request_log.h"
#include "verification-server/service.h"

namespace verification_server {

VerificationServer::VerificationServer(std::string customer_id, FixtureTable fixtures,
                                       std::chrono::milliseconds pause_limit, HttpLimits limits)
    : customer_id_(std::move(customer_id)),
      fixtures_(std::move(fixtures)),
      http_([this](const HttpRequest& request) { return Answer(request); }, pause_limit, limits) {
  // The server is not started yet when this throws, so the members built so far are simply
  // destroyed.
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
  // Appending nothing creates a missing file and shows that it can be written. A bad path
  // therefore fails here, with errno's text, rather than losing every entry later.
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
    // The request is logged before routing, so other paths and methods are logged too. Holding the
    // lock keeps entries of concurrent requests from interleaving. The append's result is ignored,
    // so a failure loses only that one entry.
    if (!request_log_.empty()) {
      platform::files::AppendToFile(request_log_, RequestLogEntry(request, customer_id_) + "\n\n");
    }
  }

  // The query is cut off before routing. When there is no '?', find returns npos and substr keeps
  // the whole target.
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
      // A closed-connection fault taken on a kept connection stays queued, so the client's repeat
      // of the request on a new connection takes it too.
      if (fault->kind != FaultKind::kClosedConnection || !request.on_kept_connection) {
        script_.pop_front();
      }
    }
  }
  // The service answer is built even when a fault replaces it. It is built outside the lock, so it
  // does not hold up other requests.
  HttpAnswer answer{.body = AnswerRequest(request.body, customer_id_, fixtures_)};
  return fault ? ApplyFault(*fault, std::move(answer)) : answer;
}

}  // namespace verification_server
