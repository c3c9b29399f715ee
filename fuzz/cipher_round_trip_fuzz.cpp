// The server-list file's write and read paths together: any text enciphered with any key,
// written as hex text with any separator between pairs (the file uses one blank), read back with
// the separator's length and deciphered by a new cipher object gives the text back; the envelope
// is a whole number of blocks, 12 to 19 bytes longer than the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/blowfish.h"
#include "common/hex.h"
#include "fuzz_checks.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string key = input.ConsumeRandomLengthString(64);
  const std::string separator = input.ConsumeRandomLengthString(4);
  const std::uint32_t random_word = input.ConsumeIntegralInRange<std::uint32_t>(0, 2147483647);
  const std::string text = input.ConsumeRemainingBytesAsString();

  pellumar::clsBlowfish writer([random_word] { return random_word; });
  const std::string envelope = writer.EncryptString(text, key);
  Require(envelope.size() % 8 == 0 && envelope.size() >= text.size() + 12 &&
          envelope.size() <= text.size() + 19);

  const auto separator_length = static_cast<long>(separator.size());
  const std::string hex = pellumar::modHEX::StrToHex(envelope, separator);
  std::string read = pellumar::modHEX::HexToStr(hex, separator_length);
  Require(read == envelope);

  pellumar::clsBlowfish reader;
  Require(reader.DecryptString(std::move(read), key) == text);
  return 0;
}
