#include "platform/text/ansi.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace platform::text {
namespace {

// The Windows-1252 chart's characters for bytes 0x80-0x9F; the five bytes it leaves undefined
// stand for the C1 control of the same value. Every other byte is the code point of its value.
constexpr std::array<char32_t, 32> kChartHighControls = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178'};

char32_t CodePointOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kChartHighControls[byte - 0x80] : char32_t{byte};
}

std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

TEST(Ansi, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

// Each byte alone and amid runs of plain characters of every length up to past a machine word,
// so that every position inside and across the converters' word-wide steps is met.
TEST(Ansi, EveryByteConvertsAtEveryPosition) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
        const std::string ansi =
            std::string(before, 'a') + static_cast<char>(byte) + std::string(after, 'z');
        const std::string utf8 =
            std::string(before, 'a') + Utf8Of(CodePointOf(byte)) + std::string(after, 'z');
        ASSERT_EQ(AnsiToUtf8(ansi), utf8) << "byte " << b << " after " << before;
        ASSERT_EQ(Utf8ToAnsi(utf8), ansi) << "byte " << b << " after " << before;
      }
    }
  }
}

TEST(Ansi, EveryCodePointBecomesItsByteOrAQuestionMark) {
  std::array<char, 0x2200> byte_of{};  // 0: no byte of the code page
  for (int b = 1; b < 256; ++b) {
    byte_of[CodePointOf(static_cast<unsigned char>(b))] = static_cast<char>(b);
  }
  for (char32_t cp = 1; cp <= 0x10FFFF; cp += cp < 0x3000 ? 1 : 0x61) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const char expected = cp < byte_of.size() && byte_of[cp] != 0 ? byte_of[cp] : '?';
    ASSERT_EQ(Utf8ToAnsi(Utf8Of(cp)), std::string(1, expected))
        << "U+" << std::hex << static_cast<unsigned long>(cp);
  }
}

TEST(Ansi, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"\xE4\xB8\xAD", "?"},              // CJK character
      {"\xF0\x9F\x98\x80x", "?x"},        // emoji
      {"a\xC3", "a?"},                    // truncated sequence
      {"\xE2\x82x", "??x"},               // truncated inside the text
      {"\xC0\xAF", "??"},                 // overlong encoding
      {"\xE0\x80\x80", "???"},            // overlong three-byte encoding
      {"\xED\xA0\x80", "???"},            // surrogate
      {"\xF4\x90\x80\x80", "????"},       // beyond U+10FFFF
      {"\x80\xBFok", "??ok"},             // continuation bytes without a lead
      {"\xF8\x88\x80\x80\x80", "?????"},  // five-byte form
      {"\xFF\xFE", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.ansi;
}

TEST(Ansi, EachByteIsOneCodePointAndBack) {
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    EXPECT_EQ(CodePointOfAnsi(byte), CodePointOf(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(AnsiOfCodePoint(CodePointOf(static_cast<unsigned char>(b))), byte) << b;
  }
  for (const char32_t missing : {U'\u0080', U'\u009F', U'\u0100', U'\u65E5', U'\U0001F600'}) {
    EXPECT_EQ(AnsiOfCodePoint(missing), std::nullopt) << static_cast<unsigned long>(missing);
  }
}

// A file name shows its characters, and the bytes of what is not UTF-8.
TEST(Ansi, FileNamesShowTheBytesThatAreNotUtf8) {
  const struct {
    std::string name;
    std::string text;
  } cases[] = {
      {"/tmp/contacts.db", "/tmp/contacts.db"},
      {"/tmp/caf\xC3\xA9.db", "/tmp/caf\xE9.db"},  // é, UTF-8
      {"/tmp/caf\xE9.db", "/tmp/caf\\xE9.db"},     // é, Latin-1
      {"/tmp/\xE6\x97\xA5\xC3", "/tmp/?\\xC3"},    // no such character; cut short
      {std::string("a\x80\xFF", 3), "a\\x80\\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameToAnsi(c.name), c.text) << c.name;
}

TEST(Ansi, ExactConversionRefusesWhatWouldBecomeAQuestionMark) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsiExactly(AnsiToUtf8(all)), all);
  EXPECT_EQ(Utf8ToAnsiExactly("why?"), "why?");
  EXPECT_EQ(Utf8ToAnsiExactly("pf\xC3\xA4"), "pf\xE4");
  for (const char* utf8 :
       {"pf\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
    EXPECT_EQ(Utf8ToAnsiExactly(utf8), std::nullopt) << utf8;
  }
}

}  // namespace
}  // namespace platform::text
