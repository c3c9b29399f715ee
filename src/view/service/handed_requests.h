#pragma once
// Test double of the request factory handed to the control: each request is made by a factory
// the test may replace (HTTP by default), and the test sees the one the control holds, to wait
// for its answer, and how many the control made.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "view/service/service_request.h"

namespace pellumar {

class HandedRequests {
 public:
  HandedRequests() = default;
  HandedRequests(const HandedRequests&) = delete;
  HandedRequests& operator=(const HandedRequests&) = delete;

  // The factory to hand the control; this object must outlive every request it makes.
  ServiceRequestFactory Factory() {
    return [this] { return std::make_unique<Watched>(*this, make_request_()); };
  }
  // Requests made from now on are made by `make_request`.
  void MakeWith(ServiceRequestFactory make_request) { make_request_ = std::move(make_request); }

  // The request the control made last, while it holds it; null once it dropped it.
  ServiceRequest* Held() const { return held_; }
  // The number of requests the control made.
  std::size_t Made() const { return made_; }

 private:
  // Forwards to the request made; the control dropping it is seen as no request held.
  class Watched final : public ServiceRequest {
   public:
    Watched(HandedRequests& owner, std::unique_ptr<ServiceRequest> request)
        : owner_(owner), request_(std::move(request)) {
      owner_.held_ = this;
      ++owner_.made_;
    }
    ~Watched() override {
      if (owner_.held_ == this) owner_.held_ = nullptr;
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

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
    HandedRequests& owner_;
    std::unique_ptr<ServiceRequest> request_;
  };

  ServiceRequestFactory make_request_ = MakeHttpServiceRequest;
  ServiceRequest* held_ = nullptr;
  std::size_t made_ = 0;
};

}  // namespace pellumar
