#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and the demo: a fixed set of threads serves
// connections at once, one request each, asks a handler for each answer and writes it as
// scripted, pausing where the answer says. Clients are held to the limits below: a request that
// does not arrive whole in time is answered 408, one too large 413 (body) or 431 (head), a
// malformed one 400. Every wait is bounded and ends at once when the server stops.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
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
  // Connections served at once; further ones wait to be accepted.
  std::size_t connections = 64;
  // The time a client has to send its whole request, from its connecting (idle and slow clients
  // alike).
  std::chrono::milliseconds request_time{10'000};
  // The longest a client may leave the answer untaken before the server gives it up.
  std::chrono::milliseconds answer_stall{10'000};
  // The largest request line with its headers, and the largest body, in bytes.
  std::size_t head_bytes = 64 * 1024;
  std::size_t body_bytes = 1024 * 1024;
};

// What the server keeps of the exchanges: the most recent ones, each request body cut to its
// first bytes.
inline constexpr std::size_t kKeptExchanges = 64;
inline constexpr std::size_t kKeptBodyBytes = 64 * 1024;

class HttpServer {
 public:
  // Called on the server's threads, at once for requests on different connections, for every
  // well-formed request.
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  // `pause_limit` bounds every pause of an answer.
  HttpServer(Handler handler, std::chrono::milliseconds pause_limit, HttpLimits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free port the system chooses) and starts serving.
  // Throws std::system_error when the port cannot be had.
  void Start(std::uint16_t port = 0);

  // The port listened on; 0 before Start.
  std::uint16_t port() const { return port_; }

  // Closes the port, ends the pauses in progress and waits for the serving threads to end.
  void Stop();

  // Lets the answers paused now go on; does nothing when none is paused, so callers that wait
  // for a pause first call WaitUntilPaused. Once it returns, WaitUntilPaused waits for the next
  // pause.
  void EndPause();

  // Waits up to `at_most` until an answer is paused; true when one is.
  bool WaitUntilPaused(std::chrono::milliseconds at_most);

  // Waits up to `at_most` until `count` exchanges have ended; true when they have.
  bool WaitForExchanges(std::size_t count, std::chrono::milliseconds at_most);

  // The number of exchanges ended so far.
  std::size_t ExchangeCount() const;

  // The last kKeptExchanges exchanges ended, in the order they ended, each request body cut to
  // its first kKeptBodyBytes bytes.
  std::vector<Exchange> Exchanges() const;

 private:
  class Connection;

  // One serving thread: accepts connections and serves them until the server stops.
  void Serve();
  void ServeConnection(int fd);
  // Pauses up to the limit; false when the server is stopping.
  bool Pause();
  void Record(Exchange exchange);

  Handler handler_;
  std::chrono::milliseconds pause_limit_;
  HttpLimits limits_;
  int listen_fd_ = -1;
  // Readable once the server stops (never drained), which wakes every serving thread.
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  std::uint16_t port_ = 0;
  std::vector<std::thread> threads_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::size_t paused_ = 0;           // answers paused now
  std::uint64_t pause_release_ = 0;  // counts EndPause calls that let paused answers go on
  std::deque<Exchange> kept_;
  std::size_t ended_ = 0;
};

}  // namespace verification_server
