#pragma once
// The customer identifier is a secret: the texts the control keeps, shows or saves hold it
// masked.

#include <string>
#include <string_view>

#include "platform/text/strings.h"

namespace pellumar {

// `text` with every occurrence of the customer identifier replaced by "000000000", the form in
// which requests, answers and the values read from them are kept. An empty identifier leaves the
// text as it is.
inline std::string MaskCustomerId(std::string_view text, std::string_view customer_id) {
  return platform::text::Replace(text, customer_id, "000000000");
}

}  // namespace pellumar
