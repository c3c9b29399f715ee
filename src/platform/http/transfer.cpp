/*
 * Runs one HTTP exchange on a libcurl easy handle and publishes its progress as ready states under
 * a lock. The constructor registers callbacks that all receive the Transfer itself. OnHeader
 * tracks status, reason and Content-Type for each response head and publishes kHeadersReceived
 * once a final head ends. OnBody collects the body up to kMaxResponseBytes and publishes
 * kReceiving. OnNewSocket and OnSending together decide whether libcurl may send the request
 * again. The transfer thread then calls SendAgainOnNewConnection, and Finish or Fail, which free
 * the handle and publish kDone; other threads read through TakePublished and WaitFor.
 */
#include "platform/http/transfer.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "platform/http/connection_watch.h"
#include "platform/http/response_text.h"
#include "platform/http/xml_http_request.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace platform::http {
namespace {

using text::RuntimeError;
using Request = XmlHttpRequest;

constexpr char kAnswerCut[] = "The connection closed before the whole answer arrived.";

// Loopback never goes through a proxy; hosts the user exempts stay exempt.
constexpr std::string_view kLoopbackHosts = "localhost,127.0.0.1,::1";

// Strips every trailing CR and LF, so "Content-Type: a\r\n" compares as "Content-Type: a" and the
// blank line ending a head becomes empty.
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string NoProxyHosts() {
  const char* user = std::getenv("no_proxy");
  if (user == nullptr || *user == '\0') user = std::getenv("NO_PROXY");
  std::string hosts(kLoopbackHosts);
  if (user != nullptr && *user != '\0') hosts = std::string(user) + "," + hosts;
  return hosts;
}

// A failing setopt becomes RuntimeError with libcurl's message, which the constructor's catch
// block relies on to free the handle and rethrow.
void Check(CURLcode code) {
  if (code != CURLE_OK) throw RuntimeError(text::kInvalidCall, curl_easy_strerror(code));
}

}  // namespace

Transfer::Transfer(std::string url, bool is_get, std::string_view body)
    : easy_(curl_easy_init()), url_(std::move(url)), reached_(Request::kOpened) {
  // Published as opened from the start, so a reader sees kOpened before any callback runs.
  published_.ready_state = Request::kOpened;
  if (easy_ == nullptr) throw RuntimeError(text::kInvalidCall, "The HTTP request cannot be made.");
  try {
    Check(curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str()));
    Check(curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https"));
    Check(curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1));
    Check(curl_easy_setopt(easy_, CURLOPT_NOPROXY, NoProxyHosts().c_str()));
    Check(curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L));
    // libcurl writes its own description of a failure here; Finish prefers it to the generic text
    // of the result code.
    Check(curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_));
    Check(curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader));
    Check(curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this));
    Check(curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::OnBody));
    Check(curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this));
    Check(curl_easy_setopt(easy_, CURLOPT_SOCKOPTFUNCTION, &Transfer::OnNewSocket));
    Check(curl_easy_setopt(easy_, CURLOPT_SOCKOPTDATA, this));
    Check(curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &Transfer::OnSending));
    Check(curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this));
    // A GET returns here, leaving headers_ null and body_ empty.
    if (is_get) {
      Check(curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L));
      return;
    }
    // Kept in a member because CURLOPT_POSTFIELDS points into the data rather than copying it, so
    // body_ must stay put until Release.
    body_ = text::AnsiToUtf8(body);
    // The empty "Expect:" header stops libcurl from sending Expect: 100-continue and waiting
    // before the body.
    for (const char* header : {"Content-Type: text/xml; charset=UTF-8", "Expect:"}) {
      // On failure the append returns null and leaves the old list as it was, so headers_ is
      // replaced only on success and Release can still free it.
      curl_slist* extended = curl_slist_append(headers_, header);
      if (extended == nullptr) throw std::bad_alloc();
      headers_ = extended;
    }
    Check(curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_));
    // An explicit size sends all of body_'s bytes, rather than letting libcurl measure the data up
    // to its first zero byte.
    Check(curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(body_.size())));
    Check(curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data()));
  } catch (...) {
    // A constructor that throws runs no destructor, so what was set up so far is freed here.
    Release();
    throw;
  }
}

Transfer::~Transfer() { Release(); }

void Transfer::Release() {
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  if (headers_ != nullptr) curl_slist_free_all(headers_);
  easy_ = nullptr;
  headers_ = nullptr;
  // Swapping with empty strings frees their memory, not just their contents; body_ goes only after
  // the handle that points into it.
  std::string().swap(body_);
  std::string().swap(received_);
}

void Transfer::WatchedBy(ConnectionWatch& watch) {
  watch_ = &watch;
  watch.Watch(easy_);
}

bool Transfer::SendAgainOnNewConnection() {
  // A resend is granted only when OnSending stopped libcurl's own resend and the watch reported
  // the kept connection closed before any answer. FRESH_CONNECT forces a new connection, and
  // resetting sent_ makes OnSending treat the next sending as a first one.
  if (!resend_stopped_ || !dropped_) return false;
  // If the option cannot be set, resend_stopped_ is still set, so Finish reports the answer as
  // cut.
  if (curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L) != CURLE_OK) return false;
  resend_stopped_ = false;
  dropped_ = false;
  sent_ = false;
  error_[0] = '\0';
  return true;
}

void Transfer::Finish(CURLcode result) {
  // Checked first, so the write error libcurl reports after OnBody refused data shows as the size
  // limit, given in whole MiB rounded down.
  if (too_long_) {
    Fail("The answer is larger than the " + std::to_string(kMaxResponseBytes >> 20) +
         " MiB an answer may have.");
    return;
  }
  // libcurl takes a connection closed within an answer's head for the end of an answer without
  // a body.
  if (resend_stopped_ || (result == CURLE_OK && reached_ < Request::kHeadersReceived)) {
    Fail(kAnswerCut);
    return;
  }
  if (result != CURLE_OK) {
    Fail(error_[0] != '\0' ? error_ : curl_easy_strerror(result));
    return;
  }
  // Decoded before Release frees received_.
  std::string response_text = DecodeResponseText(content_type_, received_);
  Release();
  Publish(Request::kDone, std::move(response_text));
}

void Transfer::Fail(const std::string& what_failed) {
  Release();
  // Status 0 and the failure text replace whatever status the last head gave.
  status_ = 0;
  status_text_ = what_failed;
  Publish(Request::kDone);
}

void Transfer::Publish(int state, std::string response_text) {
  // reached_ is the transfer thread's own copy, read by the callbacks without the lock; only
  // published_ is shared, and waiters are woken after the lock is released.
  reached_ = state;
  {
    std::lock_guard lock(mutex_);
    published_.ready_state = state;
    published_.status = status_;
    published_.status_text = status_text_;
    published_.response_text = std::move(response_text);
  }
  changed_.notify_all();
}

void Transfer::TakePublished(PublishedState& shown) {
  std::lock_guard lock(mutex_);
  // Nothing is copied while the state has not moved. Because the text is moved out, only the first
  // PublishedState to take a given state receives it.
  if (published_.ready_state == shown.ready_state) return;
  shown.ready_state = published_.ready_state;
  shown.status = published_.status;
  shown.status_text = published_.status_text;
  shown.response_text = std::move(published_.response_text);
}

void Transfer::WaitFor(int state, std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::unique_lock lock(mutex_);
  const auto reached = [&] { return published_.ready_state >= state; };
  // The predicate form rechecks after spurious wakeups; with a deadline it may return before the
  // state is reached, so callers check what TakePublished gives.
  if (deadline) {
    changed_.wait_until(lock, *deadline, reached);
  } else {
    changed_.wait(lock, reached);
  }
}

std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  const std::string_view line = WithoutLineEnd(std::string_view(data, size * count));
  // libcurl hands over one header line per call, including the status lines of interim responses
  // and the blank line ending each head; a return other than size * count aborts the transfer.
  if (line.starts_with("HTTP/")) {
    // "HTTP/1.1 200 OK": a new response begins (an interim 1xx answer may come first).
    const auto code_start = line.find(' ');
    long code = 0;
    std::string_view reason;
    if (code_start != std::string_view::npos) {
      const std::string_view rest = line.substr(code_start + 1);
      // Reads up to three digits after the first space: "HTTP/1.1 404 Not Found" gives 404 and
      // reason "Not Found"; no digits leave 0.
      for (std::size_t i = 0; i < rest.size() && i < 3 && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        code = code * 10 + (rest[i] - '0');
      }
      // A reason needs a space after the three digits and at least one character after that, so
      // "HTTP/1.1 204 " leaves it empty.
      if (rest.size() > 4 && rest[3] == ' ') reason = rest.substr(4);
    }
    transfer.status_ = code;
    transfer.status_text_.assign(reason);
    // Each new status line drops the previous head's Content-Type, so an interim head cannot lend
    // its own to the final one.
    transfer.content_type_.clear();
  } else if (line.empty()) {
    // Only a final head (status 200 or more) publishes kHeadersReceived, and only once; the blank
    // line after a 100 Continue head is passed over.
    if (transfer.status_ >= 200 && transfer.reached_ < Request::kHeadersReceived) {
      transfer.Publish(Request::kHeadersReceived);
    }
  } else if (text::StartsWithIgnoringCase(line, "Content-Type:")) {
    // 13 is the length of "Content-Type:"; the value keeps its parameters for DecodeResponseText.
    transfer.content_type_.assign(text::TrimWhitespace(line.substr(13)));
  }
  return size * count;
}

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  // Compared against the room left rather than by adding, so the test cannot overflow while
  // received_ stays within kMaxResponseBytes.
  if (size * count > kMaxResponseBytes - transfer.received_.size()) {
    transfer.too_long_ = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  transfer.received_.append(data, size * count);
  if (transfer.reached_ < Request::kReceiving) transfer.Publish(Request::kReceiving);
  return size * count;
}

int Transfer::OnNewSocket(void* self, curl_socket_t, curlsocktype purpose) {
  // Marks that libcurl opened a socket for a connection; OnSending takes this to mean the next
  // sending goes out on a new connection, not a kept one.
  if (purpose == CURLSOCKTYPE_IPCXN) static_cast<Transfer*>(self)->connecting_ = true;
  return CURL_SOCKOPT_OK;
}

// Called right before each sending of the request.
int Transfer::OnSending(void* self, char*, char*, int, int local_port) {
  auto& transfer = *static_cast<Transfer*>(self);
  // Reading and clearing together means only the first sending after a socket opened counts as on
  // a new connection.
  const bool on_new_connection = std::exchange(transfer.connecting_, false);
  if (transfer.sent_) {
    // libcurl sends the request again by itself: let through once, on a new connection, for a
    // dropped request; otherwise stopped, for the exchange to decide.
    if (on_new_connection && std::exchange(transfer.dropped_, false)) return CURL_PREREQFUNC_OK;
    transfer.resend_stopped_ = true;
    return CURL_PREREQFUNC_ABORT;
  }
  transfer.sent_ = true;
  // Only a first sending on a kept connection is reported to the watch, which can then report
  // through ConnectionClosed how that connection closed.
  if (!on_new_connection && transfer.watch_ != nullptr) {
    transfer.watch_->Sending(local_port, transfer);
  }
  return CURL_PREREQFUNC_OK;
}

}  // namespace platform::http
