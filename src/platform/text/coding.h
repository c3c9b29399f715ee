#pragma once
// Texts in either of the two codings a string of the system may hold: the ANSI code page, one
// byte a character (the system's texts), or UTF-8 (the text of a Unicode window, such as ACT!'s
// own). Positions are byte offsets at the start of a character; a UTF-8 text is taken to be
// valid (ValidUtf8).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

enum class Coding { kAnsi, kUtf8 };

// The character at `at`, moving `at` past it.
char32_t NextCharacter(Coding coding, std::string_view text, std::size_t& at);
// Where the character that ends at `at` starts (0 at the start).
std::size_t PreviousCharacterStart(Coding coding, std::string_view text, std::size_t at);
// The number of characters of the text.
std::size_t CharacterCount(Coding coding, std::string_view text);
// Where the character of that number (from 0) starts; the text's size from its count on.
std::size_t OffsetOfCharacter(Coding coding, std::string_view text, std::size_t number);

// Whether `text` begins with `prefix`, letters compared as UCase maps them (strings.h); a
// character the code page lacks compares as it is.
bool StartsWithIgnoringCase(Coding coding, std::string_view text, std::string_view prefix);

// Appends a character; the ANSI code page puts "?" for one it lacks.
void AppendCharacter(std::string& out, Coding coding, char32_t code_point);
// A text of the coding from UTF-8 ("?" for what ANSI lacks; malformed sequences U+FFFD in
// UTF-8), and its UTF-8.
std::string FromUtf8(Coding coding, std::string_view utf8);
std::string ToUtf8(Coding coding, std::string_view text);

}  // namespace platform::text
