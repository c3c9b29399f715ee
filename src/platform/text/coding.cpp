/*
 * Walks, counts, compares and converts texts in either coding: each function branches once on the
 * coding, ANSI being one byte a character through ansi.h's code page and UTF-8 going through
 * utf8.h's decoder and encoder. No state is kept between calls.
 */
#include "platform/text/coding.h"

#include <algorithm>
#include <optional>

#include "platform/text/ansi.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace platform::text {
namespace {

// Bytes 0x80-0xBF, of the form 10xxxxxx, which in UTF-8 only ever follow a lead byte.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

char32_t NextCharacter(Coding coding, std::string_view text, std::size_t& at) {
  if (coding == Coding::kAnsi) return CodePointOfAnsi(text[at++]);
  return DecodeUtf8(text, at).value_or(kReplacementCharacter);
}

std::size_t PreviousCharacterStart(Coding coding, std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  // Steps back over continuation bytes to the lead byte: in "a" then "日" (bytes 1-3), from 4 it
  // goes to 3, 2, 1 and answers 1.
  --at;
  while (coding == Coding::kUtf8 && at > 0 && IsContinuation(text[at])) --at;
  return at;
}

std::size_t CharacterCount(Coding coding, std::string_view text) {
  if (coding == Coding::kAnsi) return text.size();
  std::size_t count = 0;
  for (const char byte : text) count += IsContinuation(byte) ? 0 : 1;
  return count;
}

std::size_t OffsetOfCharacter(Coding coding, std::string_view text, std::size_t number) {
  if (coding == Coding::kAnsi) return std::min(number, text.size());
  std::size_t at = 0;
  for (; at < text.size() && number > 0; --number) NextCharacter(coding, text, at);
  return at;
}

bool StartsWithIgnoringCase(Coding coding, std::string_view text, std::string_view prefix) {
  if (coding == Coding::kAnsi) return StartsWithIgnoringCase(text, prefix);
  std::size_t in_text = 0;
  for (std::size_t in_prefix = 0; in_prefix < prefix.size();) {
    if (in_text == text.size()) return false;
    const char32_t a = NextCharacter(coding, text, in_text);
    const char32_t b = NextCharacter(coding, prefix, in_prefix);
    // Differing characters match only when both are in the code page and their bytes are equal
    // ignoring case, so é against É compares bytes 0xE9 and 0xC9; any other character must match
    // exactly.
    if (a == b) continue;
    const std::optional<char> ansi_a = AnsiOfCodePoint(a);
    const std::optional<char> ansi_b = AnsiOfCodePoint(b);
    if (!ansi_a || !ansi_b || !EqualsIgnoringCase({&*ansi_a, 1}, {&*ansi_b, 1})) return false;
  }
  return true;
}

void AppendCharacter(std::string& out, Coding coding, char32_t code_point) {
  if (coding == Coding::kAnsi) {
    out += AnsiOfCodePoint(code_point).value_or('?');
  } else {
    out += EncodeUtf8(code_point).View();
  }
}

std::string FromUtf8(Coding coding, std::string_view utf8) {
  return coding == Coding::kAnsi ? Utf8ToAnsi(utf8) : ValidUtf8(utf8);
}

std::string ToUtf8(Coding coding, std::string_view text) {
  return coding == Coding::kAnsi ? AnsiToUtf8(text) : std::string(text);
}

}  // namespace platform::text
