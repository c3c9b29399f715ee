#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and the demo: one event loop on a thread of its
// own serves every connection, asks a handler for each answer and writes it as scripted, pausing
// where the answer says. Clients are held to the limits below: a request that does not arrive
// whole in time is answered 408, one too large 413 (body) or 431 (head), a malformed one 400. An
// idle or slow client holds nothing but its own connection, so it never delays another's answer.
// Every wait is bounded and ends at once when the server stops.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "verification-server/http_message.h"

namespace verification_server {

// How the exchange of one request ended.
enum class Outcome {
  kAnswered,             // the whole answer was written
  kClosedWithoutAnswer,  // closed on purpose, as the answer asked
  kClientGone,           // the client closed the connection before the answer was written
  kStopped,              // the server stopped during the exchange
};

struct Exchange {
  HttpRequest request;
  int status = 0;  // of the answer written or begun; 0 when none
  Outcome outcome = Outcome::kAnswered;
};

// What the server allows its clients.
struct HttpLimits {
  // Connections open at once. At the cap, or when the process is out of descriptors, a new
  // connection takes the place of the one that has waited longest for (the rest of) its request,
  // which is closed without an answer; while every open connection is being answered, new ones
  // wait to be accepted. A connection holds at most head_bytes and body_bytes of its request.
  std::size_t connections = 1024;
  // The time a client has to send its whole request, from its connecting or from the end of the
  // answer before (idle and slow clients alike).
  std::chrono::milliseconds request_time{10'000};
  // The longest a client may leave the answer untaken before the server gives it up.
  std::chrono::milliseconds answer_stall{10'000};
  // The largest request line with its headers, and the largest body, in bytes.
  std::size_t head_bytes = 64 * 1024;
  std::size_t body_bytes = 1024 * 1024;
  // How long an answered connection stays open for the client's next request; zero closes it
  // after one answer, as the answer then says. A connection stays open only for an HTTP/1.1
  // client that did not ask to close it, and never after a refusal. An HTTP client sends a
  // request once more, on a new connection, when a kept connection closes without an answer to
  // it, so a scripted close without an answer on a kept connection fails the client's exchange only
  // when the request sent again is closed too.
  std::chrono::milliseconds keep_alive{0};
};

// What the server keeps of the exchanges: the most recent ones, each request body cut to its
// first bytes.
inline constexpr std::size_t kKeptExchanges = 64;
inline constexpr std::size_t kKeptBodyBytes = 64 * 1024;

class HttpServer {
 public:
  // Called on the server's thread, one request at a time, for every well-formed request.
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  // `pause_limit` bounds every pause of an answer.
  HttpServer(Handler handler, std::chrono::milliseconds pause_limit, HttpLimits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free port the system chooses) and starts serving.
  // Throws std::system_error when the port cannot be had. Start, Stop and EndPause are called
  // from one thread.
  void Start(std::uint16_t port = 0);

  // The port listened on; 0 before Start.
  std::uint16_t port() const { return port_; }

  // Closes the port and every connection, ends the pauses in progress and waits for the
  // server's thread to end.
  void Stop();

  // Lets the answers paused now go on; does nothing when none is paused, so callers that wait
  // for a pause first call WaitUntilPaused. Once it returns, WaitUntilPaused waits for the next
  // pause.
  void EndPause();

  // Waits up to `at_most` until `count` answers are paused; true when they are.
  bool WaitUntilPaused(std::chrono::milliseconds at_most, std::size_t count = 1);

  // Waits up to `at_most` until `count` exchanges have ended; true when they have.
  bool WaitForExchanges(std::size_t count, std::chrono::milliseconds at_most);

  // The number of exchanges ended so far.
  std::size_t ExchangeCount() const;

  // Waits up to `at_most` until `count` connections are open; true when they are.
  bool WaitForOpenConnections(std::size_t count, std::chrono::milliseconds at_most);

  // The last kKeptExchanges exchanges ended, in the order they ended, each request body cut to
  // its first kKeptBodyBytes bytes.
  std::vector<Exchange> Exchanges() const;

 private:
  class Loop;
  class Connection;

  // Bookkeeping of the pauses, kept by the connections on the server's thread. PauseBegun answers
  // the count of EndPause calls at the pause's start; PauseEnded takes back a pause that ended by
  // its limit or by the stop (EndPause has taken back the ones it let go on).
  std::uint64_t PauseBegun();
  void PauseEnded(std::uint64_t release);
  void Record(Exchange exchange);
  // Kept by the loop as connections are accepted and closed.
  void SetOpenConnections(std::size_t open);

  Handler handler_;
  std::chrono::milliseconds pause_limit_;
  HttpLimits limits_;
  std::uint16_t port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t paused_ = 0;           // answers paused now
  std::uint64_t pause_release_ = 0;  // counts EndPause calls that let paused answers go on
  std::deque<Exchange> kept_;
  std::size_t ended_ = 0;
  std::size_t open_ = 0;  // connections

  std::unique_ptr<Loop> loop_;  // from Start on; last: its thread ends before the members it uses
};

}  // namespace verification_server
