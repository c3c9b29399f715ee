/*
 * Implements clsBlowfish's key schedule, block ciphering and envelope. EncryptByte and
 * EncryptString size the envelope with EnvelopeSize, place the data after the 12-byte header and
 * call Seal, which writes the header and chains the blocks. DecryptByte and DecryptString call
 * Open, which deciphers, checks the length field and moves the data to the front, and then cut the
 * data to that length. The file operations run the string ones on a whole file's content. Key
 * scheduling and chaining go through WithFastestIndex, which picks the round function's byte
 * extraction for the running processor.
 */
#include "common/blowfish.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

#include "common/file_helpers.h"
#include "common/module5.h"
#include "common/pi_words.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"

namespace pellumar {
namespace {

using Module5::GetWord;
using Module5::PutWord;
using platform::text::RuntimeError;

// Two random words and the 32-bit length, four bytes each.
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kBlockSize = 8;
constexpr std::uint32_t kLargestRandomWord = 2147483647;

// Points into the string's buffer, so it lasts only until the string is resized.
std::span<std::uint8_t> AsBytes(std::string& text) {
  return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

// The envelope's size for n data bytes: header and data rounded up to whole blocks.
std::size_t EnvelopeSize(std::size_t n) {
  // An envelope is at most 19 bytes longer than its data, so its size and the length field stay
  // within a signed 32-bit value.
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 19) {
    throw RuntimeError(platform::text::kOverflow);
  }
  // n = 4 gives 16 (spare 12) and n = 5 gives 24 (spare 19), the two ends of the range Open
  // accepts.
  return (kHeaderSize + n + kBlockSize - 1) / kBlockSize * kBlockSize;
}

void PutLittleEndian(std::uint32_t value, std::span<std::uint8_t> bytes, std::size_t offset) {
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> 8 * i);
}

std::uint32_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[offset + i]} << 8 * i;
  return value;
}

clsBlowfish::RandomWord SystemRandomWords() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  // The lambda owns the engine and the distribution, and is mutable so that each call advances the
  // engine.
  return [engine = std::mt19937(seed),
          draw = std::uniform_int_distribution<std::uint32_t>(0, kLargestRandomWord)]() mutable {
    return draw(engine);
  };
}

std::string ReadSourceFile(const std::string& path) {
  // A missing file is an object error; an unreadable one is a file access error.
  if (!FileExist(path)) {
    throw RuntimeError(platform::text::kObjectError, "File not found: " + path);
  }
  auto content = platform::files::ReadWholeFile(platform::text::AnsiToUtf8(path));
  if (!content) throw RuntimeError(platform::text::kFileAccessError, "Cannot read " + path);
  return std::move(*content);
}

void WriteDestFile(const std::string& path, std::string_view content) {
  if (!platform::files::WriteWholeFile(platform::text::AnsiToUtf8(path), content)) {
    throw RuntimeError(platform::text::kFileAccessError, "Cannot write " + path);
  }
}

// Raises Progress after a block when the data passed reaches the next whole percent.
class ProgressReport {
 public:
  ProgressReport(const clsBlowfish::ProgressHandler& handler, std::size_t total)
      : handler_(handler), total_(total) {
    // Without a handler the next offset can never be reached, so AfterBlock never calls it.
    if (!handler_) next_offset_ = std::numeric_limits<std::size_t>::max();
  }

  void AfterBlock(std::size_t offset) {
    if (offset < next_offset_) return;
    // With total 800, offset 0 reports 0 and sets the next offset to RoundHalfEven(0.01 * 800 + 1)
    // = 9; offset 8 is skipped and 16 reports 2, so the reported percents only rise.
    const auto percent = static_cast<std::int32_t>(100 * offset / total_);
    next_offset_ = static_cast<std::size_t>(
        platform::text::RoundHalfEven((percent + 1) / 100.0 * static_cast<double>(total_) + 1));
    handler_(percent);
  }

  void Finish() {
    // The last block's start offset reports under 100, so 100 is sent here.
    if (handler_) handler_(100);
  }

 private:
  const clsBlowfish::ProgressHandler& handler_;
  std::size_t total_;
  std::size_t next_offset_ = 0;
};

// The round function's four S-box indices are the bytes of its word, from the high one. The
// second takes two instructions (shift, then clear the rest), and it lies on the chain of
// dependent rounds that bounds the speed: BMI1's bit-field extraction takes it in one, which
// makes the chain about 7% shorter.
struct ShiftedIndex {
  static std::uint32_t Byte2(std::uint32_t x) { return (x >> 16) & 0xFF; }
};

#if defined(__x86_64__)
struct ExtractedIndex {
  [[gnu::target("bmi")]] static std::uint32_t Byte2(std::uint32_t x) {
    return _bextr_u32(x, 16, 8);
  }
};

// `work` compiled for BMI1, everything it calls inlined into it.
template <typename Work>
[[gnu::target("bmi"), gnu::flatten]] void RunWithExtractedIndex(Work& work) {
  work(ExtractedIndex{});
}

bool ProcessorHasBmi() {
  // The processor is asked once, on the first call.
  static const bool has_bmi = __builtin_cpu_supports("bmi");
  return has_bmi;
}
#endif

// Runs work(index) with the fastest index that this processor has.
template <typename Work>
void WithFastestIndex(Work&& work) {
#if defined(__x86_64__)
  if (ProcessorHasBmi()) return RunWithExtractedIndex(work);
#endif
  work(ShiftedIndex{});
}

}  // namespace

clsBlowfish::clsBlowfish(RandomWord random)
    : random_(random ? std::move(random) : SystemRandomWords()) {
  LoadInitialTables();
}

void clsBlowfish::LoadInitialTables() {
  const auto words = kPiFractionWords.begin();
  // P takes the first 18 words; then box 1 entry 2, for example, takes word 18 + 4 * 2 + 1 = 27.
  std::copy(words, words + mlngPArray.size(), mlngPArray.begin());
  for (std::size_t entry = 0; entry < 256; ++entry) {
    for (std::size_t box = 0; box < 4; ++box) {
      mlngSBox[box][entry] = words[mlngPArray.size() + 4 * entry + box];
    }
  }
}

template <typename Index>
[[gnu::always_inline]] inline std::uint32_t clsBlowfish::Round(std::uint32_t x) const {
  const std::uint32_t t = mlngSBox[0][x >> 24] + mlngSBox[1][Index::Byte2(x)];
  return (t ^ mlngSBox[2][(x >> 8) & 0xFF]) + mlngSBox[3][x & 0xFF];
}

// Both xor a P word into a half before the round function's output, which keeps that xor off
// the chain of dependent rounds.
template <typename Index>
[[gnu::always_inline]] inline clsBlowfish::Halves clsBlowfish::Enciphered(Halves block) const {
  std::uint32_t left = block.left ^ mlngPArray[0];
  std::uint32_t right = block.right;
#pragma GCC unroll 8
  // Two rounds per pass: the eight passes use P[1] to P[16], and the return swaps the halves back
  // and adds P[17].
  for (std::size_t i = 1; i < 17; i += 2) {
    right ^= mlngPArray[i];
    right ^= Round<Index>(left);
    left ^= mlngPArray[i + 1];
    left ^= Round<Index>(right);
  }
  return {right ^ mlngPArray[17], left};
}

template <typename Index>
[[gnu::always_inline]] inline clsBlowfish::Halves clsBlowfish::Deciphered(Halves block) const {
  // P[17] and P[16] come off first; the passes then run down to P[1] and P[0].
  std::uint32_t left = block.right ^ mlngPArray[16];
  std::uint32_t right = block.left ^ mlngPArray[17];
#pragma GCC unroll 8
  for (std::size_t i = 16; i > 0; i -= 2) {
    left ^= Round<Index>(right);
    right ^= mlngPArray[i - 1];
    right ^= Round<Index>(left);
    left ^= mlngPArray[i - 2];
  }
  return {left, right};
}

// Single-block calls take the shift-and-mask index; _bextr_u32(x, 16, 8) gives the same byte, so
// results never depend on the processor.
std::uint32_t clsBlowfish::RoundFunction(std::uint32_t x) const { return Round<ShiftedIndex>(x); }

void clsBlowfish::EncryptBlock(std::uint32_t& L, std::uint32_t& R) const {
  const Halves block = Enciphered<ShiftedIndex>({L, R});
  L = block.left;
  R = block.right;
}

void clsBlowfish::DecryptBlock(std::uint32_t& L, std::uint32_t& R) const {
  const Halves block = Deciphered<ShiftedIndex>({L, R});
  L = block.left;
  R = block.right;
}

void clsBlowfish::Key(std::string_view New_Value) {
  if (New_Value == mstrKey) return;
  mstrKey = New_Value;
  // The tables are reset before the empty-key return, so an empty key after another key restores
  // the initial tables.
  LoadInitialTables();
  if (mstrKey.empty()) return;

  // Key words take four key bytes each, cycling through the key; each byte is ORed into the
  // word's low byte after the word moved up by one byte, its low byte left in place.
  std::size_t j = 0;
  for (auto& p : mlngPArray) {
    std::uint32_t word = 0;
    for (int k = 0; k < 4; ++k) {
      // Key AB (hex 41, 42) builds 41, 4143, 414343, then 41434343; j carries on into the next P
      // word rather than restarting.
      word = (word << 8) | (word & 0xFF) | static_cast<std::uint8_t>(mstrKey[j]);
      j = (j + 1) % mstrKey.size();
    }
    p ^= word;
  }

  // Nine encipherments fill P, then 512 fill the S-boxes box by box; each one uses the tables as
  // changed by those before it, so the filling order fixes the result.
  WithFastestIndex([this](auto index) {
    using Index = decltype(index);
    Halves block{0, 0};
    for (std::size_t i = 0; i < mlngPArray.size(); i += 2) {
      block = Enciphered<Index>(block);
      mlngPArray[i] = block.left;
      mlngPArray[i + 1] = block.right;
    }
    for (std::size_t box = 0; box < 4; ++box) {
      for (std::size_t entry = 0; entry < 256; entry += 2) {
        block = Enciphered<Index>(block);
        mlngSBox[box][entry] = block.left;
        mlngSBox[box][entry + 1] = block.right;
      }
    }
  });
}

void clsBlowfish::SetKeyArgument(std::string_view key) {
  // Unlike Key, an empty argument keeps the current key.
  if (!key.empty()) Key(key);
}

void clsBlowfish::Seal(std::span<std::uint8_t> envelope, std::size_t n) {
  PutLittleEndian(random_(), envelope, 0);
  PutLittleEndian(random_(), envelope, 4);
  // n fits the field because EnvelopeSize has already checked it.
  PutLittleEndian(static_cast<std::uint32_t>(n), envelope, 8);

  ProgressReport progress(progress_, envelope.size());
  WithFastestIndex([&](auto index) {
    Halves previous{0, 0};
    for (std::size_t o = 0; o < envelope.size(); o += kBlockSize) {
      previous = Enciphered<decltype(index)>(
          {previous.left ^ GetWord(envelope, o), previous.right ^ GetWord(envelope, o + 4)});
      PutWord(previous.left, envelope, o);
      PutWord(previous.right, envelope, o + 4);
      progress.AfterBlock(o);
    }
  });
  progress.Finish();
}

std::size_t clsBlowfish::Open(std::span<std::uint8_t> envelope) {
  const std::size_t n = envelope.size();
  ProgressReport progress(progress_, n);
  std::size_t o = 0;
  WithFastestIndex([&](auto index) {
    Halves previous{0, 0};
    // Stops before a tail shorter than a block without letting o pass n.
    for (; n - o >= kBlockSize; o += kBlockSize) {
      const Halves enciphered{GetWord(envelope, o), GetWord(envelope, o + 4)};
      const Halves block = Deciphered<decltype(index)>(enciphered);
      PutWord(block.left ^ previous.left, envelope, o);
      PutWord(block.right ^ previous.right, envelope, o + 4);
      // This was read before the block was overwritten; the next block is xored with it.
      previous = enciphered;
      progress.AfterBlock(o);
    }
  });
  if (o != n || n < kHeaderSize) throw RuntimeError(platform::text::kSubscriptOutOfRange);

  // The length field is signed: a negative one must not pass the check on the spare bytes.
  const auto stored = static_cast<std::int32_t>(GetLittleEndian(envelope, 8));
  // With n = 16 only lengths 0 to 4 pass; stored values -1 to -3 would give spares of 17 to 19 and
  // pass but for the sign test.
  const auto spare = static_cast<std::int64_t>(n) - stored;
  if (stored < 0 || spare < 12 || spare > 19) {
    throw RuntimeError(platform::text::kObjectError, "Incorrect size descriptor in security");
  }
  const auto length = static_cast<std::size_t>(stored);
  // A spare of at least 12 keeps the data inside the envelope; the regions overlap, hence memmove.
  std::memmove(envelope.data(), envelope.data() + kHeaderSize, length);
  progress.Finish();
  return length;
}

void clsBlowfish::EncryptByte(ByteArray& bytes, std::string_view key) {
  SetKeyArgument(key);
  const std::size_t n = bytes.size();
  // EnvelopeSize throws before the resize, so an overflow leaves the bytes unchanged.
  bytes.resize(EnvelopeSize(n));  // the new bytes are zero: the fill after the data
  std::memmove(bytes.data() + kHeaderSize, bytes.data(), n);
  Seal(bytes, n);
}

void clsBlowfish::DecryptByte(ByteArray& bytes, std::string_view key) {
  SetKeyArgument(key);
  bytes.resize(Open(bytes));
}

std::string clsBlowfish::EncryptString(std::string_view text, std::string_view key) {
  SetKeyArgument(key);
  const std::size_t n = text.size();
  const std::size_t size = EnvelopeSize(n);
  std::string envelope;
  envelope.reserve(size);
  // Seal overwrites the twelve zero bytes with the header.
  envelope.append(kHeaderSize, '\0').append(text).append(size - kHeaderSize - n, '\0');
  Seal(AsBytes(envelope), n);
  return envelope;
}

std::string clsBlowfish::DecryptString(std::string_view text, std::string_view key) {
  SetKeyArgument(key);
  std::string data(text);
  data.resize(Open(AsBytes(data)));
  return data;
}

void clsBlowfish::EncryptFile(const std::string& SourceFile, const std::string& DestFile,
                              std::string_view key) {
  // The source is read whole before DestFile is written, so both may name the same file.
  WriteDestFile(DestFile, EncryptString(ReadSourceFile(SourceFile), key));
}

void clsBlowfish::DecryptFile(const std::string& SourceFile, const std::string& DestFile,
                              std::string_view key) {
  WriteDestFile(DestFile, DecryptString(ReadSourceFile(SourceFile), key));
}

}  // namespace pellumar
