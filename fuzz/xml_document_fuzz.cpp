// An XML document loaded from any text, under every combination of the validate, resolve-
// externals and preserve-white-space settings. A load that succeeds leaves a root element and
// saves as text that loads again; one that fails says why and leaves the document empty.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "platform/text/ansi.h"
#include "platform/xml/document.h"

using pellumar::fuzz::Require;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Reads every element, attribute and text the way the system's walks do.
void Walk(const Document& document) {
  for (const Node& element : document.GetElementsByTagName("*")) {
    element.NodeName();
    element.BaseName();
    for (const Node& attribute : element.Attributes()) attribute.Value();
    for (const Node& child : element.ChildNodes()) child.Value();
  }
  document.DocumentElement().Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Document document;
  document.SetValidateOnParse(input.ConsumeBool());
  document.SetResolveExternals(input.ConsumeBool());
  document.SetPreserveWhiteSpace(input.ConsumeBool());
  const std::string text = input.ConsumeRemainingBytesAsString();

  if (!document.LoadXml(text)) {
    Require(document.LastParseError().error_code != 0);
    Require(!document.DocumentElement());
    return 0;
  }
  Require(static_cast<bool>(document.DocumentElement()));
  Walk(document);

  Document saved;
  saved.SetValidateOnParse(false);
  saved.SetResolveExternals(false);
  Require(saved.LoadXml(platform::text::Utf8ToAnsi(document.Xml())));
  return 0;
}
