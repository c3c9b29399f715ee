/*
 * Maps run-time error numbers to their standard descriptions, and builds a RuntimeError from a
 * number alone or from a number with its own description.
 */
#include "platform/text/runtime_error.h"

namespace platform::text {

std::string DescriptionOf(long number) {
  switch (number) {
    case kInvalidCall: return "Invalid procedure call or argument";
    case kOverflow: return "Overflow";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kDivisionByZero: return "Division by zero";
    case kTypeMismatch: return "Type mismatch";
    case kFileNotFound: return "File not found";
    case kFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

// Delegates to the two-argument constructor, so an error built from a number alone carries
// DescriptionOf's text as what().
RuntimeError::RuntimeError(long number) : RuntimeError(number, DescriptionOf(number)) {}

RuntimeError::RuntimeError(long number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

}  // namespace platform::text
