// Any answer of the verification service parses without failing: it is either refused as
// "XML_ERROR" with nothing changed, or read as "OK"; and any status record text splits or is
// refused, failing only with the overflow its contract names.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "platform/text/runtime_error.h"
#include "view/display/status_record.h"
#include "view/service/response_parser.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const pellumar::VerifyChecks checks{input.ConsumeBool(), input.ConsumeBool(),
                                      input.ConsumeBool()};
  const int slot = input.ConsumeIntegralInRange(0, 2);
  const std::string response = input.ConsumeRemainingBytesAsString();

  const pellumar::ContactBoxes boxes;
  pellumar::ResultTables results;
  pellumar::StatusWords words;
  const auto parsed =
      pellumar::ParseVerificationResponse(response, slot, {checks, boxes}, results, words);
  Require(parsed.status == "OK" || parsed.status == "XML_ERROR");
  if (parsed.status == "XML_ERROR") Require(parsed.boxes.empty());

  try {
    pellumar::SplitStatusRecord(response);
  } catch (const platform::text::RuntimeError& error) {
    Require(error.Number() == platform::text::kOverflow);
  }
  return 0;
}
