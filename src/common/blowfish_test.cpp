/*
 * Tests clsBlowfish from its block cipher up to the sealed envelopes and files it writes. Most
 * tests build the cipher with Zeros(), a random-word source that always answers 0, so sealed bytes
 * are fixed and can be compared with known answers. The tables cannot be read directly, so
 * Fingerprint compares them through RoundFunction and EncryptBlock outputs. An envelope is a block
 * of random words, a length word, the data and zero padding to a multiple of eight bytes, chained
 * block to block; decrypting checks the length word against the data and raises the size error
 * when it does not fit.
 */
#include "common/blowfish.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/module5.h"
#include "common/pi_words.h"
#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Property;
using ::testing::Throws;

// The exact description the size error carries; RaisesSizeError matches on it, so any change to
// the text in clsBlowfish must be made here too.
constexpr auto kSizeError = "Incorrect size descriptor in security";

using testing_support::RaisesError;

// Matches a RuntimeError whose number is kObjectError and whose description is kSizeError; a
// RuntimeError with either part different does not match.
auto RaisesSizeError() {
  return Throws<RuntimeError>(AllOf(Property(&RuntimeError::Number, platform::text::kObjectError),
                                    Property(&RuntimeError::Description, kSizeError)));
}

// A random-word source that answers 0 on every call, so the header block of each envelope is all
// zero and the sealed bytes repeat from run to run.
clsBlowfish::RandomWord Zeros() {
  return [] { return 0u; };
}

std::string Bytes(std::initializer_list<std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Outputs that depend on every table word: equal fingerprints mean equal tables in practice.
std::vector<std::uint32_t> Fingerprint(const clsBlowfish& cipher) {
  // Twelve words in all: for each of four inputs, one RoundFunction result and the two words of
  // one enciphered block.
  std::vector<std::uint32_t> out;
  // All-zero, all-one, mixed and one-bit-per-byte inputs, so different table entries are reached.
  for (std::uint32_t x : {0u, 0x01020304u, 0xFFFFFFFFu, 0x80808080u}) {
    out.push_back(cipher.RoundFunction(x));
    // The right half starts as the complement of the left so the two halves of the block differ.
    std::uint32_t L = x, R = ~x;
    cipher.EncryptBlock(L, R);
    out.insert(out.end(), {L, R});
  }
  return out;
}

// A fresh cipher for each key, so the fingerprint shows that key's schedule from the initial
// tables and nothing left by an earlier call.
std::vector<std::uint32_t> FingerprintForKey(std::string_view key) {
  clsBlowfish cipher(Zeros());
  cipher.Key(key);
  return Fingerprint(cipher);
}

// Checks the first and last words the P array and S-boxes are filled from, and the place where one
// ends and the other begins (index 18).
TEST(Blowfish, InitialWordsAreThoseOfPi) {
  EXPECT_EQ(kPiFractionWords[0], 0x243F6A88u);     // P[0]
  EXPECT_EQ(kPiFractionWords[17], 0x8979FB1Bu);    // P[17]
  EXPECT_EQ(kPiFractionWords[18], 0xD1310BA6u);    // S-box constant 0
  EXPECT_EQ(kPiFractionWords[1041], 0x3AC372E6u);  // S-box constant 1023
}

TEST(Blowfish, UnkeyedTablesUseTheInterleavedBoxes) {
  const clsBlowfish cipher(Zeros());
  EXPECT_EQ(cipher.RoundFunction(0), 0x16089340u);
  std::uint32_t L = 0, R = 0;
  cipher.EncryptBlock(L, R);
  EXPECT_EQ(L, 0xF155B7CFu);
  EXPECT_EQ(R, 0xC1E56C7Bu);
  cipher.DecryptBlock(L, R);
  EXPECT_EQ(L, 0u);
  EXPECT_EQ(R, 0u);
}

// Each case enciphers one block under a fresh keyed cipher, compares it with the known answer,
// then deciphers it back to the plain words.
TEST(Blowfish, KeyedBlocksMatchKnownAnswers) {
  const struct {
    const char* key;
    std::uint32_t left, right;
    std::uint32_t enciphered_left, enciphered_right;
  } cases[] = {
      {"7qxBevKulm", 0x00000000, 0x00000000, 0x246487E4, 0xAF73212E},
      {"7qxBevKulm", 0xFFFFFFFF, 0xFFFFFFFF, 0x6D8603B5, 0x6698EFEE},
      {"7qxBevKulm", 0x01234567, 0x89ABCDEF, 0xBE12FB7E, 0x09506566},
      {"a", 0x00000000, 0x00000000, 0x2B44B5D9, 0x95412584},
      {"abc", 0x01234567, 0x89ABCDEF, 0x5C69F6C1, 0xF0B996D8},
      {"Key of twenty-two ch.", 0xFEDCBA98, 0x76543210, 0x03235B63, 0xDC8DA60D},
      {"\xE9t\xE9 \xFC\xFF", 0x00000000, 0x00000001, 0x4928D06B, 0xF68943DC},
  };
  for (const auto& c : cases) {
    clsBlowfish cipher(Zeros());
    cipher.Key(c.key);
    std::uint32_t L = c.left, R = c.right;
    cipher.EncryptBlock(L, R);
    EXPECT_EQ(L, c.enciphered_left) << c.key;
    EXPECT_EQ(R, c.enciphered_right) << c.key;
    cipher.DecryptBlock(L, R);
    EXPECT_EQ(L, c.left) << c.key;
    EXPECT_EQ(R, c.right) << c.key;
  }
}

TEST(Blowfish, DecryptBlockInvertsEncryptBlockForAnyKey) {
  for (const char* key : {"", "k", "server list key", "\xFF\x80\x01"}) {
    clsBlowfish cipher(Zeros());
    cipher.Key(key);
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
      // Multiplying the seed by two different odd constants gives 49 distinct, well-spread block
      // values per key.
      const std::uint32_t left = seed * 0x9E3779B9u, right = seed * 0x85EBCA6Bu;
      std::uint32_t L = left, R = right;
      cipher.EncryptBlock(L, R);
      // A cipher that left a block unchanged would also pass the round trip below; this line
      // catches it.
      EXPECT_FALSE(L == left && R == right);
      cipher.DecryptBlock(L, R);
      EXPECT_EQ(L, left) << key;
      EXPECT_EQ(R, right) << key;
    }
  }
}

TEST(Blowfish, KeyBytesCombineByCumulativeOr) {
  // One character fills all four bytes of every key word, like four equal characters.
  EXPECT_EQ(FingerprintForKey("a"), FingerprintForKey("aaaa"));
  EXPECT_EQ(FingerprintForKey("a"), FingerprintForKey("aaaaaaa"));
  // 'b' and 'c' both OR with 'a' to 'c': the words of "ab" and "ac" are equal.
  EXPECT_EQ(FingerprintForKey("ab"), FingerprintForKey("ac"));
  // Order matters: "ab" and "ba" start their key words with different bytes, even though both
  // later OR to 'c'.
  EXPECT_NE(FingerprintForKey("ab"), FingerprintForKey("ba"));
  EXPECT_NE(FingerprintForKey("a"), FingerprintForKey(""));
}

TEST(Blowfish, OnlyTheFirst72KeyCharactersCount) {
  const std::string base(71, '@');  // no low bits: the 72nd character shows through the OR
  // With 71 '@' (0x40) bytes, the OR of the 72nd byte 0x01 gives 0x41; anything after it ("x" or
  // "yz") makes no difference to the tables.
  EXPECT_EQ(FingerprintForKey(base + "\x01" + "x"), FingerprintForKey(base + "\x01" + "yz"));
  // The 72nd character still counts: 0x01 and 0x02 give different ORs with '@'.
  EXPECT_NE(FingerprintForKey(base + "\x01"), FingerprintForKey(base + "\x02"));
}

// Keying "A", then "B", then "A" again must give the first tables back, so Key must reset the
// tables rather than build on the previous key.
TEST(Blowfish, EachKeyScheduleStartsFromTheInitialTables) {
  clsBlowfish cipher(Zeros());
  cipher.Key("A");
  const auto first = Fingerprint(cipher);
  cipher.Key("A");
  EXPECT_EQ(Fingerprint(cipher), first);
  cipher.Key("B");
  EXPECT_NE(Fingerprint(cipher), first);
  cipher.Key("A");
  EXPECT_EQ(Fingerprint(cipher), first);
  // An empty key leaves the tables exactly as an unkeyed cipher has them.
  cipher.Key("");
  EXPECT_EQ(Fingerprint(cipher), Fingerprint(clsBlowfish(Zeros())));
}

TEST(Blowfish, EnvelopeOfAbcMatchesTheKnownBytes) {
  clsBlowfish cipher(Zeros());
  std::vector<std::int32_t> percents;
  cipher.OnProgress([&](std::int32_t percent) { percents.push_back(percent); });

  // "abc" seals to 16 bytes: an 8-byte header block, a 4-byte length, three data bytes and one
  // byte of padding. With Zeros() the first 8 bytes equal the unkeyed EncryptBlock of two zero
  // words.
  const std::string sealed = cipher.EncryptString("abc");
  EXPECT_EQ(sealed, Bytes({0xF1, 0x55, 0xB7, 0xCF, 0xC1, 0xE5, 0x6C, 0x7B, 0x78, 0xE2, 0xF0, 0xDF,
                           0x08, 0x4C, 0x40, 0x45}));
  // Two blocks give three reports: 0 before the first block, 50 after it, 100 after the second.
  EXPECT_THAT(percents, ElementsAre(0, 50, 100));

  ByteArray bytes(sealed.begin(), sealed.end());
  percents.clear();
  // DecryptByte works in place: the sealed bytes become the plain bytes, and it reports progress
  // the same way.
  cipher.DecryptByte(bytes);
  EXPECT_EQ(bytes, ByteArray({'a', 'b', 'c'}));
  EXPECT_THAT(percents, ElementsAre(0, 50, 100));
}

// The envelope's blocks, each read as two big-endian words, chained through EncryptBlock from a
// zero vector: every byte value passes every S-box index many times.
TEST(Blowfish, EnvelopeIsTheChainOfEncryptBlock) {
  // Every random word is 0x0A0B0C0D here, so the header bytes are known and the whole envelope can
  // be rebuilt by hand.
  clsBlowfish cipher([] { return 0x0A0B0C0Du; });
  std::string text(4096, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 131 + 7);
  const std::string sealed = cipher.EncryptString(text, "chain key");

  // Both header words carry the random word low byte first; then comes the length 4096 = 0x1000 as
  // 00 10 00 00. With the text and four zero bytes the envelope is 4112 bytes, 514 blocks.
  std::string envelope = Bytes({0x0D, 0x0C, 0x0B, 0x0A, 0x0D, 0x0C, 0x0B, 0x0A, 0x00, 0x10, 0, 0});
  envelope += text;
  envelope.append(4, '\0');
  ByteArray bytes(envelope.begin(), envelope.end());
  std::uint32_t L = 0, R = 0;
  // CBC from a zero vector: each block is XORed with the previous enciphered block (held in L and
  // R) before encryption, and the first with zero.
  for (std::size_t o = 0; o < bytes.size(); o += 8) {
    // GetWord reads four bytes big-endian and PutWord writes them back the same way, matching how
    // the sealed bytes are laid out.
    L ^= Module5::GetWord(bytes, o);
    R ^= Module5::GetWord(bytes, o + 4);
    cipher.EncryptBlock(L, R);
    Module5::PutWord(L, bytes, o);
    Module5::PutWord(R, bytes, o + 4);
  }
  EXPECT_EQ(sealed, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(cipher.DecryptString(sealed), text);
}

TEST(Blowfish, EnvelopeSizesAndRoundTrips) {
  const struct {
    std::size_t length;
    std::size_t sealed;
  } cases[] = {{0, 16}, {3, 16}, {4, 16}, {5, 24}, {12, 24}, {13, 32}, {1000, 1016}};
  // The default constructor is used here, so real random words fill the header and only sizes and
  // round trips are checked.
  clsBlowfish cipher;
  for (const auto& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>(i * 37);
    // Sealed size is 12 bytes of header and length plus the data, rounded up to 8: 5 bytes give
    // 17, then 24; 1000 give 1012, then 1016.
    const std::string sealed = cipher.EncryptString(text, "key");
    EXPECT_EQ(sealed.size(), c.sealed) << c.length;
    EXPECT_EQ(cipher.DecryptString(sealed, "key"), text) << c.length;

    ByteArray bytes(text.begin(), text.end());
    // EncryptByte grows the array in place to the same sealed size as EncryptString.
    cipher.EncryptByte(bytes);
    EXPECT_EQ(bytes.size(), c.sealed);
    cipher.DecryptByte(bytes);
    EXPECT_EQ(bytes, ByteArray(text.begin(), text.end()));
  }
}

TEST(Blowfish, RandomWordsChangeEveryBlock) {
  clsBlowfish cipher;
  const std::string text(40, 'x');
  const std::string first = cipher.EncryptString(text, "key");
  const std::string second = cipher.EncryptString(text, "key");
  // Because the header block differs between calls and CBC carries it forward, every 8-byte block
  // differs, not just the first.
  for (std::size_t o = 0; o < first.size(); o += 8) {
    EXPECT_NE(first.substr(o, 8), second.substr(o, 8)) << "block at " << o;
  }
  EXPECT_EQ(cipher.DecryptString(first), text);
  EXPECT_EQ(cipher.DecryptString(second), text);
}

TEST(Blowfish, ProgressRisesOncePerPercentAtMost) {
  clsBlowfish cipher(Zeros());
  std::vector<std::int32_t> percents;
  cipher.OnProgress([&](std::int32_t percent) { percents.push_back(percent); });
  // 20 bytes of data plus 12 make 32 bytes, four blocks, so a report after each quarter.
  cipher.EncryptString(std::string(20, 'x'));  // 32 bytes: four blocks
  EXPECT_THAT(percents, ElementsAre(0, 25, 50, 75, 100));

  for (const std::size_t length : {std::size_t{1000}, std::size_t{65536}}) {
    percents.clear();
    cipher.EncryptString(std::string(length, 'x'));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // At most one report per whole percent, 0 to 100, and each larger than the last, however many
    // blocks there are.
    EXPECT_LE(percents.size(), 101u);
    for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]);
  }
}

// In CBC mode, XORing the first enciphered block's left word flips the same bits of the second
// block's left word after deciphering: the length field.
std::string WithLengthField(std::string sealed, std::uint32_t stored, std::uint32_t wanted) {
  // Only the first block's left word is changed, which garbles the random header block but not the
  // data; e.g. stored 3 and wanted 9 give flip 0x0A on byte 0.
  const std::uint32_t flip = stored ^ wanted;
  // The length word sits at bytes 8 to 11 low byte first, so byte i of the first block flips byte
  // i of the length.
  for (int i = 0; i < 4; ++i) sealed[i] = static_cast<char>(sealed[i] ^ (flip >> 8 * i));
  return sealed;
}

TEST(Blowfish, LengthFieldMustFitTheData) {
  clsBlowfish cipher(Zeros());
  // 16 bytes leave room for 4 data bytes after the 12 bytes of header and length, so lengths 0 to
  // 4 fit and 5 or more do not.
  const std::string sealed = cipher.EncryptString("abc");  // 16 bytes, length field 3
  for (const std::uint32_t bad :
       {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFDu, 5u, 0x7FFFFFFFu, 0x80000000u}) {
    // Each bad length, small or near the 32-bit limit, must raise the size error rather than read
    // past the data.
    EXPECT_THAT([&] { cipher.DecryptString(WithLengthField(sealed, 3, bad)); }, RaisesSizeError())
        << bad;
  }
  // A length of 4 is accepted and takes the zero padding byte as data.
  EXPECT_EQ(cipher.DecryptString(WithLengthField(sealed, 3, 4)), std::string("abc\0", 4));
  // A length of 0 is accepted and gives an empty text.
  EXPECT_EQ(cipher.DecryptString(WithLengthField(sealed, 3, 0)), "");
}

TEST(Blowfish, FailedDecryptLeavesTheBytesDecipheredAtFullLength) {
  clsBlowfish cipher(Zeros());
  // A length of 9 cannot fit in 16 bytes, so decryption must fail.
  const std::string sealed = WithLengthField(cipher.EncryptString("abc"), 3, 9);
  ByteArray bytes(sealed.begin(), sealed.end());
  EXPECT_THAT([&] { cipher.DecryptByte(bytes); }, RaisesSizeError());
  // The failure leaves the array at its full 16 bytes, already deciphered: the data starts at
  // offset 12, so byte 12 is 'a'.
  EXPECT_EQ(bytes.size(), 16u);
  EXPECT_EQ(bytes[12], 'a');
}

TEST(Blowfish, WrongKeyEndsInTheSizeError) {
  clsBlowfish cipher(Zeros());
  const std::string sealed = cipher.EncryptString("server list", "right");
  // With the wrong key the deciphered length word does not fit the data, so this call ends in the
  // size error.
  EXPECT_THAT([&] { cipher.DecryptString(sealed, "wrong"); }, RaisesSizeError());
  // The key set by the failed call stays set.
  EXPECT_EQ(Fingerprint(cipher), FingerprintForKey("wrong"));
  // Passing the right key again re-keys the cipher and decrypts correctly.
  EXPECT_EQ(cipher.DecryptString(sealed, "right"), "server list");
}

TEST(Blowfish, EmptyKeyArgumentKeepsTheCurrentKey) {
  clsBlowfish cipher(Zeros());
  const std::string sealed = cipher.EncryptString("abc", "secret");
  // An empty key argument, whether omitted or given as "", leaves the key set by EncryptString in
  // place.
  EXPECT_EQ(cipher.DecryptString(sealed), "abc");
  EXPECT_EQ(cipher.DecryptString(sealed, ""), "abc");
}

TEST(Blowfish, IncompleteEnvelopesFailWithSubscriptOutOfRange) {
  clsBlowfish cipher(Zeros());
  const std::string sealed = cipher.EncryptString("abcdefghij");  // 24 bytes
  // Lengths that are not a multiple of 8, or shorter than the two blocks an envelope needs (0 and
  // 8 included), fail before any length check.
  for (const std::size_t length : {0, 4, 8, 12, 17, 23}) {
    EXPECT_THAT([&] { cipher.DecryptString(sealed.substr(0, length)); },
                RaisesError(platform::text::kSubscriptOutOfRange))
        << length;
  }
}

TEST(Blowfish, WordHelpersCheckTheArrayBounds) {
  ByteArray bytes = {1, 2, 3, 4, 5};
  // GetWord at index 1 takes bytes 1 to 4 big-endian.
  EXPECT_EQ(Module5::GetWord(bytes, 1), 0x02030405u);
  Module5::PutWord(0xA1B2C3D4u, bytes, 0);
  EXPECT_EQ(bytes, ByteArray({0xA1, 0xB2, 0xC3, 0xD4, 5}));
  // Index 2 would need bytes 2 to 5 of a 5-byte array, one past the end, so it fails rather than
  // read past it.
  EXPECT_THAT([&] { Module5::GetWord(bytes, 2); },
              RaisesError(platform::text::kSubscriptOutOfRange));
  EXPECT_THAT([&] { Module5::PutWord(0, bytes, 9); },
              RaisesError(platform::text::kSubscriptOutOfRange));
}

// Each test gets its own temporary folder and a cipher with zero random words, so file contents
// can be compared with EncryptString output.
class BlowfishFiles : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  clsBlowfish cipher_{Zeros()};
};

TEST_F(BlowfishFiles, RoundTrip) {
  const auto plain = dir_ / "plain.txt", sealed = dir_ / "sealed.bin", out = dir_ / "out.txt";
  ASSERT_TRUE(platform::files::WriteWholeFile(plain, "abc"));
  cipher_.EncryptFile(plain, sealed);
  // The file holds exactly what EncryptString gives for the same bytes.
  EXPECT_EQ(platform::files::ReadWholeFile(sealed), cipher_.EncryptString("abc"));
  cipher_.DecryptFile(sealed, out);
  EXPECT_EQ(platform::files::ReadWholeFile(out), "abc");
}

// Source and destination may be the same path for both directions.
TEST_F(BlowfishFiles, DecryptInPlaceReplacesTheSource) {
  const auto path = dir_ / "f.bin";
  ASSERT_TRUE(platform::files::WriteWholeFile(path, "some text"));
  cipher_.EncryptFile(path, path, "key");
  cipher_.DecryptFile(path, path, "key");
  EXPECT_EQ(platform::files::ReadWholeFile(path), "some text");
}

TEST_F(BlowfishFiles, FailuresLeaveTheDestinationAsItWas) {
  const auto dest = dir_ / "dest.bin", garbage = dir_ / "garbage.bin";
  ASSERT_TRUE(platform::files::WriteWholeFile(dest, "precious"));
  ASSERT_TRUE(platform::files::WriteWholeFile(garbage, std::string(16, 'g')));

  // Sixteen 'g' bytes decipher to a length that does not fit, so the size error is raised and dest
  // is left as it was.
  EXPECT_THAT([&] { cipher_.DecryptFile(garbage, dest); }, RaisesSizeError());
  // A missing source raises kObjectError before dest is touched.
  EXPECT_THAT([&] { cipher_.EncryptFile(dir_ / "missing", dest); },
              RaisesError(platform::text::kObjectError));
  EXPECT_EQ(platform::files::ReadWholeFile(dest), "precious");

  // A destination in a folder that does not exist raises kFileAccessError.
  EXPECT_THAT([&] { cipher_.EncryptFile(dest, dir_ / "no-folder/out.bin"); },
              RaisesError(platform::text::kFileAccessError));
  // A NUL inside the destination name also raises kFileAccessError.
  EXPECT_THAT([&] { cipher_.EncryptFile(dest, dest + std::string("\0.bin", 5)); },
              RaisesError(platform::text::kFileAccessError));
  // A NUL inside the source name raises kObjectError, as a missing source does.
  EXPECT_THAT([&] { cipher_.DecryptFile(garbage + std::string("\0", 1), dest); },
              RaisesError(platform::text::kObjectError));
  EXPECT_EQ(platform::files::ReadWholeFile(dest), "precious");
}

}  // namespace
}  // namespace pellumar
