#pragma once
// The HTTP request object with which the service client posts a document and then polls for the
// answer from a timer: open with a method, a URL and the asynchronous flag, send, then read the
// ready state until it is 4 and take the status, the status text and the response text.
//
// The exchange runs on the process's HTTP transfer thread from Send to its end, whether or not
// anyone polls; the ready state, status, status text and response text it reaches are published
// to the object, whose readers never block on the network and never do I/O. Releasing the object
// or opening it again aborts a transfer in flight: its connection is closed and none of its work
// touches the object any more.
//
// The process keeps the connection of an exchange open for the next request to the same server,
// whichever object sends it. A request that such a kept connection drops (it closes before any
// byte of an answer) is sent once more, on a new connection; the object shows only the outcome of
// that (see transfer.h).

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http/published_state.h"

namespace platform::http {

class Transfer;

// The most bytes of body an exchange reads. A longer answer, whatever length it announces, ends
// the exchange as a transport failure at the byte past the limit: status 0, a status text that
// says so, no response text.
inline constexpr std::size_t kMaxResponseBytes = 1024 * 1024;

class XmlHttpRequest {
 public:
  enum ReadyStateValue : int {
    kUninitialized = 0,    // created, not opened
    kOpened = 1,           // opened; after Send the request is on its way, nothing received yet
    kHeadersReceived = 2,  // the final status line and headers have arrived
    kReceiving = 3,        // part of the body has arrived
    kDone = 4,             // the answer is complete, or the transfer failed
  };

  XmlHttpRequest();
  ~XmlHttpRequest();
  XmlHttpRequest(const XmlHttpRequest&) = delete;
  XmlHttpRequest& operator=(const XmlHttpRequest&) = delete;

  // Prepares a request; a transfer still in flight from an earlier Open is aborted. `method` is
  // "GET" or "POST" in any case. Raises platform::text::RuntimeError (invalid call) for another
  // method or a URL that is empty or not an http or https URL; the object then stays unopened.
  void Open(std::string_view method, std::string_view url, bool asynchronous);

  // Sends the request. `body` is a text of the system (ANSI); it goes out in UTF-8 with the
  // content type "text/xml; charset=UTF-8", without waiting for a "100 Continue" (a GET sends no
  // body). Asynchronous: hands the exchange to the transfer thread and returns; synchronous:
  // returns when the exchange has ended.
  // Raises RuntimeError (invalid call) when the object is not opened or was already sent.
  void Send(std::string_view body);

  // The ready state the exchange has reached.
  int ReadyState();

  // The HTTP status code once headers have arrived; 0 before, and after a transfer failure.
  long Status();

  // The reason phrase exactly as the server wrote it (blanks included) once headers have arrived;
  // after a transfer failure, what failed.
  const std::string& StatusText();

  // The whole body as an ANSI text, decoded by the rules of DecodeResponseText, once the ready
  // state is 4; empty before and after a transfer failure.
  const std::string& ResponseText();

  // Waits up to `at_most` until the ready state is at least `state` and answers the ready state
  // then reached. For callers that own their thread (tests, tools, benchmarks); the UI thread
  // polls ReadyState() from a timer instead. The exchange moves on without it.
  int WaitForReadyState(int state, std::chrono::milliseconds at_most);

 private:
  // Takes in what the exchange has published since the last look.
  void Refresh();
  // Aborts the exchange when it has been sent and has not ended, and lets it go.
  void Drop();

  std::string url_;  // opened with
  bool is_get_ = false;
  bool asynchronous_ = true;
  std::shared_ptr<Transfer> transfer_;  // once sent
  PublishedState shown_;
};

}  // namespace platform::http
