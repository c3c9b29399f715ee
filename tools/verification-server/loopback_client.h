#pragma once
// Test helper: a plain TCP client on 127.0.0.1 for the exchanges the HTTP request object does not
// make: idle and slow clients, malformed or oversized requests, many clients at once. Every wait
// is bounded by the limit given at connecting.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verification_server::test_support {

class LoopbackClient {
 public:
  // Connects to 127.0.0.1:`port`; throws std::system_error when it cannot.
  LoopbackClient(std::uint16_t port, std::chrono::milliseconds bound);
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  // Sends all of `data`; false when the connection fails or the bound passes first.
  bool Send(std::string_view data);
  // Whether the server has sent something (or closed) within `at_most`.
  bool Readable(std::chrono::milliseconds at_most) const;
  // Everything the server sends until it closes the connection; nullopt when the connection
  // fails or the bound passes first.
  std::optional<std::string> ReceiveAll();
  // The next whole answer, by its Content-Length, leaving the connection open; nullopt when the
  // connection fails or closes, or the bound passes, first.
  std::optional<std::string> ReceiveAnswer();

 private:
  // Appends what the server sends next to `received_`; false when nothing more comes.
  bool ReceiveMore();

  int fd_ = -1;
  std::chrono::milliseconds bound_;
  std::string received_;  // by ReceiveAnswer, not yet answered
};

// A POST of `body` to `target`, with Host and Content-Length.
std::string PostRequest(std::string_view body, std::string_view target = "/xml.asp");
// The status code of an answer's status line; 0 when it has none.
int StatusOf(std::string_view answer);
// The body of an answer: what follows the blank line after its headers.
std::string_view BodyOf(std::string_view answer);
// The value of an answer's header `name` (written as the server writes it), or nullopt.
std::optional<std::string_view> HeaderOf(std::string_view answer, std::string_view name);

}  // namespace verification_server::test_support
