/*
 * Checks Encoding against the RFC 4648 vectors and all 256 byte values, shows that padding inside
 * the text stops decoding, and maps each kind of malformed input to its error number. It also
 * checks that Unspan undoes Span on Base64 text, so a text broken into lines decodes once joined.
 */
#include "common/encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using testing_support::RaisesError;

// The bytes of a text, one per char, as ByteArray.
ByteArray Of(std::string_view text) { return ByteArray(text.begin(), text.end()); }

TEST(Encoding, Rfc4648Vectors) {
  const struct {
    const char* data;
    const char* base64;
  } vectors[] = {
      {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  const Encoding encoding;
  for (const auto& v : vectors) {
    EXPECT_EQ(encoding.EncodeB64(Of(v.data)), Of(v.base64)) << v.data;
    EXPECT_EQ(encoding.DecodeB64(Of(v.base64)), Of(v.data)) << v.base64;
  }
}

TEST(Encoding, EveryByteValueRoundTrips) {
  ByteArray all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  const Encoding encoding;
  const ByteArray encoded = encoding.EncodeB64(all);
  // The first 68 characters encode bytes 0 to 50, 17 groups of three.
  EXPECT_EQ(Of("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEy"),
            ByteArray(encoded.begin(), encoded.begin() + 68));
  // 256 bytes are 85 full groups and one more byte: bytes 252 to 254 give "/P3+", and 255 alone
  // gives "/w==".
  EXPECT_EQ(Of("/P3+/w=="), ByteArray(encoded.end() - 8, encoded.end()));
  EXPECT_EQ(encoding.DecodeB64(encoded), all);
}

TEST(Encoding, PaddingInsideTheTextEndsDecoding) {
  const Encoding encoding;
  // "Zg==" then more groups: decoding stops after the first, the rest of the output stays 0.
  EXPECT_EQ(encoding.DecodeB64(Of("Zg==Zm9v")), ByteArray({'f', 0, 0, 0, 0, 0}));
  EXPECT_EQ(encoding.DecodeB64(Of("Zm8=Zm9v")), ByteArray({'f', 'o', 0, 0, 0, 0}));
}

TEST(Encoding, MalformedBase64Fails) {
  const Encoding encoding;
  const struct {
    const char* text;
    long error;
  } cases[] = {
      {"", platform::text::kSubscriptOutOfRange},
      {"Zm9", platform::text::kSubscriptOutOfRange},
      {"Zm9vY", platform::text::kSubscriptOutOfRange},
      {"=m9v", platform::text::kOverflow},
      {"Zm-v", platform::text::kInvalidCall},
      {"Zm9v\r\nZm", platform::text::kInvalidCall},
      {"Zm9\xEA", platform::text::kInvalidCall},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { encoding.DecodeB64(Of(c.text)); }, RaisesError(c.error)) << c.text;
  }
  EXPECT_THAT([&] { encoding.EncodeB64({}); }, RaisesError(platform::text::kSubscriptOutOfRange));
}

TEST(Encoding, Str2ByteArrayTakesOneBytePerCharacter) {
  const Encoding encoding;
  EXPECT_TRUE(encoding.Str2ByteArray("").empty());
  EXPECT_EQ(encoding.Str2ByteArray("a\xE9"), ByteArray({'a', 0xE9}));
}

TEST(Encoding, SpanBreaksLinesAndUnspanJoinsThem) {
  const Encoding encoding;
  EXPECT_EQ(encoding.Span(4, Of("abcdefgh")), Of("abcd\r\nefgh\r\n"));
  EXPECT_EQ(encoding.Span(4, Of("abcdefghij")), Of("abcd\r\nefgh\r\nij"));
  // Lone CR and LF stay; only the CR LF pairs are removed, including the one after the second CR
  // of "\r\r\n".
  EXPECT_EQ(encoding.Unspan(Of("a\rb\nc\r\n\r\r\nd")), Of("a\rb\nc\rd"));

  const ByteArray base64 = encoding.EncodeB64(Of("a longer text to span over lines"));
  // Breaking the Base64 text into lines of 10 and joining them again gives back the exact text.
  const ByteArray joined = encoding.Unspan(encoding.Span(10, base64));
  EXPECT_EQ(joined, base64);
  EXPECT_EQ(encoding.DecodeB64(joined), Of("a longer text to span over lines"));

  EXPECT_THAT([&] { encoding.Span(0, Of("ab")); }, RaisesError(platform::text::kDivisionByZero));
  EXPECT_THAT([&] { encoding.Span(-1, Of("ab")); }, RaisesError(platform::text::kInvalidCall));
  EXPECT_THAT([&] { encoding.Span(4, {}); }, RaisesError(platform::text::kSubscriptOutOfRange));
}

}  // namespace
}  // namespace pellumar
