#pragma once
// Late binding: an object whose operations are called by number with Variant arguments.

#include <cstdint>
#include <span>

#include "platform/com/variant.h"

namespace platform::com {

using DispId = std::int32_t;

class IDispatch {
 public:
  virtual ~IDispatch() = default;
  // Calls operation `id` with `args` in the order written at the call site. Raises
  // platform::text::RuntimeError for an unknown operation, a wrong argument count or type, or a
  // failure of the operation itself.
  virtual Variant Invoke(DispId id, std::span<const Variant> args) = 0;
};

}  // namespace platform::com
