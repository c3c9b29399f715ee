// A secret masked in any text taken for an XML document, as the control masks the customer
// identifier in the copies of requests and answers it saves. The masked text never holds the
// secret as it stands; when it loads as a document, no reader finds the secret in it, whether it
// replaces entities by their texts or not: not in the text of an element that holds no element,
// an attribute value, a comment or a processing instruction. A text that loads still loads once
// masked, and masking it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "platform/xml/document.h"
#include "platform/xml/secret_mask.h"

using pellumar::fuzz::Require;
using platform::xml::Document;
using platform::xml::Node;
using platform::xml::NodeType;

namespace {

constexpr std::string_view kSecret = "987654321";
constexpr std::string_view kMask = "000000000";

bool HoldsSecret(std::string_view text) { return text.find(kSecret) != std::string_view::npos; }

// Whether `text` loads, and then whether a reader finds the secret in it.
std::optional<bool> ReaderFindsSecret(const std::string& text, bool resolve) {
  Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(resolve);
  document.SetPreserveWhiteSpace(true);
  if (!document.LoadXml(text)) return std::nullopt;
  std::vector<Node> pending{document.AsNode()};
  while (!pending.empty()) {
    const Node node = pending.back();
    pending.pop_back();
    for (const Node& attribute : node.Attributes()) {
      if (HoldsSecret(attribute.Value())) return true;
    }
    const NodeType type = node.Type();
    if ((type == NodeType::kComment || type == NodeType::kProcessingInstruction) &&
        HoldsSecret(node.Value())) {
      return true;
    }
    if (type == NodeType::kElement && node.ChildElements().empty() && HoldsSecret(node.Text())) {
      return true;
    }
    // An entity's text counts where it is used, in its element's text or attribute value.
    if (type == NodeType::kEntityReference) continue;
    for (const Node& child : node.ChildNodes()) pending.push_back(child);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(pellumar::fuzz::AsText(data, size));
  const std::string masked = platform::xml::MaskSecret(text, kSecret, kMask);
  Require(!HoldsSecret(masked));
  for (const bool resolve : {false, true}) {
    const std::optional<bool> found = ReaderFindsSecret(masked, resolve);
    Require(found != true);
    if (!found) Require(!ReaderFindsSecret(text, resolve).has_value());
  }
  Require(platform::xml::MaskSecret(masked, kSecret, kMask) == masked);
  return 0;
}
