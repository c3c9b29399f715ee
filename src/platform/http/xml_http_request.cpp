/*
 * Checks a request's method and URL on Open, hands the exchange to the shared transfer thread as a
 * Transfer on Send, and keeps a local copy of what that transfer has published. Every reader
 * refreshes that copy before it answers. Open must come before Send, and the same opening can be
 * sent only once. Drop aborts an unfinished transfer when the object is opened again or destroyed.
 */
#include "platform/http/xml_http_request.h"

#include <curl/curl.h>

#include <new>
#include <optional>
#include <utility>

#include "platform/http/transfer.h"
#include "platform/http/transfer_thread.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace platform::http {
namespace {

using text::RuntimeError;

// The scheme of an absolute URL, lower case, or empty when the text is no URL.
std::string SchemeOf(const std::string& url) {
  CURLU* parsed = curl_url();
  // curl_url returns null only when it cannot allocate the handle.
  if (parsed == nullptr) throw std::bad_alloc();
  std::string scheme;
  char* part = nullptr;
  // The flag lets a URL with a scheme libcurl cannot fetch still parse, so its scheme comes back
  // and the caller refuses it by name; text with no scheme at all, such as "xml.asp", fails to
  // parse and gives an empty scheme.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
    scheme = part;
  }
  // `part` stays null when either step fails, and curl_free accepts null.
  curl_free(part);
  curl_url_cleanup(parsed);
  return scheme;
}

}  // namespace

XmlHttpRequest::XmlHttpRequest() = default;

XmlHttpRequest::~XmlHttpRequest() { Drop(); }

void XmlHttpRequest::Open(std::string_view method, std::string_view url, bool asynchronous) {
  TransferThread::Instance();  // starts the HTTP library before its first use
  // The old transfer is dropped and the copy reset before any check, so a throwing Open leaves the
  // object unopened with no transfer.
  Drop();
  shown_ = {};

  // Upper-casing lets "get" and "Post" through, and they are sent as GET and POST.
  const std::string verb = text::UCase(method);
  if (verb != "GET" && verb != "POST") {
    throw RuntimeError(text::kInvalidCall,
                       "The HTTP method is not supported: \"" + std::string(method) + "\".");
  }
  if (url.empty()) throw RuntimeError(text::kInvalidCall, "The URL is empty.");
  std::string target(url);
  const std::string scheme = SchemeOf(target);
  if (scheme != "http" && scheme != "https") {
    throw RuntimeError(text::kInvalidCall,
                       "The URL does not use the http or https protocol: \"" + target + "\".");
  }

  url_ = std::move(target);
  is_get_ = verb == "GET";
  asynchronous_ = asynchronous;
  // The state is set last, only after every check has passed.
  shown_.ready_state = kOpened;
}

void XmlHttpRequest::Send(std::string_view body) {
  if (shown_.ready_state == kUninitialized || transfer_ != nullptr) {
    throw RuntimeError(text::kInvalidCall, transfer_ != nullptr
                                               ? "The request has already been sent."
                                               : "The request is not opened.");
  }
  // The transfer is stored only after Start returns, so if Start throws, `transfer_` stays null
  // and Send may be called again.
  auto transfer = std::make_shared<Transfer>(url_, is_get_, body);
  TransferThread::Instance().Start(transfer);
  transfer_ = std::move(transfer);
  // A synchronous send waits with no deadline until the transfer reports done.
  if (!asynchronous_) transfer_->WaitFor(kDone, std::nullopt);
  // Refreshing here lets ReadyState show kDone right after a synchronous Send.
  Refresh();
}

int XmlHttpRequest::ReadyState() {
  Refresh();
  return shown_.ready_state;
}

long XmlHttpRequest::Status() {
  Refresh();
  return shown_.status;
}

const std::string& XmlHttpRequest::StatusText() {
  Refresh();
  return shown_.status_text;
}

const std::string& XmlHttpRequest::ResponseText() {
  Refresh();
  return shown_.response_text;
}

int XmlHttpRequest::WaitForReadyState(int state, std::chrono::milliseconds at_most) {
  // Before Send there is nothing to wait on, and the current state is returned at once.
  if (transfer_ != nullptr) transfer_->WaitFor(state, std::chrono::steady_clock::now() + at_most);
  return ReadyState();
}

void XmlHttpRequest::Refresh() {
  // Once the copy shows kDone it is never overwritten, so the references that StatusText and
  // ResponseText returned stay valid and unchanged.
  if (transfer_ != nullptr && shown_.ready_state != kDone) transfer_->TakePublished(shown_);
}

void XmlHttpRequest::Drop() {
  if (transfer_ == nullptr) return;
  // A transfer that the copy already shows as done is released without an abort.
  if (shown_.ready_state != kDone) TransferThread::Instance().Abort(transfer_);
  transfer_.reset();
}

}  // namespace platform::http
