#pragma once
// The ANSI code page (Windows-1252): a "text" of the system is a byte string in this code page,
// one byte per character. UTF-8 appears only at the boundaries that need it, through these.

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The code point of one byte of the code page (the five undefined bytes: the C1 control of the
// same value).
char32_t CodePointOfAnsi(char byte);

// The byte of the code page for a code point; nullopt where the code page has none.
std::optional<char> AnsiOfCodePoint(char32_t code_point);

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the C1
// control of the same value, as Windows does.
std::string AnsiToUtf8(std::string_view ansi);

// Characters outside Windows-1252 and malformed UTF-8 sequences become "?".
std::string Utf8ToAnsi(std::string_view utf8);

// A native file name (UTF-8 bytes, as the system keeps them) as text for a message: as
// Utf8ToAnsi, but each byte of a malformed sequence is shown as "\xNN", so that a name that is not
// UTF-8 shows its bytes.
std::string FileNameToAnsi(std::string_view name);

// The same where nothing is lost; nullopt where Utf8ToAnsi would put a "?" in place of a
// character (for names, such as a folder's, that must not change on the way).
std::optional<std::string> Utf8ToAnsiExactly(std::string_view utf8);

}  // namespace platform::text
