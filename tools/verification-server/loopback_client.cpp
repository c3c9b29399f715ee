#include "verification-server/loopback_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace verification_server::test_support {

LoopbackClient::LoopbackClient(std::uint16_t port, std::chrono::milliseconds bound)
    : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), bound_(bound) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  timeval limit{};
  // The bound is split into seconds and microseconds: 2500 ms gives tv_sec 2 and tv_usec 500000.
  limit.tv_sec = static_cast<time_t>(bound.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>(bound.count() % 1000 * 1000);
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // errno is saved before close, which may overwrite it, so the exception names the connect
    // failure.
    const int error = errno;
    ::close(fd_);
    throw std::system_error(error, std::generic_category(), "connect");
  }
}

LoopbackClient::~LoopbackClient() { ::close(fd_); }

bool LoopbackClient::Send(std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE in the
    // test process.
    const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    // An interrupted call is retried; a timeout from SO_SNDTIMEO returns -1 with another errno and
    // ends in false.
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    // After a partial send, the rest goes on the next pass.
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool LoopbackClient::Readable(std::chrono::milliseconds at_most) const {
  pollfd watch{fd_, POLLIN, 0};
  // poll gives 1 when fd_ is readable, including at end of stream; a timeout (0) and an error (-1)
  // both give false.
  return ::poll(&watch, 1, static_cast<int>(at_most.count())) == 1;
}

std::optional<std::string> LoopbackClient::ReceiveAll() {
  std::string answer;
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // 0 is the server's orderly close; everything gathered so far is returned, possibly empty.
    if (got == 0) return answer;
    answer.append(chunk, static_cast<std::size_t>(got));
  }
}

std::optional<std::string> LoopbackClient::ReceiveAnswer() {
  std::size_t head_end;
  // The header end may already be buffered from bytes an earlier call read past its answer.
  while ((head_end = received_.find("\r\n\r\n")) == std::string::npos) {
    if (!ReceiveMore()) return std::nullopt;
  }
  std::size_t length = 0;
  // A missing or unreadable Content-Length leaves length 0, so the answer ends at the blank line.
  if (const auto value = HeaderOf(received_, "Content-Length")) {
    std::from_chars(value->data(), value->data() + value->size(), length);
  }
  // Example: with the blank line found at index 100 and Content-Length 5, end is 100 + 4 + 5 =
  // 109.
  const std::size_t end = head_end + 4 + length;
  while (received_.size() < end) {
    if (!ReceiveMore()) return std::nullopt;
  }
  std::string answer = received_.substr(0, end);
  // Bytes past end stay buffered for the next ReceiveAnswer.
  received_.erase(0, end);
  return answer;
}

bool LoopbackClient::ReceiveMore() {
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    // A close (0), an error or a timeout all give false; a single successful recv is enough,
    // because the callers loop.
    if (got <= 0) return false;
    received_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
}

std::string PostRequest(std::string_view body, std::string_view target) {
  return "POST " + std::string(target) +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + std::string(body);
}

int StatusOf(std::string_view answer) {
  // The status line needs "HTTP/1.1 " plus three digits: 9 + 3 = 12 characters.
  if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) return 0;
  int status = 0;
  // For "HTTP/1.1 404 Not Found" the digits build 4, 40, then 404.
  for (const char digit : answer.substr(9, 3)) {
    if (digit < '0' || digit > '9') return 0;
    status = status * 10 + (digit - '0');
  }
  return status;
}

std::string_view BodyOf(std::string_view answer) {
  const auto head_end = answer.find("\r\n\r\n");
  return head_end == std::string_view::npos ? std::string_view{} : answer.substr(head_end + 4);
}

std::optional<std::string_view> HeaderOf(std::string_view answer, std::string_view name) {
  // The leading CRLF means only whole header lines after the status line match, and the name is
  // compared with its case.
  const std::string line_start = "\r\n" + std::string(name) + ": ";
  const auto at = answer.find(line_start);
  // A match at or past the blank line lies in the body, so it is refused; if there is no blank
  // line, find gives npos and any match counts.
  if (at == std::string_view::npos || at >= answer.find("\r\n\r\n")) return std::nullopt;
  const auto value_start = at + line_start.size();
  // If the value's line has no CRLF, find gives npos and substr takes the rest of the answer.
  return answer.substr(value_start, answer.find("\r\n", value_start) - value_start);
}

}  // namespace verification_server::test_support
