// Any bytes sent to the verification service stand-in on 127.0.0.1 as requests on one connection:
// the server writes nothing but whole HTTP answers, one after another, each with a Content-Length
// that is its body's length, and closes once the requests have ended.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "verification-server/fixtures.h"
#include "verification-server/verification_server.h"

using pellumar::fuzz::Require;
using verification_server::FixtureTable;
using verification_server::VerificationServer;

namespace {

// The server on a free port, started for the first input. It keeps a bounded record of the
// exchanges, so a long run's memory stays flat.
std::uint16_t ServerPort() {
  static const std::unique_ptr<VerificationServer> server = [] {
    auto started = std::make_unique<VerificationServer>(
        "123456789", FixtureTable::Load(VERIFICATION_SERVER_FIXTURES),
        std::chrono::milliseconds(0));
    started->Start();
    return started;
  }();
  return server->port();
}

// Connects the blocking socket; libFuzzer's timer signal may interrupt the call, which then
// completes on its own.
bool Connect(int fd, const sockaddr_in& address) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  if (errno != EINTR) return false;
  pollfd watch{fd, POLLOUT, 0};
  while (::poll(&watch, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Sends the request, ends the sending side and reads until the server closes. nullopt when the
// connection was reset, which may cut the answer short.
std::optional<std::string> Exchange(std::uint16_t port, std::string_view request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Require(fd >= 0);
  // Closing resets the connection instead of leaving it in TIME_WAIT, so a long run does not use
  // up the local ports.
  const linger reset_on_close{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset_on_close, sizeof reset_on_close);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Require(Connect(fd, address));
  bool reset = false;
  while (!request.empty() && !reset) {
    const ssize_t sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      request.remove_prefix(static_cast<std::size_t>(sent));
    } else if (errno != EINTR) {
      reset = true;  // the server answered early and closed
    }
  }
  ::shutdown(fd, SHUT_WR);
  std::string answer;
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      reset = reset || got < 0;
      break;
    }
    answer.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (reset) return std::nullopt;
  return answer;
}

// Takes one whole answer off the front of `answers`.
void TakeAnswer(std::string_view& answers) {
  Require(answers.starts_with("HTTP/1.1 "));
  const auto head_end = answers.find("\r\n\r\n");
  Require(head_end != std::string_view::npos);
  constexpr std::string_view kLength = "\r\nContent-Length: ";
  const auto at = answers.find(kLength);
  Require(at != std::string_view::npos && at < head_end);
  const char* digits = answers.data() + at + kLength.size();
  std::size_t length = 0;
  Require(std::from_chars(digits, answers.data() + head_end, length).ec == std::errc());
  Require(answers.size() - (head_end + 4) >= length);
  answers.remove_prefix(head_end + 4 + length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answers = Exchange(ServerPort(), pellumar::fuzz::AsText(data, size));
  if (!answers) return 0;
  // A kept connection answers the requests sent on it in turn.
  for (std::string_view rest = *answers; !rest.empty();) TakeAnswer(rest);
  return 0;
}
