#pragma once
// The run-time's number conversions: rounding, the checked integer conversions CInt and CLng,
// Val, and the zero-padded integer format.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// The nearest whole number; a value exactly halfway goes to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Infinities and NaN come back unchanged.
double RoundHalfEven(double value);

// The value rounded half to even to `decimals` places after the point (0 to 15), computed on the
// scaled double: RoundHalfEven(1.125, 2) is 1.12.
double RoundHalfEven(double value, int decimals);

// The number a whole text stands for, as the run-time converts a text to a number: white space
// around it (blank, tab, line feed, carriage return, vertical tab, form feed, no-break space), a
// sign (white space may follow it: "+ 0" is 0), digits with "," group separators before the point,
// one ".", an exponent ("E" or "D"), or an "&H"/"&O" number read as a 32-bit two's complement
// ("&HFFFF" is 65535, "&HFFFFFFFF" -1). Error 13 (type mismatch) for a text that is not such a
// number (the empty text included); error 6 (overflow) beyond the range of a double or for an
// "&H"/"&O" number beyond 32 bits.
double CDbl(std::string_view text);

// The value rounded half to even as a 16-bit integer; error 6 (overflow) outside -32768..32767
// and for NaN.
std::int16_t CInt(double value);

// The value rounded half to even as a 32-bit integer; error 6 (overflow) outside the 32-bit range
// and for NaN.
std::int32_t CLng(double value);

// A text converted by CDbl, then rounded and checked as above (errors 13 and 6); CInt reads an
// "&H"/"&O" number that fits in 16 bits as a 16-bit two's complement ("&HFFFF" is -1).
std::int16_t CInt(std::string_view text);
std::int32_t CLng(std::string_view text);

// The number the text begins with, 0 when it begins with none. Blanks, tabs and line feeds are
// skipped wherever they stand ("1 2" reads 12); reading stops at the first other character that
// cannot continue the number. Decimal numbers take a sign, one "." and an exponent ("E" or "D");
// "&H" starts a hexadecimal and "&O" or "&" an octal number, which read as 16-bit when they fit
// in 16 bits and as 32-bit otherwise (so "&HFFFF" is -1). Error 6 (overflow) when the number is
// beyond the range of a double or an "&H"/"&O" number exceeds 32 bits.
double Val(std::string_view text);

// The integer written with at least `digits` digits, zero-padded after the sign: the format
// "00" is FormatDigits(value, 2) (7 -> "07", -7 -> "-07", 123 -> "123").
std::string FormatDigits(long value, int digits);

}  // namespace platform::text
