#pragma once
// For tests and benchmarks: service requests that answer at once, without the network. Each
// request is complete (ready state 4, status text "OK") as soon as it is sent, its answer made
// from the body sent.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "view/service/service_request.h"

namespace pellumar {

// The answer to a request body (both ANSI texts).
using CannedAnswer = std::function<std::string(std::string_view request_body)>;

class CannedServiceRequest final : public ServiceRequest {
 public:
  explicit CannedServiceRequest(CannedAnswer answer) : answer_(std::move(answer)) {}

  void Open(std::string_view, std::string_view, bool) override { ready_state_ = 1; }
  void Send(std::string_view body) override {
    response_text_ = answer_(body);
    ready_state_ = 4;
  }
  int ReadyState() override { return ready_state_; }
  const std::string& StatusText() override { return status_text_; }
  const std::string& ResponseText() override { return response_text_; }
  int WaitForReadyState(int, std::chrono::milliseconds) override { return ready_state_; }

 private:
  CannedAnswer answer_;
  int ready_state_ = 0;
  std::string status_text_ = "OK";
  std::string response_text_;
};

// A factory of requests that all answer through `answer`.
inline ServiceRequestFactory CannedRequests(CannedAnswer answer) {
  return [answer = std::move(answer)] { return std::make_unique<CannedServiceRequest>(answer); };
}

}  // namespace pellumar
