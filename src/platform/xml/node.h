#pragma once
// A node of an XML document: a light, copyable handle. It stays valid until its Document is
// destroyed or loads another text (nodes that leave the tree stay alive until then). Names and
// texts are ANSI-code-page byte strings.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace platform::xml {

// The DOM's node types, with the DOM's numbers.
enum class NodeType : int {
  kElement = 1,
  kAttribute = 2,
  kText = 3,
  kCData = 4,
  kEntityReference = 5,
  kProcessingInstruction = 7,
  kComment = 8,
  kDocument = 9,
  kDocumentType = 10,
  kOther = 0,
};

class Node {
 public:
  Node() = default;
  explicit Node(_xmlNode* node) : node_(node) {}

  // False for the null node (what a failed lookup answers).
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const Node&) const = default;

  NodeType Type() const;
  // The qualified name ("ns:tag"); "#text", "#comment", "#cdata-section" or "#document" for nodes
  // without one.
  std::string NodeName() const;
  // The name without its namespace prefix.
  std::string BaseName() const;
  // Whether BaseName() is `name`, without making a copy of it.
  bool HasBaseName(std::string_view name) const;
  // An attribute's, text's or comment's value; empty for elements and documents.
  std::string Value() const;
  // The text of the node and all its descendants, joined in document order.
  std::string Text() const;

  // Children in order (attributes are not children).
  std::vector<Node> ChildNodes() const;
  // The children that are elements, in order.
  std::vector<Node> ChildElements() const;
  bool HasChildNodes() const;
  // An element's attribute nodes in document order; empty for other nodes.
  std::vector<Node> Attributes() const;
  // The value of the element's attribute of that qualified name, or nullopt.
  std::optional<std::string> GetAttribute(std::string_view name) const;

  // Descendant elements (not the node itself) whose qualified name is `name`, in document order
  // (each element before its children); "*" matches every element.
  std::vector<Node> GetElementsByTagName(std::string_view name) const;

  // The nodes an XPath expression selects with this node as the context, in document order.
  // Raises platform::text::RuntimeError (kInvalidCall) for an expression that does not compile
  // or that does not answer a node set.
  std::vector<Node> SelectNodes(std::string_view xpath) const;
  // The first of those, or the null node.
  Node SelectSingleNode(std::string_view xpath) const;

  // Changes: raise platform::text::RuntimeError (kInvalidCall) when the node cannot take them.
  // Sets (adds or replaces) an element's attribute.
  void SetAttribute(std::string_view name, std::string_view value);
  // Adds an attribute node made by Document::CreateAttribute to this element, replacing one of
  // the same name.
  void SetAttributeNode(Node attribute);
  // Replaces an attribute's, text's or comment's value.
  void SetValue(std::string_view value);
  // Moves `child` (a node of the same document, not an attribute, not an ancestor of this node)
  // to the end of this element's or document's children and answers it. Adjacent text nodes stay
  // separate nodes.
  Node AppendChild(Node child);

 private:
  _xmlNode* node_ = nullptr;
};

}  // namespace platform::xml
