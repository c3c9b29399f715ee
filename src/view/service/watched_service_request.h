#pragma once
// Test double of the service's requests, for tests and benchmarks that own their thread: requests
// over HTTP of which the last one made is watched, so that the caller can wait for its answer
// while the control still holds it, as a poll of the control would find it.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/http/xml_http_request.h"
#include "view/service/service_request.h"

namespace pellumar {

class WatchedHttpRequests {
 public:
  // The factory to hand the control: each request goes over HTTP and is the one watched.
  ServiceRequestFactory Factory() {
    return [this]() -> std::unique_ptr<ServiceRequest> {
      std::shared_ptr<ServiceRequest> request = MakeHttpServiceRequest();
      last_ = request;
      return std::make_unique<Shared>(std::move(request));
    };
  }

  // Waits up to `at_most` until the last request made has its answer, or has failed; at once
  // when the control no longer holds it.
  void WaitForAnswer(std::chrono::milliseconds at_most) {
    if (const std::shared_ptr<ServiceRequest> request = last_.lock()) {
      request->WaitForReadyState(platform::http::XmlHttpRequest::kDone, at_most);
    }
  }

 private:
  // The control's hold on a request the watcher also sees.
  class Shared final : public ServiceRequest {
   public:
    explicit Shared(std::shared_ptr<ServiceRequest> request) : request_(std::move(request)) {}
    void Open(std::string_view method, std::string_view url, bool asynchronous) override {
      request_->Open(method, url, asynchronous);
    }
    void Send(std::string_view body) override { request_->Send(body); }
    int ReadyState() override { return request_->ReadyState(); }
    const std::string& StatusText() override { return request_->StatusText(); }
    const std::string& ResponseText() override { return request_->ResponseText(); }
    int WaitForReadyState(int state, std::chrono::milliseconds at_most) override {
      return request_->WaitForReadyState(state, at_most);
    }

   private:
    std::shared_ptr<ServiceRequest> request_;
  };

  std::weak_ptr<ServiceRequest> last_;
};

}  // namespace pellumar
