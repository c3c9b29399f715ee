// The server-list file's read path on any bytes: the hex text read back with a separator of one
// character, then deciphered with a key. Both raise run-time errors for bad input; anything else
// (a crash, another exception) is a fault. A deciphered text is shorter than its envelope by its
// 12-byte header at least.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/blowfish.h"
#include "common/hex.h"
#include "fuzz_checks.h"
#include "platform/text/runtime_error.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string key = input.ConsumeRandomLengthString(64);
  const std::string hex = input.ConsumeRemainingBytesAsString();
  std::string envelope;
  try {
    envelope = pellumar::modHEX::HexToStr(hex, 1);
  } catch (const platform::text::RuntimeError& error) {
    Require(error.Number() == platform::text::kSubscriptOutOfRange);
    return 0;
  }
  const std::size_t envelope_size = envelope.size();
  pellumar::clsBlowfish cipher;
  try {
    const std::string text = cipher.DecryptString(std::move(envelope), key);
    Require(envelope_size >= 12 && text.size() <= envelope_size - 12);
  } catch (const platform::text::RuntimeError&) {
    // A short or ragged envelope, or a length field that does not fit: expected for bad input.
  }
  return 0;
}
