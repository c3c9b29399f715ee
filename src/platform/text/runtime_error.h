#pragma once
// The run-time's error: a number and a description, raised by the system's procedures and caught
// by the error handlers at their callers' boundaries.

#include <stdexcept>
#include <string>

namespace platform::text {

// Error numbers the system raises or tests for.
enum RuntimeErrorNumber : long {
  kInvalidCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kFileNotFound = 53,
  kFileAccessError = 75,
  kPathNotFound = 76,
  // First number of the errors a class raises of its own.
  kObjectError = -2147221504,  // vbObjectError, 0x80040000
};

class RuntimeError : public std::runtime_error {
 public:
  // The standard description of a run-time error number.
  explicit RuntimeError(long number);
  RuntimeError(long number, const std::string& description);

  long Number() const noexcept { return number_; }
  std::string Description() const { return what(); }

 private:
  long number_;
};

// The run-time's own description of an error number ("Application-defined or object-defined
// error" for numbers it does not know).
std::string DescriptionOf(long number);

}  // namespace platform::text
