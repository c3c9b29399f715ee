#pragma once
// The run-time's conversions of a Variant to a number, as an assignment or CDbl/CInt/CLng makes
// them, and to a text, as CStr makes it.

#include <cstdint>
#include <string>

#include "platform/com/variant.h"

namespace platform::com {

// Empty is 0, True -1 and False 0, numbers as they are; a String is converted by
// platform::text::CDbl (and by platform::text::CInt for CInt). Error 13 (type mismatch) for a
// text that is no number and for an Object; error 6 (overflow) for a number beyond a double.
double CDbl(const Variant& value);

// CDbl rounded half to even into 16 or 32 bits; error 6 (overflow) outside that range.
std::int16_t CInt(const Variant& value);
std::int32_t CLng(const Variant& value);

// Empty is the empty text, True "True" and False "False", whole numbers in decimal, a Double in
// at most 15 significant digits ("0.5", "-3", "1E+20", "1.5E-07"), a String as it is; error 13
// (type mismatch) for an Object.
std::string CStr(const Variant& value);

}  // namespace platform::com
