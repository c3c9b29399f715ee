#pragma once
// The process's one thread for HTTP transfers. It owns a libcurl multi handle that runs every
// exchange handed to it from start to end, sleeps in curl_multi_poll while nothing happens and is
// woken with curl_multi_wakeup when work comes. Exchanges are handed over from any thread without
// waiting for it.
//
// The connections of the exchanges are kept open (HTTP/1.1 keep-alive) for the next request to
// the same server, whichever request object sends it: at most kKeptConnections of them, each
// used again only while it has been idle for less than the idle time, and all closed once no
// exchange has run for that long.

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/http/connection_watch.h"
#include "platform/http/transfer.h"

namespace platform::http {

// The most connections kept open between exchanges: the control asks two servers, one request at
// a time.
inline constexpr std::size_t kKeptConnections = 4;
// How long a connection is kept open with no exchange on it.
inline constexpr std::chrono::milliseconds kKeptIdle = std::chrono::minutes(1);

class TransferThread {
 public:
  // The thread, started on first use and stopped at the end of the process. Raises
  // platform::text::RuntimeError when it cannot start.
  static TransferThread& Instance();

  // A thread of its own, keeping connections for `kept_idle`. Raises platform::text::RuntimeError
  // when it cannot start.
  explicit TransferThread(std::chrono::milliseconds kept_idle = kKeptIdle);
  ~TransferThread();
  TransferThread(const TransferThread&) = delete;
  TransferThread& operator=(const TransferThread&) = delete;

  // Runs the exchange until it ends; the thread keeps it alive meanwhile.
  void Start(std::shared_ptr<Transfer> transfer);
  // Ends the exchange as failed if it still runs, closing its connection, and returns once the
  // thread has let it go: no callback of it runs any more.
  void Abort(const std::shared_ptr<Transfer>& transfer);

 private:
  struct Command {
    std::shared_ptr<Transfer> transfer;
    bool abort;
  };

  void Post(Command command);
  void Run();
  void Apply(Command& command);
  // Puts the exchange into the multi handle, or ends it as failed when libcurl refuses it.
  void Add(std::shared_ptr<Transfer> transfer);
  // Takes the exchanges libcurl has finished off the multi handle and ends them, or sends them
  // again as they ask.
  void EndFinished();
  // Takes the exchange out of the multi handle.
  void Remove(const Transfer& transfer);
  // Ends every exchange still held with `what_failed`.
  void FailAll(const char* what_failed);
  // Closes the kept connections when no exchange has run for the idle time; answers how long the
  // thread may then sleep at most.
  std::chrono::milliseconds CloseIdleConnections();

  const std::chrono::milliseconds kept_idle_;
  // The sockets of every multi handle's connections; outlives them.
  ConnectionWatch connections_;
  // The exchanges in the multi handle, by their easy handle; the thread's alone.
  std::unordered_map<CURL*, std::shared_ptr<Transfer>> running_;
  // When the kept connections are to be closed unless an exchange runs; none when none is kept.
  std::optional<std::chrono::steady_clock::time_point> close_kept_at_;

  // Replaced by the thread alone, under mutex_; read by other threads under mutex_.
  CURLM* multi_;
  std::mutex mutex_;
  std::vector<Command> commands_;  // waiting to be taken in, oldest first
  bool stopping_ = false;

  std::thread thread_;  // last: starts once the members above are ready
};

}  // namespace platform::http
