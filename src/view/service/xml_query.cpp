/*
 * Answers one text from an XML string: it loads a platform document and selects nodes by XPath,
 * and the mode picks which node and which part of it to answer.
 */
#include "view/service/xml_query.h"

#include <cstddef>
#include <vector>

#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace pellumar {

std::string QueryXml(std::string_view Xml, std::string_view Mode, std::string_view Selector,
                     std::string_view XPath, std::string_view ElementName) {
  using platform::xml::Node;
  if (Xml.empty()) return "";
  platform::xml::Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  document.SetPreserveWhiteSpace(true);
  document.LoadXml(Xml);  // a failed load leaves the document empty

  if (Mode.empty() || Mode == kQueryChildNodesCounter || Mode == kQueryChildNodesCount) {
    if (XPath.empty()) return "";
    const std::vector<Node> nodes = document.SelectNodes(XPath);
    if (Mode == kQueryChildNodesCount) return std::to_string(nodes.size());
    if (ElementName.empty()) return "";
    // Position counts every selected node, not just those named ElementName: for nodes B, A, A
    // with ElementName "A", Selector "2" answers the last node's text and "0" answers nothing.
    for (std::size_t position = 0; position < nodes.size(); ++position) {
      if (nodes[position].NodeName() != ElementName) continue;
      if (Mode.empty() || std::to_string(position) == Selector) return nodes[position].Text();
    }
    return "";
  }
  if (Mode == kQuerySelectSingleNode) {
    const Node node = document.SelectSingleNode(XPath);
    return node ? node.Text() : "";
  }
  // With an ElementName given, this mode answers empty.
  if (Mode == kQuerySelectSingleNodeAttributeValue && ElementName.empty()) {
    const Node node = document.SelectSingleNode(XPath);
    if (!node) return "";
    for (const Node& attribute : node.Attributes()) {
      if (attribute.BaseName() == Selector) return attribute.Value();
    }
  }
  // Unknown modes and an attribute that is not found end here.
  return "";
}

}  // namespace pellumar
