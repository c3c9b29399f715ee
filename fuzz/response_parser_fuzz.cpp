// Any answer of the verification service parses without failing: it is either refused as
// "XML_ERROR" with nothing changed, or read as "OK"; its Record children read without a tree are
// those the tree holds; and any status record text splits or is refused, failing only with the
// overflow its contract names.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "platform/text/runtime_error.h"
#include "platform/xml/child_texts.h"
#include "platform/xml/document.h"
#include "view/display/status_record.h"
#include "view/service/response_parser.h"

using pellumar::fuzz::Require;

namespace {

// The children of every Record element as the tree answers them, read as the answers are read.
std::optional<std::vector<platform::xml::ChildTexts>> RecordsThroughTree(std::string_view text) {
  platform::xml::Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  document.SetPreserveWhiteSpace(true);
  if (!document.LoadXml(text)) return std::nullopt;
  std::vector<platform::xml::ChildTexts> records;
  for (const platform::xml::Node& element : document.GetElementsByTagName("*")) {
    if (element.BaseName() != "Record") continue;
    platform::xml::ChildTexts& children = records.emplace_back();
    for (const platform::xml::Node& child : element.ChildElements()) {
      children.push_back({child.BaseName(), child.Text()});
    }
  }
  return records;
}

bool Same(const std::optional<std::vector<platform::xml::ChildTexts>>& a,
          const std::optional<std::vector<platform::xml::ChildTexts>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (std::size_t r = 0; r < a->size(); ++r) {
    if ((*a)[r].size() != (*b)[r].size()) return false;
    for (std::size_t c = 0; c < (*a)[r].size(); ++c) {
      if ((*a)[r][c].name != (*b)[r][c].name || (*a)[r][c].text != (*b)[r][c].text) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const pellumar::VerifyChecks checks{input.ConsumeBool(), input.ConsumeBool(),
                                      input.ConsumeBool()};
  const int slot = input.ConsumeIntegralInRange(0, 2);
  const std::string response = input.ConsumeRemainingBytesAsString();

  const pellumar::ContactBoxes boxes;
  pellumar::ResultTables results;
  pellumar::StatusWords words;
  const auto parsed = pellumar::ParseVerificationResponse(response, "987654321", slot,
                                                          {checks, boxes}, results, words);
  Require(parsed.status == "OK" || parsed.status == "XML_ERROR");
  if (parsed.status == "XML_ERROR") Require(parsed.boxes.empty());
  Require(Same(platform::xml::ReadChildTexts(response, "Record"), RecordsThroughTree(response)));

  try {
    pellumar::SplitStatusRecord(response);
  } catch (const platform::text::RuntimeError& error) {
    Require(error.Number() == platform::text::kOverflow);
  }
  return 0;
}
