#pragma once
// Test helper: a hostile HTTP server on 127.0.0.1. It reads each request (its head, then the
// body its Content-Length announces) and writes what the test scripted, byte for byte: a whole
// answer, or a head followed by a body that never ends, written until the client gives up.
// Connections are served one after the other; the server stops at destruction.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace testing_support {

// What the server writes for each request.
struct HostileAnswer {
  std::string bytes;     // written as they stand, then the connection is closed
  bool endless = false;  // `bytes` is a head (up to its blank line), followed by body bytes
                         // without end
};

class HostileServer {
 public:
  // Listens on a free port of 127.0.0.1; throws std::system_error when it cannot.
  explicit HostileServer(HostileAnswer answer);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "127.0.0.1:<port>", as the server host settings take it.
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  // The requests read so far.
  std::size_t Requests() const { return requests_; }
  // The bytes of endless body written so far.
  std::size_t EndlessBytes() const { return endless_bytes_; }

 private:
  void Serve();
  void ServeConnection(int fd);

  const HostileAnswer answer_;
  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> requests_{0};
  std::atomic<std::size_t> endless_bytes_{0};
  std::thread thread_;  // last: starts once the members above are ready
};

}  // namespace testing_support
