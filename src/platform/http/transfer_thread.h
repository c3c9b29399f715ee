#pragma once
// The process's one thread for HTTP transfers. It owns a libcurl multi handle that runs every
// exchange handed to it from start to end, sleeps in curl_multi_poll while nothing happens and is
// woken with curl_multi_wakeup when work comes. Exchanges are handed over from any thread without
// waiting for it.

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/http/transfer.h"

namespace platform::http {

class TransferThread {
 public:
  // The thread, started on first use and stopped at the end of the process. Raises
  // platform::text::RuntimeError when it cannot start.
  static TransferThread& Instance();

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

  TransferThread();
  void Post(Command command);
  void Run();
  void Apply(Command& command);
  // Takes the exchanges libcurl has finished off the multi handle and ends them.
  void EndFinished();
  // Ends every exchange still held with `what_failed`.
  void FailAll(const char* what_failed);

  CURLM* multi_;
  // The exchanges in the multi handle, by their easy handle; the thread's alone.
  std::unordered_map<CURL*, std::shared_ptr<Transfer>> running_;

  std::mutex mutex_;
  std::vector<Command> commands_;  // waiting to be taken in, oldest first
  bool stopping_ = false;

  std::thread thread_;  // last: starts once the members above are ready
};

}  // namespace platform::http
