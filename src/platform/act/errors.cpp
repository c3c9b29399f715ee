/*
 * Raises kActFailure as a RuntimeError carrying the given description.
 */
#include "platform/act/errors.h"

namespace platform::act {

void RaiseActFailure(const std::string& description) {
  throw platform::text::RuntimeError(kActFailure, description);
}

}  // namespace platform::act
