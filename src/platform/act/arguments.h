#pragma once
// Arguments of a late-bound call, converted as automation converts them for the callee (numbers
// through com::CInt and com::CLng). A value that cannot be converted raises type mismatch (13).

#include <cstddef>
#include <span>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace platform::act {

// Raises kWrongArgumentCount unless exactly `count` arguments were passed.
void ExpectArguments(std::span<const com::Variant> args, std::size_t count);

// A text: String as it is, Empty as the empty text, Integer and Long in decimal.
std::string TextArgument(const com::Variant& value);

// A flag: Boolean, or a whole number (true when not 0).
bool BoolArgument(const com::Variant& value);

// Raises kUnknownOperation for an operation number the object does not have.
[[noreturn]] void RaiseUnknownOperation(com::DispId id);

}  // namespace platform::act
