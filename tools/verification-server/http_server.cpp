#include "verification-server/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/text/strings.h"

namespace verification_server {
namespace {

using platform::text::EqualsIgnoringCase;
using Clock = std::chrono::steady_clock;

// How long the server goes on taking what a refused client still sends before it closes, so that
// the client reads the refusal rather than a reset connection.
constexpr std::chrono::milliseconds kRefusalGrace{1000};

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

[[noreturn]] void ThrowSystemError(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

enum class Io { kDone, kPeerGone, kStopped, kTimedOut };

}  // namespace

// One accepted connection, non-blocking; every wait is bounded by the limits and also wakes when
// the server stops.
class HttpServer::Connection {
 public:
  Connection(int fd, int wake_fd, const HttpLimits& limits)
      : fd_(fd),
        wake_fd_(wake_fd),
        limits_(limits),
        request_deadline_(Clock::now() + limits.request_time) {}
  ~Connection() { CloseFd(fd_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Reads one request into `head`; kTimedOut when it has not arrived whole in the request time.
  // On kDone `head.refusal` says whether it is to be refused.
  Io ReadRequest(RequestHead& head) {
    std::size_t head_end;
    std::size_t searched = 0;
    while ((head_end = buffer_.find("\r\n\r\n", searched)) == std::string::npos) {
      if (buffer_.size() > limits_.head_bytes) {
        head.refusal = kHeadTooLarge;
        return Io::kDone;
      }
      searched = buffer_.size() < 3 ? 0 : buffer_.size() - 3;
      if (const Io io = ReadMore(request_deadline_); io != Io::kDone) return io;
    }
    if (head_end > limits_.head_bytes) {
      head.refusal = kHeadTooLarge;
      return Io::kDone;
    }
    head = ParseRequestHead(std::string_view(buffer_).substr(0, head_end), limits_.body_bytes);
    if (head.refusal) return Io::kDone;
    const std::size_t body_start = head_end + 4;
    const std::string* expect = head.request.Header("Expect");
    if (expect != nullptr && EqualsIgnoringCase(*expect, "100-continue") &&
        buffer_.size() - body_start < head.body_length) {
      if (const Io io = Write("HTTP/1.1 100 Continue\r\n\r\n"); io != Io::kDone) return io;
    }
    while (buffer_.size() - body_start < head.body_length) {
      if (const Io io = ReadMore(request_deadline_); io != Io::kDone) return io;
    }
    head.request.body = buffer_.substr(body_start, head.body_length);
    return Io::kDone;
  }

  Io Write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent > 0) {
        data.remove_prefix(static_cast<std::size_t>(sent));
      } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        if (const Io io = WaitFor(POLLOUT, Clock::now() + limits_.answer_stall); io != Io::kDone) {
          return io == Io::kTimedOut ? Io::kPeerGone : io;
        }
      } else {
        return Io::kPeerGone;
      }
    }
    return Io::kDone;
  }

  // True when the client has closed its side or the connection has failed.
  bool PeerClosed() const {
    pollfd watch{fd_, POLLIN | POLLRDHUP, 0};
    return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  }

  void FinishWriting() { ::shutdown(fd_, SHUT_WR); }

  // After a refusal: takes and drops what the client still sends, for a short grace, so that
  // closing does not reset the connection before the client has read the refusal.
  void DrainInput() {
    const auto deadline = Clock::now() + std::min(limits_.request_time, kRefusalGrace);
    buffer_.clear();
    while (ReadMore(deadline) == Io::kDone) buffer_.clear();
  }

 private:
  // Appends what the client has sent, waiting for it until `deadline`.
  Io ReadMore(Clock::time_point deadline) {
    char chunk[16 * 1024];
    for (;;) {
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got > 0) {
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return Io::kDone;
      }
      if (got == 0) return Io::kPeerGone;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Io::kPeerGone;
      if (const Io io = WaitFor(POLLIN, deadline); io != Io::kDone) return io;
    }
  }

  Io WaitFor(short events, Clock::time_point deadline) {
    pollfd watch[2] = {{fd_, events, 0}, {wake_fd_, POLLIN, 0}};
    for (;;) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return Io::kTimedOut;
      const int ready = ::poll(watch, 2, static_cast<int>(std::min<long long>(left, 60'000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return Io::kPeerGone;
      if (watch[1].revents != 0) return Io::kStopped;
      if (ready == 0) continue;  // the deadline decides
      if ((watch[0].revents & events) != 0) return Io::kDone;
      return Io::kPeerGone;
    }
  }

  int fd_;
  int wake_fd_;
  const HttpLimits& limits_;
  const Clock::time_point request_deadline_;
  std::string buffer_;
};

HttpServer::HttpServer(Handler handler, std::chrono::milliseconds pause_limit, HttpLimits limits)
    : handler_(std::move(handler)), pause_limit_(pause_limit), limits_(limits) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(std::uint16_t port) {
  if (!threads_.empty() || listen_fd_ >= 0) throw std::logic_error("The server is running.");
  try {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listen_fd_ < 0) ThrowSystemError("socket");
    const int on = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ThrowSystemError("cannot listen on 127.0.0.1");
    }
    if (::listen(listen_fd_, SOMAXCONN) != 0) ThrowSystemError("listen");
    socklen_t length = sizeof address;
    if (::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ThrowSystemError("getsockname");
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) ThrowSystemError("pipe");
    wake_read_fd_ = wake[0];
    wake_write_fd_ = wake[1];
    port_ = ntohs(address.sin_port);
    stopping_ = false;
    for (std::size_t i = 0; i < std::max<std::size_t>(limits_.connections, 1); ++i) {
      threads_.emplace_back(&HttpServer::Serve, this);
    }
  } catch (...) {
    Stop();
    port_ = 0;
    throw;
  }
}

void HttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (wake_write_fd_ >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake_write_fd_, &byte, 1);
  }
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  CloseFd(listen_fd_);
  CloseFd(wake_read_fd_);
  CloseFd(wake_write_fd_);
}

void HttpServer::EndPause() {
  {
    std::lock_guard lock(mutex_);
    if (paused_ == 0) return;
    paused_ = 0;
    ++pause_release_;
  }
  changed_.notify_all();
}

bool HttpServer::WaitUntilPaused(std::chrono::milliseconds at_most) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, at_most, [this] { return paused_ > 0; });
}

bool HttpServer::WaitForExchanges(std::size_t count, std::chrono::milliseconds at_most) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, at_most, [&] { return ended_ >= count; });
}

std::size_t HttpServer::ExchangeCount() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

std::vector<Exchange> HttpServer::Exchanges() const {
  std::lock_guard lock(mutex_);
  return {kept_.begin(), kept_.end()};
}

bool HttpServer::Pause() {
  std::unique_lock lock(mutex_);
  const std::uint64_t release = pause_release_;
  ++paused_;
  changed_.notify_all();
  changed_.wait_for(lock, pause_limit_, [&] { return stopping_ || pause_release_ != release; });
  // EndPause has already taken back the answers it let go on.
  if (pause_release_ == release) --paused_;
  return !stopping_;
}

void HttpServer::Record(Exchange exchange) {
  std::string& body = exchange.request.body;
  if (body.size() > kKeptBodyBytes) body = body.substr(0, kKeptBodyBytes);
  {
    std::lock_guard lock(mutex_);
    if (kept_.size() == kKeptExchanges) kept_.pop_front();
    kept_.push_back(std::move(exchange));
    ++ended_;
  }
  changed_.notify_all();
}

void HttpServer::Serve() {
  pollfd watch[2] = {{listen_fd_, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(watch, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || watch[1].revents != 0) return;
    // Every serving thread wakes for a new connection; one of them gets it.
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
      ServeConnection(fd);
    } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // Out of resources: wait a moment, or for the stop, before accepting again.
      ::poll(&watch[1], 1, 100);
    }
  }
}

void HttpServer::ServeConnection(int fd) {
  Connection connection(fd, wake_read_fd_, limits_);
  RequestHead read;
  const Io reading = connection.ReadRequest(read);
  if (reading == Io::kTimedOut) {
    read.refusal = kRequestTimeout;
  } else if (reading != Io::kDone) {
    return;
  }

  Exchange exchange{std::move(read.request)};
  const std::optional<Refusal>& refusal = read.refusal;
  HttpAnswer answer;
  if (refusal) {
    answer = RefusalAnswer(*refusal);
  } else {
    try {
      answer = handler_(exchange.request);
    } catch (const std::exception& error) {
      answer = {500, "Internal Server Error", "text/plain; charset=utf-8", error.what()};
    }
  }
  if (answer.close_without_answer) {
    exchange.outcome = Outcome::kClosedWithoutAnswer;
    Record(std::move(exchange));
    return;
  }

  const std::string head = AnswerHead(answer, /*close=*/true);
  const std::string_view body = answer.body;
  auto pauses_at = [&answer](PausePoint point) {
    return std::find(answer.pauses.begin(), answer.pauses.end(), point) != answer.pauses.end();
  };
  const std::size_t first_part =
      pauses_at(PausePoint::kInBody) ? (body.size() + 1) / 2 : body.size();

  // Pauses when the answer asks for it here; false when the exchange cannot go on.
  auto pause_at = [&](PausePoint point) {
    if (!pauses_at(point)) return true;
    if (!Pause()) {
      exchange.outcome = Outcome::kStopped;
      return false;
    }
    if (connection.PeerClosed()) {
      exchange.outcome = Outcome::kClientGone;
      return false;
    }
    return true;
  };
  auto write = [&](std::string_view data) {
    const Io io = connection.Write(data);
    if (io == Io::kDone) return true;
    exchange.outcome = io == Io::kStopped ? Outcome::kStopped : Outcome::kClientGone;
    return false;
  };

  if (pause_at(PausePoint::kBeforeStatusLine)) {
    exchange.status = answer.status;
    if (write(head) && pause_at(PausePoint::kAfterHeaders) && write(body.substr(0, first_part)) &&
        pause_at(PausePoint::kInBody) && write(body.substr(first_part))) {
      connection.FinishWriting();
      exchange.outcome = Outcome::kAnswered;
    }
  }
  const bool answered = exchange.outcome == Outcome::kAnswered;
  Record(std::move(exchange));
  if (refusal && answered) connection.DrainInput();
}

}  // namespace verification_server
