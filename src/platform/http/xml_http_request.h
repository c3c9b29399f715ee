#pragma once
// The HTTP request object with which the service client posts a document and then polls for the
// answer from a timer: open with a method, a URL and the asynchronous flag, send, then read the
// ready state until it is 4 and take the status, the status text and the response text.
//
// Built on libcurl's multi interface. Nothing blocks in asynchronous mode: the transfer advances
// only when ReadyState() is read, by one non-blocking step each time. Destroying the object
// aborts a transfer in flight and closes its connection.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace platform::http {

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
  // body). Asynchronous: takes the first non-blocking step of the transfer and returns;
  // synchronous: returns when the transfer has ended.
  // Raises RuntimeError (invalid call) when the object is not opened or was already sent.
  void Send(std::string_view body);

  // Drives the transfer by one non-blocking step and answers the ready state reached.
  int ReadyState();

  // The HTTP status code once headers have arrived; 0 before, and after a transfer failure.
  long Status() const;

  // The reason phrase exactly as the server wrote it (blanks included) once headers have arrived;
  // after a transfer failure, what failed.
  const std::string& StatusText() const;

  // The whole body as an ANSI text, decoded by the rules of DecodeResponseText, once the ready
  // state is 4; empty before and after a transfer failure.
  const std::string& ResponseText() const { return response_text_; }

  // Waits up to `at_most` for network activity of the transfer. For callers that own their
  // thread (tests, command-line tools); the UI thread polls ReadyState() from a timer instead.
  void WaitForActivity(std::chrono::milliseconds at_most);

 private:
  struct Transfer;

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  // Completes the transfer as failed: status 0 and `what_failed` as the status text.
  void Fail(const std::string& what_failed);
  // Marks the request done and releases the transfer and its connection.
  void EndTransfer();

  std::unique_ptr<Transfer> transfer_;
  bool asynchronous_ = true;
  bool sent_ = false;
  int ready_state_ = kUninitialized;
  long status_ = 0;
  std::string status_text_;
  std::string content_type_;
  std::string body_received_;
  std::string response_text_;
};

}  // namespace platform::http
