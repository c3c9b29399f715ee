/*
 * Production ServiceRequest over HTTP: every method forwards unchanged to a platform
 * XmlHttpRequest that the object owns, so callers see the platform's ready states, status and
 * response texts as they are.
 */
#include "view/service/service_request.h"

#include "platform/http/xml_http_request.h"

namespace pellumar {
namespace {

class HttpServiceRequest final : public ServiceRequest {
 public:
  void Open(std::string_view method, std::string_view url, bool asynchronous) override {
    request_.Open(method, url, asynchronous);
  }
  void Send(std::string_view body) override { request_.Send(body); }
  int ReadyState() override { return request_.ReadyState(); }
  const std::string& StatusText() override { return request_.StatusText(); }
  const std::string& ResponseText() override { return request_.ResponseText(); }
  int WaitForReadyState(int state, std::chrono::milliseconds at_most) override {
    return request_.WaitForReadyState(state, at_most);
  }

 private:
  platform::http::XmlHttpRequest request_;
};

}  // namespace

// Each call makes a new request with its own platform request, owned by the caller.
std::unique_ptr<ServiceRequest> MakeHttpServiceRequest() {
  return std::make_unique<HttpServiceRequest>();
}

}  // namespace pellumar
