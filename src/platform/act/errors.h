#pragma once
// The failures ACT!'s stand-in reports, all as platform::text::RuntimeError.

#include <string>

#include "platform/text/runtime_error.h"

namespace platform::act {

enum ActErrorNumber : long {
  // ACT! refused the call (no database, no contact, unknown field or record, too long a value)
  // or its contact database failed.
  kActFailure = platform::text::kObjectError + 1,
  // The object's program has closed (RPC_E_DISCONNECTED).
  kDisconnected = -2147417848,
  kUnknownOperation = 438,    // Object doesn't support this property or method
  kWrongArgumentCount = 450,  // Wrong number of arguments or invalid property assignment
};

// Raises kActFailure with the description.
[[noreturn]] void RaiseActFailure(const std::string& description);

}  // namespace platform::act
