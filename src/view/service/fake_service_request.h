#pragma once
// Test double of the service's requests, for tests and benchmarks: requests that answer without
// the network. A request takes its answer when it is sent, from the address it was opened on and
// the body sent; it is then complete (ready state 4), or held (ready state 1, never completing),
// as a server that does not answer holds it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "view/service/service_request.h"

namespace pellumar {

// What a fake request answers: the status text and the response text (ANSI), or nothing ever.
struct FakeAnswer {
  std::string response_text;
  std::string status_text = "OK";
  bool held = false;

  // The answer of a server that never answers.
  static FakeAnswer Held() {
    FakeAnswer answer;
    answer.held = true;
    return answer;
  }
};

// The answer to a request opened on `url` with `body` sent.
using FakeAnswering = std::function<FakeAnswer(std::string_view url, std::string_view body)>;

class FakeServiceRequest final : public ServiceRequest {
 public:
  explicit FakeServiceRequest(FakeAnswering answer) : answer_(std::move(answer)) {}

  void Open(std::string_view, std::string_view url, bool) override {
    url_ = url;
    ready_state_ = 1;
  }
  void Send(std::string_view body) override {
    FakeAnswer answer = answer_(url_, body);
    if (answer.held) return;
    status_text_ = std::move(answer.status_text);
    response_text_ = std::move(answer.response_text);
    ready_state_ = 4;
  }
  int ReadyState() override { return ready_state_; }
  const std::string& StatusText() override { return status_text_; }
  const std::string& ResponseText() override { return response_text_; }
  int WaitForReadyState(int, std::chrono::milliseconds) override { return ready_state_; }

 private:
  FakeAnswering answer_;
  std::string url_;
  int ready_state_ = 0;
  std::string status_text_;
  std::string response_text_;
};

// A factory of requests that all answer through `answer`.
inline ServiceRequestFactory FakeRequests(FakeAnswering answer) {
  return [answer = std::move(answer)] { return std::make_unique<FakeServiceRequest>(answer); };
}

}  // namespace pellumar
