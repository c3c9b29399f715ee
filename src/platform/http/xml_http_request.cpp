#include "platform/http/xml_http_request.h"

#include <curl/curl.h>

#include <cstdlib>
#include <new>
#include <utility>

#include "platform/http/response_text.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace platform::http {
namespace {

using text::RuntimeError;

// Loopback never goes through a proxy; hosts the user exempts stay exempt.
constexpr std::string_view kLoopbackHosts = "localhost,127.0.0.1,::1";

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

void InitialiseCurlOnce() {
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) {
    throw RuntimeError(text::kInvalidCall,
                       std::string("The HTTP library cannot start: ") + curl_easy_strerror(code));
  }
}

std::string NoProxyHosts() {
  const char* user = std::getenv("no_proxy");
  if (user == nullptr || *user == '\0') user = std::getenv("NO_PROXY");
  std::string hosts(kLoopbackHosts);
  if (user != nullptr && *user != '\0') hosts = std::string(user) + "," + hosts;
  return hosts;
}

// The scheme of an absolute URL, lower case, or empty when the text is no URL.
std::string SchemeOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) throw std::bad_alloc();
  std::string scheme;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
    scheme = part;
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return scheme;
}

void Check(CURLcode code) {
  if (code != CURLE_OK) throw RuntimeError(text::kInvalidCall, curl_easy_strerror(code));
}

void Check(CURLMcode code) {
  if (code != CURLM_OK) throw RuntimeError(text::kInvalidCall, curl_multi_strerror(code));
}

}  // namespace

// One transfer: its multi and easy handles and what they point into. Destroying it aborts the
// transfer and closes its connection.
struct XmlHttpRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool added = false;
  bool is_get = false;
  std::string url;
  std::string body;  // UTF-8, must outlive the transfer
  char error[CURL_ERROR_SIZE] = {};

  Transfer() : multi(curl_multi_init()), easy(curl_easy_init()) {
    if (multi == nullptr || easy == nullptr) {
      Release();
      throw RuntimeError(text::kInvalidCall, "The HTTP request cannot be created.");
    }
  }
  ~Transfer() { Release(); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void Release() {
    if (added) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
    if (headers != nullptr) curl_slist_free_all(headers);
    added = false;
    easy = nullptr;
    multi = nullptr;
    headers = nullptr;
  }
};

XmlHttpRequest::XmlHttpRequest() = default;
XmlHttpRequest::~XmlHttpRequest() = default;

void XmlHttpRequest::Open(std::string_view method, std::string_view url, bool asynchronous) {
  InitialiseCurlOnce();
  transfer_.reset();
  ready_state_ = kUninitialized;
  sent_ = false;
  status_ = 0;
  status_text_.clear();
  content_type_.clear();
  body_received_.clear();
  response_text_.clear();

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

  auto transfer = std::make_unique<Transfer>();
  transfer->url = std::move(target);
  transfer->is_get = verb == "GET";
  transfer_ = std::move(transfer);
  asynchronous_ = asynchronous;
  ready_state_ = kOpened;
}

void XmlHttpRequest::Send(std::string_view body) {
  if (transfer_ == nullptr || sent_) {
    throw RuntimeError(text::kInvalidCall,
                       sent_ ? "The request has already been sent." : "The request is not opened.");
  }
  Transfer& t = *transfer_;
  CURL* easy = t.easy;
  Check(curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str()));
  Check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  Check(curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1));
  Check(curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyHosts().c_str()));
  Check(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  Check(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error));
  Check(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &XmlHttpRequest::OnHeader));
  Check(curl_easy_setopt(easy, CURLOPT_HEADERDATA, this));
  Check(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &XmlHttpRequest::OnBody));
  Check(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
  if (t.is_get) {
    Check(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
  } else {
    t.body = text::AnsiToUtf8(body);
    for (const char* header : {"Content-Type: text/xml; charset=UTF-8", "Expect:"}) {
      curl_slist* extended = curl_slist_append(t.headers, header);
      if (extended == nullptr) throw std::bad_alloc();
      t.headers = extended;
    }
    Check(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers));
    Check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(t.body.size())));
    Check(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data()));
  }
  Check(curl_multi_add_handle(t.multi, easy));
  t.added = true;
  sent_ = true;

  ReadyState();
  if (!asynchronous_) {
    while (ReadyState() != kDone) WaitForActivity(std::chrono::seconds(1));
  }
}

int XmlHttpRequest::ReadyState() {
  if (transfer_ == nullptr || !sent_ || ready_state_ == kDone) return ready_state_;
  int running = 0;
  if (const CURLMcode code = curl_multi_perform(transfer_->multi, &running); code != CURLM_OK) {
    Fail(curl_multi_strerror(code));
    return ready_state_;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode result = message->data.result;
    if (result == CURLE_OK) {
      response_text_ = DecodeResponseText(content_type_, body_received_);
      EndTransfer();
    } else {
      Fail(transfer_->error[0] != '\0' ? transfer_->error : curl_easy_strerror(result));
    }
    break;
  }
  return ready_state_;
}

long XmlHttpRequest::Status() const { return ready_state_ >= kHeadersReceived ? status_ : 0; }

const std::string& XmlHttpRequest::StatusText() const {
  static const std::string kNone;
  return ready_state_ >= kHeadersReceived ? status_text_ : kNone;
}

void XmlHttpRequest::WaitForActivity(std::chrono::milliseconds at_most) {
  if (transfer_ == nullptr || !sent_ || ready_state_ == kDone) return;
  curl_multi_poll(transfer_->multi, nullptr, 0, static_cast<int>(at_most.count()), nullptr);
}

void XmlHttpRequest::Fail(const std::string& what_failed) {
  status_ = 0;
  status_text_ = what_failed;
  response_text_.clear();
  EndTransfer();
}

void XmlHttpRequest::EndTransfer() {
  std::string().swap(body_received_);
  ready_state_ = kDone;
  transfer_.reset();
}

std::size_t XmlHttpRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<XmlHttpRequest*>(self);
  const std::string_view line = WithoutLineEnd(std::string_view(data, size * count));
  if (line.starts_with("HTTP/")) {
    // "HTTP/1.1 200 OK": a new response begins (an interim 1xx answer may come first).
    const auto code_start = line.find(' ');
    long code = 0;
    std::string_view reason;
    if (code_start != std::string_view::npos) {
      const std::string_view rest = line.substr(code_start + 1);
      for (std::size_t i = 0; i < rest.size() && i < 3 && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        code = code * 10 + (rest[i] - '0');
      }
      if (rest.size() > 4 && rest[3] == ' ') reason = rest.substr(4);
    }
    request.status_ = code;
    request.status_text_.assign(reason);
    request.content_type_.clear();
  } else if (line.empty()) {
    if (request.status_ >= 200 && request.ready_state_ < kHeadersReceived) {
      request.ready_state_ = kHeadersReceived;
    }
  } else if (text::StartsWithIgnoringCase(line, "Content-Type:")) {
    request.content_type_.assign(text::TrimWhitespace(line.substr(13)));
  }
  return size * count;
}

std::size_t XmlHttpRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<XmlHttpRequest*>(self);
  request.body_received_.append(data, size * count);
  if (request.ready_state_ < kReceiving) request.ready_state_ = kReceiving;
  return size * count;
}

}  // namespace platform::http
