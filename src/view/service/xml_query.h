#pragma once
// QueryXml: one text out of an XML document, found by an XPath expression and a mode.

#include <string>
#include <string_view>

namespace pellumar {

// The modes of QueryXml; the empty text is the default mode.
inline constexpr std::string_view kQueryChildNodesCounter = "#ChildNodesCounter";
inline constexpr std::string_view kQueryChildNodesCount = "#ChildNodesCount";
inline constexpr std::string_view kQuerySelectSingleNode = "#selectSingleNode";
inline constexpr std::string_view kQuerySelectSingleNodeAttributeValue =
    "#selectSingleNodeAttributeValue";

// Loads Xml (no validation, no external DTD or entity, white space kept) and answers, by Mode,
// from the nodes that XPath selects in document order:
//   ""                                 the text of the first node named ElementName;
//   kQueryChildNodesCounter            the text of the node named ElementName whose 0-based
//                                      position among them, in decimal, is Selector;
//   kQueryChildNodesCount              their number in decimal;
//   kQuerySelectSingleNode             the text of the first;
//   kQuerySelectSingleNodeAttributeValue  the value of the first one's attribute whose base
//                                      name is Selector (ElementName must be empty).
// Answers "" when nothing is found, for an empty Xml, an unknown mode, an empty XPath in the
// first three modes and an empty ElementName where one is needed. A text that does not load
// counts as an empty document. An XPath expression that does not compile raises run-time error
// 5 (invalid call).
std::string QueryXml(std::string_view Xml, std::string_view Mode, std::string_view Selector,
                     std::string_view XPath, std::string_view ElementName);

}  // namespace pellumar
