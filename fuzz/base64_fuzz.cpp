// Base64 on any bytes. Decoding raises only the errors its contract names and answers three
// bytes per group less one per "=" that ends the text; a text without "=" that decodes encodes
// back to itself. Any bytes encoded and decoded come back, and Base64 text broken into lines and
// joined again comes back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/encoding.h"
#include "fuzz_checks.h"
#include "platform/text/runtime_error.h"

using pellumar::ByteArray;
using pellumar::fuzz::OneOf;
using pellumar::fuzz::Require;
namespace text = platform::text;

namespace {

void CheckDecode(const pellumar::Encoding& encoding, const ByteArray& b64) {
  ByteArray decoded;
  try {
    decoded = encoding.DecodeB64(b64);
  } catch (const text::RuntimeError& error) {
    Require(
        OneOf(error.Number(), {text::kInvalidCall, text::kOverflow, text::kSubscriptOutOfRange}));
    return;
  }
  const std::size_t padding = b64.back() != '=' ? 0 : b64[b64.size() - 2] != '=' ? 1 : 2;
  Require(decoded.size() == b64.size() / 4 * 3 - padding);
  if (std::find(b64.begin(), b64.end(), '=') == b64.end()) {
    Require(encoding.EncodeB64(decoded) == b64);
  }
}

void CheckRoundTrip(const pellumar::Encoding& encoding, const ByteArray& bytes,
                    std::int32_t chars_per_line) {
  if (bytes.empty()) return;
  const ByteArray b64 = encoding.EncodeB64(bytes);
  Require(b64.size() == (bytes.size() + 2) / 3 * 4);
  Require(encoding.DecodeB64(b64) == bytes);
  Require(encoding.Unspan(encoding.Span(chars_per_line, b64)) == b64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto chars_per_line = input.ConsumeIntegralInRange<std::int32_t>(1, 100);
  const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
  const pellumar::Encoding encoding;
  CheckDecode(encoding, bytes);
  CheckRoundTrip(encoding, bytes, chars_per_line);
  return 0;
}
