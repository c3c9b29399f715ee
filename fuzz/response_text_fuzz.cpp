// A response body of any bytes under any Content-Type decodes without failing; a text sent as
// UTF-8 decodes to the same text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "platform/http/response_text.h"
#include "platform/text/ansi.h"

using pellumar::fuzz::Require;
using platform::http::DecodeResponseText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string content_type = input.ConsumeRandomLengthString(128);
  const std::string body = input.ConsumeRemainingBytesAsString();
  DecodeResponseText(content_type, body);
  Require(DecodeResponseText("text/xml; charset=utf-8", platform::text::AnsiToUtf8(body)) == body);
  return 0;
}
