/*
 * Runs every handed-over exchange on one thread around a libcurl multi handle. Other threads queue
 * Start and Abort commands under the lock and wake the poll. Each loop takes the queue, applies
 * it, drives the handle, and ends or resends finished exchanges. It then sleeps until libcurl, new
 * work or the idle deadline wakes it. running_ holds each exchange's shared_ptr while its easy
 * handle is in the multi handle, which keeps the Transfer alive for its callbacks; kept
 * connections are closed by replacing the multi handle once nothing has run for kept_idle_.
 */
#include "platform/http/transfer_thread.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/http/xml_http_request.h"
#include "platform/text/runtime_error.h"

namespace platform::http {
namespace {

using text::RuntimeError;
using Clock = std::chrono::steady_clock;

// The longest sleep with nothing to do; new work wakes the thread at once, and libcurl shortens
// the sleep to its own time-outs.
constexpr std::chrono::milliseconds kIdleWait{60'000};

constexpr char kStopped[] = "The HTTP transfers have stopped.";
constexpr char kAborted[] = "The request was aborted.";
constexpr int kDone = XmlHttpRequest::kDone;

// A multi handle that keeps at most kKeptConnections connections; nullptr when libcurl has none.
CURLM* NewMulti() {
  CURLM* multi = curl_multi_init();
  // A multi handle that cannot take the bound is discarded, so the caller gets either a bounded
  // handle or null.
  if (multi != nullptr && curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS,
                                            static_cast<long>(kKeptConnections)) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return nullptr;
  }
  return multi;
}

}  // namespace

TransferThread& TransferThread::Instance() {
  // A function-local static: if construction throws, the next call tries again.
  static TransferThread instance;
  return instance;
}

TransferThread::TransferThread(std::chrono::milliseconds kept_idle)
    : kept_idle_(kept_idle), multi_(nullptr) {
  if (const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    throw RuntimeError(text::kInvalidCall,
                       std::string("The HTTP library cannot start: ") + curl_easy_strerror(code));
  }
  multi_ = NewMulti();
  if (multi_ == nullptr) {
    throw RuntimeError(text::kInvalidCall, "The HTTP library cannot start its transfers.");
  }
  try {
    thread_ = std::thread(&TransferThread::Run, this);
  } catch (const std::system_error& error) {
    // A throwing constructor runs no destructor, so the multi handle is freed here.
    curl_multi_cleanup(multi_);
    throw RuntimeError(text::kInvalidCall,
                       std::string("The HTTP transfer thread cannot start: ") + error.what());
  }
}

TransferThread::~TransferThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The wakeup happens under the lock, because the thread swaps multi_ under that lock in
    // CloseIdleConnections.
    curl_multi_wakeup(multi_);
  }
  // Before the thread returns, it fails every held exchange and every queued start, so no waiter
  // is left without kDone.
  thread_.join();
  curl_multi_cleanup(multi_);
}

void TransferThread::Start(std::shared_ptr<Transfer> transfer) {
  Post({std::move(transfer), false});
}

void TransferThread::Abort(const std::shared_ptr<Transfer>& transfer) {
  Post({transfer, true});
  // Commands are applied in posting order, so the exchange is either held, and then failed by
  // Apply, or has already ended; both publish kDone.
  transfer->WaitFor(kDone, std::nullopt);
}

void TransferThread::Post(Command command) {
  std::lock_guard lock(mutex_);
  commands_.push_back(std::move(command));
  // Wakes curl_multi_poll so the command is taken without waiting out the poll's timeout.
  curl_multi_wakeup(multi_);
}

void TransferThread::Run() {
  std::vector<Command> commands;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      // The whole queue is taken under the lock and applied outside it, so posting threads never
      // wait on libcurl.
      commands.swap(commands_);
    }
    for (Command& command : commands) Apply(command);
    commands.clear();
    int running = 0;
    if (const CURLMcode code = curl_multi_perform(multi_, &running); code != CURLM_OK) {
      // An error of the multi handle ends every held exchange with libcurl's message.
      FailAll(curl_multi_strerror(code));
    }
    // The exchanges ending now leave their connections kept from now on.
    if (!running_.empty()) close_kept_at_ = Clock::now() + kept_idle_;
    EndFinished();
    // The wait bounds the poll; a zero wait after the handle was replaced sends the loop straight
    // back to the queue.
    const std::chrono::milliseconds wait = CloseIdleConnections();
    if (const CURLMcode code =
            curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        code != CURLM_OK) {
      FailAll(curl_multi_strerror(code));
    }
  }
  FailAll(kStopped);
  std::lock_guard lock(mutex_);
  // Queued aborts need no work: their exchange was started earlier and has ended or was failed
  // above.
  for (Command& command : commands_) {
    if (!command.abort) command.transfer->Fail(kStopped);
  }
  commands_.clear();
}

void TransferThread::Apply(Command& command) {
  // The easy handle is the key under which running_ holds the exchange.
  CURL* easy = command.transfer->Easy();
  if (command.abort) {
    // An exchange that is no longer held has ended already.
    const auto found = running_.find(easy);
    if (found == running_.end()) return;
    // Taken out of the multi handle before Fail, so no callback of it runs while Release frees the
    // easy handle.
    Remove(*command.transfer);
    running_.erase(found);
    command.transfer->Fail(kAborted);
    return;
  }
  Add(std::move(command.transfer));
}

void TransferThread::Add(std::shared_ptr<Transfer> transfer) {
  CURL* easy = transfer->Easy();
  transfer->WatchedBy(connections_);
  // libcurl counts a connection's idle time in whole seconds.
  curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN,
                   static_cast<long>(std::chrono::ceil<std::chrono::seconds>(kept_idle_).count()));
  if (const CURLMcode code = curl_multi_add_handle(multi_, easy); code != CURLM_OK) {
    transfer->Fail(curl_multi_strerror(code));
    return;
  }
  // Only an exchange libcurl accepted is held.
  running_.emplace(easy, std::move(transfer));
}

void TransferThread::EndFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    // Other message kinds are skipped, and so is an easy handle no longer held, such as one
    // already aborted.
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode result = message->data.result;
    const auto found = running_.find(message->easy_handle);
    if (found == running_.end()) continue;
    // Erased before any resend, so Add can insert it again under the same easy handle.
    std::shared_ptr<Transfer> transfer = std::move(found->second);
    running_.erase(found);
    Remove(*transfer);
    if (transfer->SendAgainOnNewConnection()) {
      Add(std::move(transfer));
    } else {
      transfer->Finish(result);
    }
  }
}

void TransferThread::Remove(const Transfer& transfer) {
  curl_multi_remove_handle(multi_, transfer.Easy());
  connections_.Forget(transfer);
}

void TransferThread::FailAll(const char* what_failed) {
  for (auto& [easy, transfer] : running_) {
    // Each held exchange leaves the multi handle before it is failed; the map is cleared
    // afterwards in one step.
    Remove(*transfer);
    transfer->Fail(what_failed);
  }
  running_.clear();
}

std::chrono::milliseconds TransferThread::CloseIdleConnections() {
  // While an exchange runs or nothing is kept, the thread sleeps the full idle wait. Otherwise it
  // sleeps until the deadline, rounded up to whole milliseconds: with a 50 ms idle time and the
  // last exchange seen running 20 ms ago, that is 30 ms.
  if (!running_.empty() || !close_kept_at_) return kIdleWait;
  const Clock::time_point now = Clock::now();
  if (now < *close_kept_at_) {
    return std::chrono::ceil<std::chrono::milliseconds>(*close_kept_at_ - now);
  }
  // libcurl closes a multi handle's connections only with the handle.
  CURLM* emptied = NewMulti();
  if (emptied == nullptr) return kIdleWait;  // kept until the next exchange finds them idle
  {
    std::lock_guard lock(mutex_);
    // Swapped under the lock, because Post and the destructor reach multi_ under the same lock to
    // wake it.
    std::swap(multi_, emptied);
  }
  curl_multi_cleanup(emptied);
  // No connection is kept now, so no deadline is set until an exchange runs again.
  close_kept_at_.reset();
  return std::chrono::milliseconds(0);  // work posted meanwhile woke the handle closed
}

}  // namespace platform::http
