#pragma once
// clsBlowfish: a 64-bit block cipher of the Blowfish structure with two differences that the
// system's enciphered files depend on: the four S-boxes are interleaved in one table (box k entry
// e is word 4e + k of the published constants) and key bytes are combined into key words by a
// cumulative OR. Data is wrapped in an envelope (two random words, the length, the data, zero fill
// to whole blocks; header fields little-endian) and enciphered in CBC mode from a zero vector,
// each block read as two big-endian words.
//
// Every operation takes an optional key: a non-empty key is set first (a no-op when it is the
// current one, so passing the same key on every call costs one comparison); an empty key keeps
// the current one.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_array.h"

namespace pellumar {

class clsBlowfish {
 public:
  // Draws one of the envelope's random words, a number from 0 to 2147483647.
  using RandomWord = std::function<std::uint32_t()>;
  // The Progress event: the whole percentage of the data passed so far.
  using ProgressHandler = std::function<void(std::int32_t Percent)>;

  // The initial tables and no key. Without `random` the envelope's random words come from a
  // generator seeded by the operating system.
  explicit clsBlowfish(RandomWord random = {});

  // Receives the Progress event: raised during each envelope operation at most once per
  // percent, with rising values, and finally with 100.
  void OnProgress(ProgressHandler handler) { progress_ = std::move(handler); }

  // Replaces the bytes by their enciphered envelope (a multiple of 8, 12 to 19 bytes longer).
  // Error 6 (overflow) for data whose length does not fit the 32-bit length field.
  void EncryptByte(ByteArray& bytes, std::string_view key = {});
  // Replaces an enciphered envelope by the data it holds. Errors: 9 (subscript out of range) for
  // data shorter than 12 bytes or not a multiple of 8, after the whole blocks before the end are
  // deciphered in place; the application error "Incorrect size descriptor in security" when the
  // length field does not fit the data's length (a wrong key usually ends here), the bytes then
  // left deciphered but not shortened.
  void DecryptByte(ByteArray& bytes, std::string_view key = {});

  // The same on texts of one ANSI byte per character, answered in a new text.
  std::string EncryptString(std::string_view text, std::string_view key = {});
  std::string DecryptString(std::string_view text, std::string_view key = {});

  // The whole content of SourceFile through EncryptByte or DecryptByte, written as the whole
  // content of DestFile (which may be the source) through a temporary file, so a failure leaves
  // DestFile as it was. The application error when SourceFile does not exist; error 75 when it
  // cannot be read or DestFile cannot be written.
  void EncryptFile(const std::string& SourceFile, const std::string& DestFile,
                   std::string_view key = {});
  void DecryptFile(const std::string& SourceFile, const std::string& DestFile,
                   std::string_view key = {});

  // Runs the key schedule from the initial tables for a new key; nothing for the current key.
  // The empty key stands for the initial tables.
  void Key(std::string_view New_Value);

  // One block, L the left and R the right half, changed in place.
  void EncryptBlock(std::uint32_t& L, std::uint32_t& R) const;
  void DecryptBlock(std::uint32_t& L, std::uint32_t& R) const;
  // The round function F with the current tables.
  std::uint32_t RoundFunction(std::uint32_t x) const;

 private:
  // A block's two halves.
  struct Halves {
    std::uint32_t left;
    std::uint32_t right;
  };
  // RoundFunction, EncryptBlock and DecryptBlock on values, with the round function's second
  // index taken by `Index` (blowfish.cpp). Inlined where blocks are chained, so that the halves
  // stay in registers from one block to the next.
  template <typename Index>
  std::uint32_t Round(std::uint32_t x) const;
  template <typename Index>
  Halves Enciphered(Halves block) const;
  template <typename Index>
  Halves Deciphered(Halves block) const;

  void LoadInitialTables();
  void SetKeyArgument(std::string_view key);
  // Fills the header of an envelope whose n data bytes follow it and enciphers it.
  void Seal(std::span<std::uint8_t> envelope, std::size_t n);
  // Deciphers an envelope, checks its length field and moves the data to the front; answers
  // the data's length.
  std::size_t Open(std::span<std::uint8_t> envelope);

  std::array<std::uint32_t, 18> mlngPArray;
  // Box k entry e; the initial constants hold it as word 4e + k of their S-box part.
  std::array<std::array<std::uint32_t, 256>, 4> mlngSBox;
  std::string mstrKey;
  RandomWord random_;
  ProgressHandler progress_;
};

}  // namespace pellumar
