#pragma once
// The request object through which the service client posts a request document and polls for
// the answer, and the factory each send makes one with. Production requests go over HTTP; a
// test or a benchmark gives the control a factory of requests that answer without the network.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pellumar {

// The operations of the asynchronous HTTP request (platform::http::XmlHttpRequest) that the
// service client uses, with the same contracts and ready-state numbers.
class ServiceRequest {
 public:
  virtual ~ServiceRequest() = default;
  virtual void Open(std::string_view method, std::string_view url, bool asynchronous) = 0;
  virtual void Send(std::string_view body) = 0;
  virtual int ReadyState() = 0;
  virtual const std::string& StatusText() = 0;
  virtual const std::string& ResponseText() = 0;
  // Waits up to `at_most` until the ready state is at least `state`; answers the ready state
  // reached. For callers that own their thread.
  virtual int WaitForReadyState(int state, std::chrono::milliseconds at_most) = 0;
};

using ServiceRequestFactory = std::function<std::unique_ptr<ServiceRequest>()>;

// A new HTTP request.
std::unique_ptr<ServiceRequest> MakeHttpServiceRequest();

}  // namespace pellumar
