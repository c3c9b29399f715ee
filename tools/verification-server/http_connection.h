#pragma once
// One connection of the HTTP server, private to the server: reads requests within the limits,
// asks the handler and writes each answer as scripted, on the loop's thread. Every wait has a
// deadline, kept by a watchdog that cancels the wait in progress once it has passed.

#include <asio/awaitable.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "verification-server/http_loop.h"
#include "verification-server/http_server.h"

namespace verification_server {

class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
 public:
  // The server's `number`th connection, from 1.
  Connection(HttpServer& server, Loop& loop, asio::ip::tcp::socket socket, std::size_t number);

  // Serves requests until the connection is to close; the loop then closes and forgets it.
  asio::awaitable<void> Serve();
  // Closes the connection at once; what it was waiting for ends.
  void Abort();
  // Lets a pause that began before the `release`th EndPause go on.
  void ReleasePause(std::uint64_t release);

  // Its place in the loop's lists, kept by the loop.
  std::list<Connection*>* list = nullptr;
  std::list<Connection*>::iterator place{};

 private:
  using Clock = std::chrono::steady_clock;
  enum class Io { kDone, kPeerGone, kStopped, kTimedOut };

  // Reads one request into `head` by `deadline`; on kDone `head.refusal` says whether it is
  // refused. What the client sent after the request stays for the next one.
  asio::awaitable<Io> ReadRequest(Clock::time_point deadline, RequestHead& head);
  // Answers the request read; true when the connection is to close.
  asio::awaitable<bool> Answer(RequestHead head);
  // Writes `answer`, pausing where it says, and sets `status` once it has begun; answers the
  // exchange's outcome.
  asio::awaitable<Outcome> WriteAnswer(const HttpAnswer& answer, bool close, int& status);
  // Pauses up to the limit; false when the server is stopping.
  asio::awaitable<bool> Pause();
  // Appends what the client sends next, waiting for it until `deadline`.
  asio::awaitable<Io> ReadMore(Clock::time_point deadline);
  // Writes all of `data`; the client must take some of it in every answer_stall.
  asio::awaitable<Io> Write(std::string_view data);
  // After a refusal: takes and drops what the client still sends, for a short grace, so that
  // closing does not reset the connection before the client has read the refusal.
  asio::awaitable<void> DrainInput();
  // True when the client has closed its side or the connection has failed.
  bool PeerClosed();

  // Why the operation in progress failed.
  Io Failure() const;
  void SetDeadline(Clock::time_point deadline);
  // The watchdog: cancels the socket's operations once the deadline has passed.
  void Watch();

  HttpServer& server_;
  Loop& loop_;
  asio::ip::tcp::socket socket_;
  const std::size_t number_;
  asio::steady_timer watchdog_;
  asio::steady_timer pause_timer_;
  Clock::time_point deadline_ = Clock::time_point::max();
  std::uint64_t pause_release_ = 0;  // of the pause in progress
  bool paused_ = false;
  std::string buffer_;  // received, not yet read as a request
};

}  // namespace verification_server
