#pragma once
// The customer identifier is a secret: the texts the control keeps, shows or saves hold it
// masked.

#include <string>
#include <string_view>

#include "platform/text/strings.h"

namespace pellumar {

// What stands for the customer identifier in what the control keeps.
inline constexpr std::string_view kMaskedCustomerId = "000000000";

// `text` with every occurrence of the customer identifier replaced by kMaskedCustomerId, the form
// in which the values read from requests and answers are kept. An empty identifier leaves the
// text as it is.
inline std::string MaskCustomerId(std::string_view text, std::string_view customer_id) {
  return platform::text::Replace(text, customer_id, kMaskedCustomerId);
}

}  // namespace pellumar
