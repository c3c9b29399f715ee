#pragma once
// The HTTP server's event loop, private to the server: one thread runs the listener and every
// connection. It holds the open connections to the cap, in two lists: those waiting for (the
// rest of) a request, longest waiting first, and those being answered.

#include <array>
#include <asio/awaitable.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <thread>

#include "verification-server/http_server.h"

namespace verification_server {

class HttpServer::Loop {
 public:
  explicit Loop(HttpServer& server);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // Listens on 127.0.0.1 at `port` and starts the thread; answers the port listened on. Throws
  // std::system_error when the port cannot be had.
  std::uint16_t Start(std::uint16_t port);
  // Closes the port and every connection and waits for the thread to end.
  void Stop();
  bool Running() const { return thread_.joinable(); }
  // Lets the pauses that began before the `release`th EndPause go on.
  void ReleasePauses(std::uint64_t release);

  // For the connections, on the loop's thread.
  bool stopping() const { return stopping_; }
  // Scratch space for a read, used up before the next one.
  std::span<char> ReadBuffer() { return read_buffer_; }
  void Waiting(Connection& connection);
  void Answering(Connection& connection);
  void Forget(Connection& connection);

 private:
  using List = std::list<Connection*>;

  asio::awaitable<void> Accept();
  // Drops the connection that has waited longest for its request; when none waits, waits until a
  // connection closes, or until `until`.
  asio::awaitable<void> MakeRoom(std::chrono::steady_clock::time_point until);
  void MoveTo(Connection& connection, List& list);
  std::size_t Open() const { return waiting_.size() + answering_.size(); }

  HttpServer& server_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer room_;  // wakes MakeRoom when a connection closes
  List waiting_;
  List answering_;
  bool stopping_ = false;
  std::size_t accepted_ = 0;  // connections accepted so far
  std::array<char, 64 * 1024> read_buffer_;
  std::thread thread_;
};

}  // namespace verification_server
