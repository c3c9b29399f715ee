#pragma once
// One HTTP exchange of a request object, shared between the request object on its own thread and
// the transfer thread that runs it. The libcurl easy handle, the callbacks and the answer as it
// arrives belong to the transfer thread once the exchange is handed to it; the request object
// sees only what the transfer thread publishes, under the exchange's lock.
//
// The request goes out on a connection an earlier exchange with the server left open, when there
// is one. Such a kept connection may have been closed by the server while idle, as servers close
// them, just as the request went out: the request is dropped when the kept connection is closed or
// reset, or fails to take the request, before any byte of an answer has arrived on it. A dropped
// request is sent once more, on a new connection, and only the outcome of that is the exchange's.
// A request on a new connection is never sent again; neither is one whose connection closed once
// part of an answer had arrived, however little. libcurl sends a request again by itself when its
// kept connection closes before a whole first line of an answer, more than once if need be and
// on any kept connection; the exchange lets that through only as the one sending again, on a new
// connection, of a dropped request, and stops it otherwise.

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/published_state.h"

namespace platform::http {

class ConnectionWatch;

class Transfer {
 public:
  // A request to `url` at ready state 1: a GET (`body` is not sent) or a POST of the ANSI text
  // `body` in UTF-8. Raises platform::text::RuntimeError when libcurl cannot prepare it.
  Transfer(std::string url, bool is_get, std::string_view body);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // --- The transfer thread's side ---
  CURL* Easy() const { return easy_; }
  // The exchange runs under `watch`, which tells it how a kept connection it went out on closed.
  void WatchedBy(ConnectionWatch& watch);
  // The kept connection the request went out on has closed: after part of an answer, or before
  // any of it (the request was dropped).
  void ConnectionClosed(bool answer_began) { dropped_ = !answer_began; }
  // True when libcurl ended the exchange only for its dropped request to be sent again, on a new
  // connection; the easy handle is then set for that, to go back into the multi handle. False
  // when the exchange is to end: `Finish` then ends it.
  bool SendAgainOnNewConnection();
  // Ends the exchange with libcurl's result once the easy handle is out of the multi handle:
  // publishes ready state 4 with the decoded answer, or with status 0 and what failed.
  void Finish(CURLcode result);
  // Ends the exchange as failed with `what_failed`, the easy handle out of any multi handle.
  void Fail(const std::string& what_failed);

  // --- Any thread ---
  // Copies what has been published into `shown` when its ready state differs from the one
  // `shown` holds; the answer's text is moved, not copied.
  void TakePublished(PublishedState& shown);
  // Waits until the published ready state is at least `state`, or until `deadline` when there is
  // one.
  void WaitFor(int state, std::optional<std::chrono::steady_clock::time_point> deadline);

 private:
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static int OnNewSocket(void* self, curl_socket_t socket, curlsocktype purpose);
  static int OnSending(void* self, char* server_ip, char* local_ip, int server_port,
                       int local_port);
  // Publishes ready state `state` with the status seen so far and `response_text`.
  void Publish(int state, std::string response_text = {});
  // Frees the easy handle and what it points into.
  void Release();

  // The transfer thread's (before handing over: the creator's).
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string url_;
  std::string body_;  // UTF-8, must outlive the transfer
  char error_[CURL_ERROR_SIZE] = {};
  int reached_;
  long status_ = 0;
  std::string status_text_;
  std::string content_type_;
  std::string received_;
  bool too_long_ = false;  // the body passed kMaxResponseBytes; the transfer was stopped
  ConnectionWatch* watch_ = nullptr;
  bool connecting_ = false;      // a new connection is being made for the request's next sending
  bool sent_ = false;            // the request has gone out
  bool dropped_ = false;         // its kept connection closed before any byte of an answer
  bool resend_stopped_ = false;  // libcurl was stopped from sending it again

  // Shared, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  PublishedState published_;
};

}  // namespace platform::http
