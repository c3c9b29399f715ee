/*
 * Runs one accepted TCP connection as a coroutine. Serve loops: it reads a request, answers it,
 * and decides whether to keep the connection. ReadRequest and WriteAnswer are built on ReadMore
 * and Write, each of which sets a deadline. The self-rearming Watch timer enforces that deadline
 * by cancelling the socket's operations, and Failure then tells a timeout apart from a lost client
 * or a stopping loop. Pauses wait on their own timer, which is ended by the server's limit, by
 * ReleasePause or by Abort.
 */
#include "verification-server/http_connection.h"

#include <poll.h>

#include <algorithm>
#include <asio/redirect_error.hpp>
#include <asio/use_awaitable.hpp>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/strings.h"

namespace verification_server {
namespace {

// How long the server goes on taking what a refused client still sends before it closes, so that
// the client reads the refusal rather than a reset connection.
constexpr std::chrono::milliseconds kRefusalGrace{1000};

}  // namespace

HttpServer::Connection::Connection(HttpServer& server, Loop& loop, asio::ip::tcp::socket socket,
                                   std::size_t number)
    : server_(server),
      loop_(loop),
      socket_(std::move(socket)),
      number_(number),
      watchdog_(socket_.get_executor()),
      pause_timer_(socket_.get_executor()) {}

asio::awaitable<void> HttpServer::Connection::Serve() {
  asio::error_code ignored;
  // Non-blocking, so ReadMore's read_some after a readiness wait returns would_block instead of
  // blocking the loop's thread.
  socket_.non_blocking(true, ignored);
  // The head and the body of an answer go out at once, not held back for the client's ACK.
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  // Started once. It re-arms itself until the socket is closed, and its handler keeps the
  // connection alive meanwhile.
  Watch();
  // Listed as waiting since it was accepted; again after each answer.
  for (bool first = true;; first = false) {
    // The whole request must arrive by this deadline, including the idle wait of a kept
    // connection. On a kept connection with nothing buffered, that wait also ends after
    // keep_alive; bytes of a pipelined request already buffered skip it.
    const Clock::time_point request_deadline = Clock::now() + server_.limits_.request_time;
    // A kept connection that stays idle closes without a word.
    if (!first && buffer_.empty() &&
        co_await ReadMore(std::min(request_deadline, Clock::now() + server_.limits_.keep_alive)) !=
            Io::kDone) {
      break;
    }
    RequestHead head;
    const Io read = co_await ReadRequest(request_deadline, head);
    if (read == Io::kTimedOut) {
      // A timed-out request is still answered, with the request-timeout refusal, rather than
      // dropped.
      head.refusal = kRequestTimeout;
    } else if (read != Io::kDone) {
      break;
    }
    head.request.connection = number_;
    head.request.on_kept_connection = !first;
    loop_.Answering(*this);
    // Answer returns true when the connection is to close; leaving Serve lets the loop close and
    // forget it.
    if (co_await Answer(std::move(head))) break;
    loop_.Waiting(*this);
  }
}

void HttpServer::Connection::Abort() {
  asio::error_code ignored;
  socket_.close(ignored);
  watchdog_.cancel();
  pause_timer_.cancel();
}

void HttpServer::Connection::ReleasePause(std::uint64_t release) {
  // Only a pause begun before that release is cut short; a pause begun later keeps waiting.
  if (paused_ && pause_release_ < release) pause_timer_.cancel();
}

asio::awaitable<HttpServer::Connection::Io> HttpServer::Connection::ReadRequest(
    Clock::time_point deadline, RequestHead& head) {
  const HttpLimits& limits = server_.limits_;
  std::size_t head_end;
  std::size_t searched = 0;
  std::size_t line_ends_checked = 0;
  for (;;) {
    // `searched` restarts three bytes before the previous end, so a blank line split between two
    // reads is still found.
    head_end = buffer_.find("\r\n\r\n", searched);
    const std::size_t head_size = head_end == std::string::npos ? buffer_.size() : head_end + 4;
    // Lines that end otherwise would never make the blank line that ends the head.
    if (HasBareLineEnd(std::string_view(buffer_).substr(0, head_size), line_ends_checked)) {
      head.refusal = kBadRequest;
      co_return Io::kDone;
    }
    if (head_end != std::string::npos) break;
    // With no blank line yet, a buffer beyond head_bytes is refused rather than read further.
    if (buffer_.size() > limits.head_bytes) {
      head.refusal = kHeadTooLarge;
      co_return Io::kDone;
    }
    searched = buffer_.size() < 3 ? 0 : buffer_.size() - 3;
    line_ends_checked = buffer_.empty() ? 0 : buffer_.size() - 1;
    if (const Io io = co_await ReadMore(deadline); io != Io::kDone) co_return io;
  }
  // A single read can bring the blank line together with a head already over the limit, so the
  // size is checked again here.
  if (head_end > limits.head_bytes) {
    head.refusal = kHeadTooLarge;
    co_return Io::kDone;
  }
  head = ParseRequestHead(std::string_view(buffer_).substr(0, head_end), limits.body_bytes);
  if (head.refusal) co_return Io::kDone;
  const std::size_t body_start = head_end + 4;
  const std::string* expect = head.request.Header("Expect");
  // 100 Continue is sent only when the client asked for it and the body is not already all
  // buffered.
  if (expect != nullptr && platform::text::EqualsIgnoringCase(*expect, "100-continue") &&
      buffer_.size() - body_start < head.body_length) {
    const Io io = co_await Write("HTTP/1.1 100 Continue\r\n\r\n");
    if (io != Io::kDone) co_return io;
  }
  while (buffer_.size() - body_start < head.body_length) {
    if (const Io io = co_await ReadMore(deadline); io != Io::kDone) co_return io;
  }
  head.request.body = buffer_.substr(body_start, head.body_length);
  buffer_.erase(0, body_start + head.body_length);
  co_return Io::kDone;
}

asio::awaitable<bool> HttpServer::Connection::Answer(RequestHead head) {
  Exchange exchange{std::move(head.request)};
  HttpAnswer answer;
  if (head.refusal) {
    answer = RefusalAnswer(*head.refusal);
  } else {
    try {
      // A handler exception becomes a 500 answer carrying its message, and the connection goes on.
      answer = server_.handler_(exchange.request);
    } catch (const std::exception& error) {
      answer = {500, "Internal Server Error", "text/plain; charset=utf-8", error.what()};
    }
  }
  if (answer.close_after) {
    // A close_after of 0 writes nothing. A positive count writes that many bytes of head and body
    // together, cutting the answer there, and the status counts as begun.
    if (*answer.close_after > 0) {
      const std::string whole = AnswerHead(answer, true) + answer.body;
      exchange.status = answer.status;
      co_await Write(std::string_view(whole).substr(0, *answer.close_after));
    }
    exchange.outcome = Outcome::kClosedWithoutAnswer;
    server_.Record(std::move(exchange));
    co_return true;
  }

  // Refusals always close, as does a request that asked to close or a server with no keep-alive.
  const bool close = head.refusal || head.close || server_.limits_.keep_alive.count() <= 0;
  exchange.outcome = co_await WriteAnswer(answer, close, exchange.status);
  const bool answered = exchange.outcome == Outcome::kAnswered;
  if (answered && close) {
    asio::error_code ignored;
    // Shutting only the send side lets the client see the end of the answer while DrainInput can
    // still read.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  }
  server_.Record(std::move(exchange));
  if (answered && head.refusal) co_await DrainInput();
  co_return close || !answered || loop_.stopping();
}

asio::awaitable<Outcome> HttpServer::Connection::WriteAnswer(const HttpAnswer& answer, bool close,
                                                             int& status) {
  const std::string head = AnswerHead(answer, close);
  const std::string_view body = answer.body;
  auto pauses_at = [&answer](PausePoint point) {
    return std::find(answer.pauses.begin(), answer.pauses.end(), point) != answer.pauses.end();
  };
  // With an in-body pause, the first part gets the larger half, so 5 bytes split into 3 then 2.
  // Otherwise the third step writes nothing.
  const std::size_t first_part =
      pauses_at(PausePoint::kInBody) ? (body.size() + 1) / 2 : body.size();
  const struct {
    PausePoint pause;
    std::string_view data;
  } steps[] = {
      {PausePoint::kBeforeStatusLine, head},
      {PausePoint::kAfterHeaders, body.substr(0, first_part)},
      {PausePoint::kInBody, body.substr(first_part)},
  };
  for (const auto& step : steps) {
    if (pauses_at(step.pause)) {
      // After a pause, a client that has hung up is reported gone before anything more is written.
      if (!co_await Pause()) co_return Outcome::kStopped;
      if (PeerClosed()) co_return Outcome::kClientGone;
    }
    // Set before each write, so `status` shows the answer was begun even if this write fails.
    status = answer.status;
    if (const Io io = co_await Write(step.data); io != Io::kDone) {
      co_return io == Io::kStopped ? Outcome::kStopped : Outcome::kClientGone;
    }
  }
  co_return Outcome::kAnswered;
}

asio::awaitable<bool> HttpServer::Connection::Pause() {
  if (loop_.stopping()) co_return false;
  pause_release_ = server_.PauseBegun();
  paused_ = true;
  pause_timer_.expires_after(server_.pause_limit_);
  asio::error_code ignored;
  // Ends at pause_limit, or earlier when ReleasePause or Abort cancels the timer; either way the
  // error is ignored.
  co_await pause_timer_.async_wait(asio::redirect_error(asio::use_awaitable, ignored));
  paused_ = false;
  server_.PauseEnded(pause_release_);
  co_return !loop_.stopping();
}

asio::awaitable<HttpServer::Connection::Io> HttpServer::Connection::ReadMore(
    Clock::time_point deadline) {
  const std::span<char> chunk = loop_.ReadBuffer();
  for (;;) {
    SetDeadline(deadline);
    asio::error_code error;
    co_await socket_.async_wait(asio::ip::tcp::socket::wait_read,
                                asio::redirect_error(asio::use_awaitable, error));
    // A wait cancelled by the watchdog at the deadline also lands here; Failure tells why it
    // ended.
    if (error) co_return Failure();
    const std::size_t got = socket_.read_some(asio::buffer(chunk.data(), chunk.size()), error);
    // A readiness wake-up with nothing to read simply waits again, with the same deadline.
    if (error == asio::error::would_block) continue;
    if (error == asio::error::eof) co_return Io::kPeerGone;
    if (error) co_return Failure();
    buffer_.append(chunk.data(), got);
    co_return Io::kDone;
  }
}

asio::awaitable<HttpServer::Connection::Io> HttpServer::Connection::Write(std::string_view data) {
  while (!data.empty()) {
    // The deadline is renewed for each piece, so a slow client fails only when it takes nothing
    // for a whole answer_stall.
    SetDeadline(Clock::now() + server_.limits_.answer_stall);
    asio::error_code error;
    const std::size_t sent = co_await socket_.async_write_some(
        asio::buffer(data.data(), data.size()), asio::redirect_error(asio::use_awaitable, error));
    if (error) co_return Failure();
    data.remove_prefix(sent);
  }
  co_return Io::kDone;
}

asio::awaitable<void> HttpServer::Connection::DrainInput() {
  const Clock::time_point deadline =
      Clock::now() + std::min(server_.limits_.request_time, kRefusalGrace);
  do {
    // Read data is dropped each time. The loop ends on the deadline, on an error, or when the
    // client closes.
    buffer_.clear();
  } while (co_await ReadMore(deadline) == Io::kDone);
}

bool HttpServer::Connection::PeerClosed() {
  pollfd watch{socket_.native_handle(), POLLIN | POLLRDHUP, 0};
  // A zero timeout only samples the socket. Plain readable data does not count as closed; only
  // hang-up or error flags do.
  return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

HttpServer::Connection::Io HttpServer::Connection::Failure() const {
  if (loop_.stopping()) return Io::kStopped;
  return deadline_ <= Clock::now() ? Io::kTimedOut : Io::kPeerGone;
}

void HttpServer::Connection::SetDeadline(Clock::time_point deadline) {
  deadline_ = deadline;
  // Changing the expiry cancels the pending wait, and Watch's handler then re-arms it for the new
  // deadline.
  watchdog_.expires_at(deadline);
}

void HttpServer::Connection::Watch() {
  watchdog_.async_wait([self = shared_from_this()](const asio::error_code&) {
    // A closed socket ends the chain, dropping the reference this handler held.
    if (!self->socket_.is_open()) return;
    // Checked against the deadline set now: a wait cancelled by a new deadline goes on to it.
    if (self->watchdog_.expiry() <= Clock::now()) {
      asio::error_code ignored;
      self->socket_.cancel(ignored);
      // The expiry is pushed to the far future so the timer does not fire again until the next
      // SetDeadline.
      self->watchdog_.expires_at(Clock::time_point::max());
    }
    self->Watch();
  });
}

}  // namespace verification_server
