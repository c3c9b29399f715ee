/*
 * Keeps the state shared between the caller's thread and the loop's thread: the pause count, the
 * kept exchanges, the ended count and the open connections. All of it is held under mutex_, and
 * changed_ is notified after each change so that the Wait methods recheck their predicates. Start
 * builds a new Loop each time it is called. The private bookkeeping methods are called from the
 * loop's thread.
 */
#include "verification-server/http_server.h"

#include <stdexcept>
#include <utility>

#include "verification-server/http_loop.h"

namespace verification_server {

HttpServer::HttpServer(Handler handler, std::chrono::milliseconds pause_limit, HttpLimits limits)
    : handler_(std::move(handler)), pause_limit_(pause_limit), limits_(limits) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(std::uint16_t port) {
  // A stopped loop is replaced; only a running one is refused.
  if (loop_ && loop_->Running()) throw std::logic_error("The server is running.");
  loop_ = std::make_unique<Loop>(*this);
  port_ = loop_->Start(port);
}

void HttpServer::Stop() {
  if (loop_) loop_->Stop();
}

void HttpServer::EndPause() {
  std::uint64_t release;
  {
    std::lock_guard lock(mutex_);
    if (paused_ == 0) return;
    // Zeroing the count releases every current pause at once. Bumping pause_release_ makes
    // PauseEnded ignore those pauses, so none is subtracted twice.
    paused_ = 0;
    release = ++pause_release_;
  }
  changed_.notify_all();
  loop_->ReleasePauses(release);
}

bool HttpServer::WaitUntilPaused(std::chrono::milliseconds at_most, std::size_t count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, at_most, [&] { return paused_ >= count; });
}

bool HttpServer::WaitForExchanges(std::size_t count, std::chrono::milliseconds at_most) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, at_most, [&] { return ended_ >= count; });
}

std::size_t HttpServer::ExchangeCount() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

bool HttpServer::WaitForOpenConnections(std::size_t count, std::chrono::milliseconds at_most) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, at_most, [&] { return open_ == count; });
}

std::vector<Exchange> HttpServer::Exchanges() const {
  std::lock_guard lock(mutex_);
  return {kept_.begin(), kept_.end()};
}

std::uint64_t HttpServer::PauseBegun() {
  std::uint64_t release;
  {
    std::lock_guard lock(mutex_);
    ++paused_;
    release = pause_release_;
  }
  changed_.notify_all();
  return release;
}

void HttpServer::PauseEnded(std::uint64_t release) {
  std::lock_guard lock(mutex_);
  // Only a pause begun since the last EndPause is taken back, because EndPause already cleared the
  // older ones.
  if (pause_release_ == release) --paused_;
}

void HttpServer::Record(Exchange exchange) {
  std::string& body = exchange.request.body;
  // The body is cut before the lock is taken, so the copy happens outside it.
  if (body.size() > kKeptBodyBytes) body = body.substr(0, kKeptBodyBytes);
  {
    std::lock_guard lock(mutex_);
    // The deque holds at most kKeptExchanges entries, and the oldest is dropped first.
    if (kept_.size() == kKeptExchanges) kept_.pop_front();
    kept_.push_back(std::move(exchange));
    ++ended_;
  }
  changed_.notify_all();
}

void HttpServer::SetOpenConnections(std::size_t open) {
  {
    std::lock_guard lock(mutex_);
    open_ = open;
  }
  changed_.notify_all();
}

}  // namespace verification_server
