#pragma once
// The two verification servers with the objects of their exchange: the pending request, how a
// send makes it, and the server list's cipher.

#include <memory>

#include "common/blowfish.h"
#include "view/service/service_request.h"
#include "view/state/server_state.h"

namespace pellumar {

struct Servers : ServerState {
  std::unique_ptr<ServiceRequest> mobjXMLHTTP;  // made at each send
  ServiceRequestFactory make_request;           // how a send makes it
  std::unique_ptr<clsBlowfish> mobjBlowfish;    // the server list's cipher, made on first use
};

}  // namespace pellumar
