#pragma once
// The value a late-bound call passes and answers. Texts are ANSI-code-page byte strings.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace platform::com {

class IDispatch;

using Variant = std::variant<std::monostate,               // Empty
                             bool,                         // Boolean
                             std::int16_t,                 // Integer
                             std::int32_t,                 // Long
                             double,                       // Double
                             std::string,                  // String
                             std::shared_ptr<IDispatch>>;  // Object

}  // namespace platform::com
