#pragma once
// Test helpers for the run-time's errors.

#include <gmock/gmock.h>

#include "platform/text/runtime_error.h"

namespace testing_support {

// The number of the run-time error that `call` raises, or 0 when it raises none.
template <class Call>
long ErrorOf(Call&& call) {
  try {
    call();
  } catch (const platform::text::RuntimeError& error) {
    return error.Number();
  }
  return 0;
}

// Matches a callable that raises the run-time error `number`.
inline auto RaisesError(long number) {
  using platform::text::RuntimeError;
  return ::testing::Throws<RuntimeError>(::testing::Property(&RuntimeError::Number, number));
}

}  // namespace testing_support
