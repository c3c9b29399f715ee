#pragma once
// What a request object shows of its exchange, as the transfer thread publishes it.

#include <string>

namespace platform::http {

struct PublishedState {
  int ready_state = 0;
  long status = 0;
  std::string status_text{};
  std::string response_text{};
};

}  // namespace platform::http
