#include "platform/text/ansi.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/text/utf8.h"

namespace platform::text {
namespace {

// Code points of bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t ToCodePoint(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char32_t{byte};
}

// The UTF-8 form of each byte of the code page.
constexpr std::array<Utf8Bytes, 256> MakeUtf8Forms() {
  std::array<Utf8Bytes, 256> forms{};
  for (int b = 0; b < 256; ++b) forms[b] = EncodeUtf8(ToCodePoint(static_cast<unsigned char>(b)));
  return forms;
}

constexpr std::array<Utf8Bytes, 256> kUtf8Forms = MakeUtf8Forms();

// The byte of each code point from U+0080 to U+00FF, "?" for the C1 controls the code page does
// not keep.
constexpr std::array<char, 128> MakeLatin1Bytes() {
  std::array<char, 128> bytes{};
  for (int i = 0; i < 128; ++i) bytes[i] = i < 0x20 ? '?' : static_cast<char>(0x80 + i);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] < 0x100) bytes[kHighControls[i] - 0x80] = static_cast<char>(0x80 + i);
  }
  return bytes;
}

constexpr std::array<char, 128> kLatin1Bytes = MakeLatin1Bytes();

// The number of bytes below 0x80 at the start of `text`, counted eight at a time.
std::size_t AsciiRun(const char* text, std::size_t size) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t n = 0;
  for (; n + 8 <= size; n += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + n, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (n < size && static_cast<unsigned char>(text[n]) < 0x80) ++n;
  return n;
}

}  // namespace

char32_t CodePointOfAnsi(char byte) { return ToCodePoint(static_cast<unsigned char>(byte)); }

std::optional<char> AnsiOfCodePoint(char32_t code_point) {
  if (code_point < 0x80) return static_cast<char>(code_point);
  if (code_point < 0x100) {
    const char byte = kLatin1Bytes[code_point - 0x80];
    return byte == '?' ? std::nullopt : std::optional<char>(byte);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code_point) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

std::string AnsiToUtf8(std::string_view ansi) {
  const char* in = ansi.data();
  const std::size_t size = ansi.size();
  std::size_t ascii = AsciiRun(in, size);
  if (ascii == size) return std::string(ansi);

  std::size_t utf8_size = ascii;
  for (std::size_t i = ascii; i < size; ++i) {
    utf8_size += kUtf8Forms[static_cast<unsigned char>(in[i])].size;
  }
  std::string utf8(utf8_size, '\0');
  char* out = utf8.data();
  for (std::size_t i = 0; i < size;) {
    std::memcpy(out, in + i, ascii);
    out += ascii;
    i += ascii;
    for (; i < size && static_cast<unsigned char>(in[i]) >= 0x80; ++i) {
      const Utf8Bytes& form = kUtf8Forms[static_cast<unsigned char>(in[i])];
      out[0] = form.bytes[0];
      out[1] = form.bytes[1];
      if (form.size == 3) out[2] = form.bytes[2];
      out += form.size;
    }
    ascii = AsciiRun(in + i, size - i);
  }
  return utf8;
}

namespace {

// Converts into `out`, putting "?" for what has no ANSI form; false when anything was lost that
// way (at the first loss already when `stop_at_loss`). Runs of plain characters are copied
// whole, and the text is sized once: it is never longer than its UTF-8.
bool ConvertUtf8ToAnsi(std::string_view utf8, std::string& out, bool stop_at_loss) {
  const char* in = utf8.data();
  const std::size_t size = utf8.size();
  out.resize(size);
  char* ansi = out.data();
  bool lossless = true;
  std::size_t i = 0;
  while (i < size) {
    const std::size_t ascii = AsciiRun(in + i, size - i);
    std::memcpy(ansi, in + i, ascii);
    ansi += ascii;
    i += ascii;
    if (i == size) break;

    const std::optional<char32_t> cp = DecodeUtf8(utf8, i);
    if (!cp) {
      lossless = false;
      if (stop_at_loss) return false;
      *ansi++ = '?';
      continue;
    }
    const std::optional<char> converted = AnsiOfCodePoint(*cp);
    if (!converted) {
      lossless = false;
      if (stop_at_loss) return false;
    }
    *ansi++ = converted.value_or('?');
  }
  out.resize(static_cast<std::size_t>(ansi - out.data()));
  return lossless;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  if (AsciiRun(utf8.data(), utf8.size()) == utf8.size()) return std::string(utf8);
  std::string out;
  ConvertUtf8ToAnsi(utf8, out, false);
  return out;
}

std::string FileNameToAnsi(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    if (const std::optional<char32_t> cp = DecodeUtf8(name, at)) {
      text += AnsiOfCodePoint(*cp).value_or('?');
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(name[start]);
    text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  }
  return text;
}

std::optional<std::string> Utf8ToAnsiExactly(std::string_view utf8) {
  std::string out;
  if (!ConvertUtf8ToAnsi(utf8, out, true)) return std::nullopt;
  return out;
}

}  // namespace platform::text
