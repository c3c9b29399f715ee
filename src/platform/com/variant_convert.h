#pragma once
// The run-time's conversions of a Variant to a number, as an assignment or CDbl/CInt/CLng makes
// them.

#include <cstdint>

#include "platform/com/variant.h"

namespace platform::com {

// Empty is 0, True -1 and False 0, numbers as they are; a String must read as a whole number
// text: blanks around it, an optional sign, digits with at most one ".", an optional exponent
// ("E" or "D", optional sign, digits), or "&H" with hex digits or "&O" with octal digits (read as
// platform::text::Val reads them). Error 13 (type mismatch) for any other text and for an
// Object; error 6 (overflow) for a number beyond a double.
double CDbl(const Variant& value);

// CDbl rounded half to even into 16 or 32 bits; error 6 (overflow) outside that range.
std::int16_t CInt(const Variant& value);
std::int32_t CLng(const Variant& value);

}  // namespace platform::com
