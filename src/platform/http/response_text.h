#pragma once
// Decoding of a response body into the system's text.

#include <string>
#include <string_view>

namespace platform::http {

// The body as an ANSI (Windows-1252) text. Its character set is UTF-8 when the body begins with
// the UTF-8 byte-order mark (which is dropped), else the charset parameter of `content_type`, else
// the encoding named by the body's XML declaration, else UTF-8; an unknown character set is read
// as UTF-8. Bytes the character set does not allow and characters outside Windows-1252 become
// "?".
std::string DecodeResponseText(std::string_view content_type, std::string_view body);

}  // namespace platform::http
