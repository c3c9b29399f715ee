/*
 * Runs a loopback HTTP server on its own thread that answers every request with the scripted
 * bytes. The constructor binds and listens before starting the thread; Serve accepts one
 * connection at a time and hands it to ServeConnection, which reads a whole request, counts it,
 * then writes the answer or, for an endless answer, filler until sending fails. Every blocking
 * wait is cut to kStepMs, so the thread notices stopping_ soon after the destructor sets it, and
 * the join returns.
 */
#include "support/hostile_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

namespace testing_support {
namespace {

// How long a blocked read, write or accept waits before looking whether the server stops.
constexpr int kStepMs = 100;

// Call right after the failing system call: the exception carries whatever errno holds at that
// moment.
[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The value of the Content-Length header of the request head `head`, 0 when there is none.
std::size_t ContentLength(std::string head) {
  // Lower-cases the copy so the header name matches in any letter case.
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  constexpr std::string_view kName = "\r\ncontent-length:";
  const std::size_t at = head.find(kName);
  // The value starts just after the colon; strtoull skips the spaces and stops at the line's \r,
  // so "Content-Length: 5\r\n" gives 5, and a value with no digits gives 0.
  return at == std::string::npos ? 0 : std::strtoull(head.c_str() + at + kName.size(), nullptr, 10);
}

}  // namespace

HostileServer::HostileServer(HostileAnswer answer) : answer_(std::move(answer)) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) Fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port is left 0 so the kernel picks a free one, which getsockname reads back.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listen_fd_, 16) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // close may change errno, so it is saved and restored for Fail.
    const int error = errno;
    ::close(listen_fd_);
    errno = error;
    Fail("listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, once the socket and port_ are ready for the thread.
  thread_ = std::thread([this] { Serve(); });
}

HostileServer::~HostileServer() {
  stopping_ = true;
  // Joined before the close, so the thread never polls a closed descriptor.
  thread_.join();
  ::close(listen_fd_);
}

void HostileServer::Serve() {
  while (!stopping_) {
    pollfd listening{listen_fd_, POLLIN, 0};
    // The timeout lets the loop check stopping_ again even when no client connects.
    if (::poll(&listening, 1, kStepMs) <= 0) continue;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // These timeouts make a stalled recv or send return EAGAIN after one step, so the loops below
    // get to check stopping_.
    const timeval step{0, kStepMs * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &step, sizeof step);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &step, sizeof step);
    ServeConnection(fd);
    ::close(fd);
  }
}

void HostileServer::ServeConnection(int fd) {
  // The request: its head, then its body.
  std::string received;
  std::size_t request_size = std::string::npos;  // known once the head is in
  char buffer[16 * 1024];
  while (!stopping_ && received.size() < request_size) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    // The client closed before the request was complete: nothing is counted or answered.
    if (got == 0) return;
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return;
    }
    received.append(buffer, static_cast<std::size_t>(got));
    if (const std::size_t head_end = received.find("\r\n\r\n");
        request_size == std::string::npos && head_end != std::string::npos) {
      // Example: a head whose blank line starts at offset 100, with Content-Length 20, gives 100 +
      // 4 + 20 = 124 bytes to read in all.
      request_size = head_end + 4 + ContentLength(received.substr(0, head_end + 2));
    }
  }
  if (stopping_) return;
  // Counted only once the whole request is in.
  ++requests_;

  // The answer; an endless body follows its head with filler until the client goes.
  const auto send_all = [&](std::string_view data, bool body) {
    while (!data.empty() && !stopping_) {
      // MSG_NOSIGNAL turns a write to a departed client into an EPIPE error instead of a SIGPIPE
      // that would end the test process.
      const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return false;
      }
      data.remove_prefix(static_cast<std::size_t>(sent));
      if (body) endless_bytes_ += static_cast<std::size_t>(sent);
    }
    // False when stopping_ cut the write short.
    return data.empty();
  };
  // A whole answer ends here, and Serve then closes the connection.
  if (!send_all(answer_.bytes, false) || !answer_.endless) return;
  const std::string filler(sizeof buffer, 'x');
  // Runs until the client stops reading or closes, or the server stops.
  while (send_all(filler, true)) {
  }
}

}  // namespace testing_support
