#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and the demo: one thread serves one connection
// at a time with poll(), asks a handler for each answer and writes it as scripted, pausing where
// the answer says. Every pause is bounded and ends at once when the server stops.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace verification_server {

struct HttpRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::string body{};

  // The value of the first header of that name (compared without regard to case), or nullptr.
  const std::string* Header(std::string_view name) const;
};

// Where an answer stops until EndPause(), the pause limit or Stop() lets it go on.
enum class PausePoint {
  kBeforeStatusLine,  // the request is read, nothing is written yet
  kAfterHeaders,      // the status line and headers are written, the body is not
  kInBody,            // the first half of the body is written
};

struct HttpAnswer {
  int status = 200;
  std::string reason = "OK";                             // written as it stands, blanks included
  std::string content_type = "text/xml; charset=utf-8";  // empty: no Content-Type header
  std::string body{};
  std::vector<PausePoint> pauses{};  // where the answer stops, each at most once
  bool close_without_answer = false;  // close the connection once the request is read
};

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

class HttpServer {
 public:
  // Called on the server's thread for every well-formed request.
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  // `pause_limit` bounds every pause of an answer.
  HttpServer(Handler handler, std::chrono::milliseconds pause_limit);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free port the system chooses) and starts serving.
  // Throws std::system_error when the port cannot be had.
  void Start(std::uint16_t port = 0);

  // The port listened on; 0 before Start.
  std::uint16_t port() const { return port_; }

  // Closes the port, ends a pause in progress and waits for the serving thread to end.
  void Stop();

  // Lets an answer paused now go on; does nothing when none is paused, so callers that wait for
  // a pause first call WaitUntilPaused. Once it returns, WaitUntilPaused waits for the next
  // pause.
  void EndPause();

  // Waits up to `at_most` until an answer is paused; true when one is.
  bool WaitUntilPaused(std::chrono::milliseconds at_most);

  // Waits up to `at_most` until `count` exchanges have ended; true when they have.
  bool WaitForExchanges(std::size_t count, std::chrono::milliseconds at_most);

  // The exchanges ended so far, oldest first.
  std::vector<Exchange> Exchanges() const;

 private:
  class Connection;

  void Serve();
  void ServeConnection(int fd);
  // Pauses up to the limit; false when the server is stopping.
  bool Pause();
  void Record(Exchange exchange);
  bool Stopping() const;

  Handler handler_;
  std::chrono::milliseconds pause_limit_;
  int listen_fd_ = -1;
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool paused_ = false;
  bool end_pause_ = false;
  std::vector<Exchange> exchanges_;
};

}  // namespace verification_server
