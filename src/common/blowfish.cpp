#include "common/blowfish.h"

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

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kBlockSize = 8;
constexpr std::uint32_t kLargestRandomWord = 2147483647;

std::span<std::uint8_t> AsBytes(std::string& text) {
  return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

// The envelope's size for n data bytes: header and data rounded up to whole blocks.
std::size_t EnvelopeSize(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 19) {
    throw RuntimeError(platform::text::kOverflow);
  }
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
  return [engine = std::mt19937(seed),
          draw = std::uniform_int_distribution<std::uint32_t>(0, kLargestRandomWord)]() mutable {
    return draw(engine);
  };
}

std::string ReadSourceFile(const std::string& path) {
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
    if (!handler_) next_offset_ = std::numeric_limits<std::size_t>::max();
  }

  void AfterBlock(std::size_t offset) {
    if (offset < next_offset_) return;
    const auto percent = static_cast<std::int32_t>(100 * offset / total_);
    next_offset_ = static_cast<std::size_t>(
        platform::text::RoundHalfEven((percent + 1) / 100.0 * static_cast<double>(total_) + 1));
    handler_(percent);
  }

  void Finish() {
    if (handler_) handler_(100);
  }

 private:
  const clsBlowfish::ProgressHandler& handler_;
  std::size_t total_;
  std::size_t next_offset_ = 0;
};

}  // namespace

clsBlowfish::clsBlowfish(RandomWord random)
    : random_(random ? std::move(random) : SystemRandomWords()) {
  LoadInitialTables();
}

void clsBlowfish::LoadInitialTables() {
  const auto words = kPiFractionWords.begin();
  std::copy(words, words + mlngPArray.size(), mlngPArray.begin());
  for (std::size_t entry = 0; entry < 256; ++entry) {
    for (std::size_t box = 0; box < 4; ++box) {
      mlngSBox[box][entry] = words[mlngPArray.size() + 4 * entry + box];
    }
  }
}

// Both work on copies of the halves (which could alias the tables, so every change to them
// would be stored and the tables loaded again), and xor a P word into a half before the round
// function's output, which keeps that xor off the chain of dependent rounds.
void clsBlowfish::EncryptBlock(std::uint32_t& L, std::uint32_t& R) const {
  std::uint32_t left = L ^ mlngPArray[0];
  std::uint32_t right = R;
#pragma GCC unroll 8
  for (std::size_t i = 1; i < 17; i += 2) {
    right ^= mlngPArray[i];
    right ^= RoundFunction(left);
    left ^= mlngPArray[i + 1];
    left ^= RoundFunction(right);
  }
  L = right ^ mlngPArray[17];
  R = left;
}

void clsBlowfish::DecryptBlock(std::uint32_t& L, std::uint32_t& R) const {
  std::uint32_t left = R ^ mlngPArray[16];
  std::uint32_t right = L ^ mlngPArray[17];
#pragma GCC unroll 8
  for (std::size_t i = 16; i > 0; i -= 2) {
    left ^= RoundFunction(right);
    right ^= mlngPArray[i - 1];
    right ^= RoundFunction(left);
    left ^= mlngPArray[i - 2];
  }
  L = left;
  R = right;
}

void clsBlowfish::Key(std::string_view New_Value) {
  if (New_Value == mstrKey) return;
  mstrKey = New_Value;
  LoadInitialTables();
  if (mstrKey.empty()) return;

  // Key words take four key bytes each, cycling through the key; each byte is ORed into the
  // word's low byte after the word moved up by one byte, its low byte left in place.
  std::size_t j = 0;
  for (auto& p : mlngPArray) {
    std::uint32_t word = 0;
    for (int k = 0; k < 4; ++k) {
      word = (word << 8) | (word & 0xFF) | static_cast<std::uint8_t>(mstrKey[j]);
      j = (j + 1) % mstrKey.size();
    }
    p ^= word;
  }

  std::uint32_t L = 0;
  std::uint32_t R = 0;
  for (std::size_t i = 0; i < mlngPArray.size(); i += 2) {
    EncryptBlock(L, R);
    mlngPArray[i] = L;
    mlngPArray[i + 1] = R;
  }
  for (std::size_t box = 0; box < 4; ++box) {
    for (std::size_t entry = 0; entry < 256; entry += 2) {
      EncryptBlock(L, R);
      mlngSBox[box][entry] = L;
      mlngSBox[box][entry + 1] = R;
    }
  }
}

void clsBlowfish::SetKeyArgument(std::string_view key) {
  if (!key.empty()) Key(key);
}

void clsBlowfish::Seal(std::span<std::uint8_t> envelope, std::size_t n) {
  PutLittleEndian(random_(), envelope, 0);
  PutLittleEndian(random_(), envelope, 4);
  PutLittleEndian(static_cast<std::uint32_t>(n), envelope, 8);

  ProgressReport progress(progress_, envelope.size());
  std::uint32_t L = 0;
  std::uint32_t R = 0;
  for (std::size_t o = 0; o < envelope.size(); o += kBlockSize) {
    L ^= GetWord(envelope, o);
    R ^= GetWord(envelope, o + 4);
    EncryptBlock(L, R);
    PutWord(L, envelope, o);
    PutWord(R, envelope, o + 4);
    progress.AfterBlock(o);
  }
  progress.Finish();
}

std::size_t clsBlowfish::Open(std::span<std::uint8_t> envelope) {
  const std::size_t n = envelope.size();
  ProgressReport progress(progress_, n);
  std::uint32_t previous_left = 0;
  std::uint32_t previous_right = 0;
  std::size_t o = 0;
  for (; n - o >= kBlockSize; o += kBlockSize) {
    const std::uint32_t cipher_left = GetWord(envelope, o);
    const std::uint32_t cipher_right = GetWord(envelope, o + 4);
    std::uint32_t L = cipher_left;
    std::uint32_t R = cipher_right;
    DecryptBlock(L, R);
    PutWord(L ^ previous_left, envelope, o);
    PutWord(R ^ previous_right, envelope, o + 4);
    previous_left = cipher_left;
    previous_right = cipher_right;
    progress.AfterBlock(o);
  }
  if (o != n || n < kHeaderSize) throw RuntimeError(platform::text::kSubscriptOutOfRange);

  // The length field is signed: a negative one must not pass the check on the spare bytes.
  const auto stored = static_cast<std::int32_t>(GetLittleEndian(envelope, 8));
  const auto spare = static_cast<std::int64_t>(n) - stored;
  if (stored < 0 || spare < 12 || spare > 19) {
    throw RuntimeError(platform::text::kObjectError, "Incorrect size descriptor in security");
  }
  const auto length = static_cast<std::size_t>(stored);
  std::memmove(envelope.data(), envelope.data() + kHeaderSize, length);
  progress.Finish();
  return length;
}

void clsBlowfish::EncryptByte(ByteArray& bytes, std::string_view key) {
  SetKeyArgument(key);
  const std::size_t n = bytes.size();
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
  WriteDestFile(DestFile, EncryptString(ReadSourceFile(SourceFile), key));
}

void clsBlowfish::DecryptFile(const std::string& SourceFile, const std::string& DestFile,
                              std::string_view key) {
  WriteDestFile(DestFile, DecryptString(ReadSourceFile(SourceFile), key));
}

}  // namespace pellumar
