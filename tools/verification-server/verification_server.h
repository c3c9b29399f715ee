#pragma once
// The verification service stand-in: answers "POST /xml.asp" on 127.0.0.1 from fixture data,
// with faults scripted per request. Usable in-process (tests) and by the program of this folder.

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "verification-server/faults.h"
#include "verification-server/fixtures.h"
#include "verification-server/http_server.h"

namespace verification_server {

// What the stand-in allows its clients: the HTTP server's limits, with an answered connection
// kept open for the client's next request, as HTTP/1.1 servers keep them.
inline constexpr HttpLimits kStandInLimits{.keep_alive = std::chrono::seconds(5)};

class VerificationServer {
 public:
  // Accepts requests that carry `customer_id` (not empty, else std::invalid_argument). Every
  // scripted pause lasts at most `pause_limit`.
  VerificationServer(std::string customer_id, FixtureTable fixtures,
                     std::chrono::milliseconds pause_limit, HttpLimits limits = kStandInLimits);

  // Listens on 127.0.0.1 at `port` (0: a free one). Throws std::system_error when it cannot.
  void Start(std::uint16_t port = 0) { http_.Start(port); }
  void Stop() { http_.Stop(); }
  std::uint16_t port() const { return http_.port(); }
  // "http://127.0.0.1:<port>/xml.asp".
  std::string Url() const;

  // Queues a fault: each service request takes the oldest queued fault, if any. A closed
  // connection taken on a kept connection stays queued for the next request: the client sends the
  // request once more, on a new connection, which is closed too, so that the fault fails the
  // client's exchange whichever connection it came on.
  void Script(Fault fault);

  // Appends every request from now on to the file at `path` (created when missing): its entry
  // (RequestLogEntry: method and target on one line, then the body, customer identifiers
  // masked), then an empty line. Throws std::runtime_error when the file cannot be written; a
  // later failure to append loses that entry only.
  void KeepRequestLog(std::string path);

  // The HTTP side: the request log and the control of paused answers.
  HttpServer& Http() { return http_; }

 private:
  HttpAnswer Answer(const HttpRequest& request);

  const std::string customer_id_;
  const FixtureTable fixtures_;
  std::mutex mutex_;
  std::deque<Fault> script_;
  std::string request_log_;  // the request log's path, or empty
  HttpServer http_;          // last: its thread stops before the members it uses go
};

}  // namespace verification_server
