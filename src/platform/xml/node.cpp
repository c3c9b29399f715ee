/*
 * Node is a handle to a libxml2 node owned by its Document: readers turn libxml2's UTF-8 into ANSI
 * through the detail helpers, and writers check their arguments and throw RuntimeError with
 * kInvalidCall before changing the tree. Attributes travel through the same xmlNode pointer, since
 * libxml2's xmlAttr starts with the same fields. A null handle gives empty answers from most
 * readers. SelectNodes evaluates XPath while an ErrorCapture is active, so libxml2's report
 * becomes the exception's reason. AppendChild and SetAttributeNode link nodes directly, so the
 * nodes a caller holds are the ones that end up in the tree.
 */
#include "platform/xml/node.h"

#include <memory>
#include <new>

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "platform/text/runtime_error.h"
#include "platform/xml/document.h"
#include "platform/xml/libxml_support.h"

namespace platform::xml {
namespace {

using detail::FromXml;
using detail::ToXml;
using detail::XmlChars;
using text::RuntimeError;

// Every misuse is reported with the same kInvalidCall code.
[[noreturn]] void Fail(const std::string& what) { throw RuntimeError(text::kInvalidCall, what); }

bool IsElement(const xmlNode* node) { return node != nullptr && node->type == XML_ELEMENT_NODE; }
bool IsDocument(const xmlNode* node) {
  return node != nullptr &&
         (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE);
}

// xmlAttr starts with the same fields as xmlNode, so an attribute can be read and linked as a
// node.
xmlNode* AsNode(xmlAttr* attribute) { return reinterpret_cast<xmlNode*>(attribute); }

// The prefix comes from the node's namespace: name "id" with prefix "ui" gives "ui:id", and a node
// in a default namespace, or in none, gives the bare name.
std::string QualifiedName(const xmlNode* node) {
  std::string name = FromXml(node->name);
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    return FromXml(node->ns->prefix) + ":" + name;
  }
  return name;
}

bool IsText(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

// xmlNodeGetContent's answer. A node that holds its own content, and an element whose children
// are all texts, are read in place; any other shape goes through libxml2's copy.
std::string Content(const xmlNode* node) {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return FromXml(node->content);
    case XML_ELEMENT_NODE: {
      const xmlNode* child = node->children;
      if (child == nullptr) return {};
      // Only a lone text or CDATA child is read in place, as in <content>x</content>; any other
      // mix of children goes through xmlNodeGetContent.
      if (child->next == nullptr && IsText(child)) return FromXml(child->content);
      break;
    }
    default: break;
  }
  // xmlNodeGetContent allocates its answer; the unique_ptr frees it with xmlFree even if the
  // conversion throws.
  std::unique_ptr<xmlChar, decltype(xmlFree)> content(xmlNodeGetContent(node), xmlFree);
  return FromXml(content.get());
}

// Depth first, each element before its children, which gives document order; "*" matches every
// element, and other names are compared as qualified names.
void CollectElements(xmlNode* parent, std::string_view name, std::vector<Node>& found) {
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (!IsElement(child)) continue;
    if (name == "*" || QualifiedName(child) == name) found.emplace_back(child);
    CollectElements(child, name, found);
  }
}

// Walks up the parents of `node`; true when `candidate` is `node` or one of its ancestors, which
// is how AppendChild refuses cycles.
bool IsAncestorOrSelf(const xmlNode* candidate, const xmlNode* node) {
  for (; node != nullptr; node = node->parent) {
    if (node == candidate) return true;
  }
  return false;
}

void RequireElement(const xmlNode* node, const char* operation) {
  if (!IsElement(node)) Fail(std::string(operation) + " needs an element node.");
}

}  // namespace

NodeType Node::Type() const {
  // A null handle, like any libxml2 type not listed below, is kOther.
  if (node_ == nullptr) return NodeType::kOther;
  switch (node_->type) {
    case XML_ELEMENT_NODE: return NodeType::kElement;
    case XML_ATTRIBUTE_NODE: return NodeType::kAttribute;
    case XML_TEXT_NODE: return NodeType::kText;
    case XML_CDATA_SECTION_NODE: return NodeType::kCData;
    case XML_ENTITY_REF_NODE: return NodeType::kEntityReference;
    case XML_PI_NODE: return NodeType::kProcessingInstruction;
    case XML_COMMENT_NODE: return NodeType::kComment;
    case XML_DOCUMENT_NODE: return NodeType::kDocument;
    case XML_DTD_NODE: return NodeType::kDocumentType;
    default: return NodeType::kOther;
  }
}

std::string Node::NodeName() const {
  switch (Type()) {
    case NodeType::kElement:
    case NodeType::kAttribute: return QualifiedName(node_);
    case NodeType::kText: return "#text";
    case NodeType::kCData: return "#cdata-section";
    case NodeType::kComment: return "#comment";
    case NodeType::kDocument: return "#document";
    case NodeType::kOther: return node_ == nullptr ? std::string() : FromXml(node_->name);
    default: return FromXml(node_->name);
  }
}

std::string Node::BaseName() const {
  const NodeType type = Type();
  if (type == NodeType::kElement || type == NodeType::kAttribute) return FromXml(node_->name);
  return {};
}

bool Node::HasBaseName(std::string_view name) const {
  const NodeType type = Type();
  // A node with no name matches only the empty name.
  if (type != NodeType::kElement && type != NodeType::kAttribute) return name.empty();
  return detail::IsNamed(node_->name, name);
}

std::string Node::Value() const {
  switch (Type()) {
    case NodeType::kAttribute:
    case NodeType::kText:
    case NodeType::kCData:
    case NodeType::kComment:
    case NodeType::kProcessingInstruction: return Content(node_);
    default: return {};
  }
}

std::string Node::Text() const {
  if (node_ == nullptr) return {};
  // The document node reads its root element's content; a document with no root gives the empty
  // text.
  if (IsDocument(node_)) {
    const xmlNode* root = xmlDocGetRootElement(reinterpret_cast<const xmlDoc*>(node_));
    return root == nullptr ? std::string() : Content(root);
  }
  return Content(node_);
}

std::vector<Node> Node::ChildNodes() const {
  std::vector<Node> children;
  if (node_ == nullptr) return children;
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    children.emplace_back(child);
  }
  return children;
}

std::vector<Node> Node::ChildElements() const {
  std::vector<Node> children;
  if (node_ == nullptr) return children;
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (IsElement(child)) children.emplace_back(child);
  }
  return children;
}

bool Node::HasChildNodes() const { return node_ != nullptr && node_->children != nullptr; }

std::vector<Node> Node::Attributes() const {
  std::vector<Node> attributes;
  // Only elements carry properties; any other node, or a null one, has no attributes.
  if (!IsElement(node_)) return attributes;
  for (xmlAttr* attribute = node_->properties; attribute != nullptr; attribute = attribute->next) {
    attributes.emplace_back(AsNode(attribute));
  }
  return attributes;
}

std::optional<std::string> Node::GetAttribute(std::string_view name) const {
  if (!IsElement(node_)) return std::nullopt;
  for (xmlAttr* attribute = node_->properties; attribute != nullptr; attribute = attribute->next) {
    // Compared by qualified name, so "id" does not find "ui:id"; the first match wins.
    if (QualifiedName(AsNode(attribute)) == name) return Content(AsNode(attribute));
  }
  return std::nullopt;
}

std::vector<Node> Node::GetElementsByTagName(std::string_view name) const {
  std::vector<Node> found;
  if (node_ != nullptr) CollectElements(node_, name, found);
  return found;
}

std::vector<Node> Node::SelectNodes(std::string_view xpath) const {
  std::vector<Node> selected;
  if (node_ == nullptr) return selected;
  // Captures libxml2's reports during this evaluation, so none reach stderr and the first becomes
  // the failure reason.
  detail::ErrorCapture errors;
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
      xmlXPathNewContext(node_->doc), xmlXPathFreeContext);
  if (!context) Fail("Out of memory.");
  // The context node makes relative paths start here; absolute paths still start at the document.
  context->node = node_;
  const std::string expression = ToXml(xpath);
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
      xmlXPathEvalExpression(XmlChars(expression), context.get()), xmlXPathFreeObject);
  // A null result means the expression could not be evaluated, as with "/a[" or the empty text.
  if (!result) {
    Fail("The XPath expression '" + std::string(xpath) +
         "' is not valid: " + errors.First().reason);
  }
  // Numbers, strings and booleans are refused; count(/a), for example, yields a number.
  if (result->type != XPATH_NODESET) {
    Fail("The XPath expression '" + std::string(xpath) + "' does not select nodes.");
  }
  if (result->nodesetval == nullptr) return selected;
  selected.reserve(static_cast<std::size_t>(result->nodesetval->nodeNr));
  for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
    xmlNode* node = result->nodesetval->nodeTab[i];
    // Namespace nodes are not tree nodes in libxml2; nothing of ours selects them.
    if (node != nullptr && node->type != XML_NAMESPACE_DECL) selected.emplace_back(node);
  }
  return selected;
}

Node Node::SelectSingleNode(std::string_view xpath) const {
  // Evaluates the whole node set and keeps the first, so an empty set gives a null Node.
  std::vector<Node> selected = SelectNodes(xpath);
  return selected.empty() ? Node() : selected.front();
}

void Node::SetAttribute(std::string_view name, std::string_view value) {
  // The element check runs before the name check, so a bad name on a non-element reports the
  // element rule.
  RequireElement(node_, "SetAttribute");
  detail::RequireName(name);
  const std::string utf8_name = ToXml(name);
  const std::string utf8_value = ToXml(value);
  if (xmlSetProp(node_, XmlChars(utf8_name), XmlChars(utf8_value)) == nullptr) {
    Fail("The attribute '" + std::string(name) + "' cannot be set.");
  }
}

void Node::SetAttributeNode(Node attribute) {
  RequireElement(node_, "SetAttributeNode");
  xmlNode* added = attribute.node_;
  if (added == nullptr || added->type != XML_ATTRIBUTE_NODE || added->doc != node_->doc) {
    Fail("SetAttributeNode needs an attribute of the same document.");
  }
  // An attribute already on this element is left where it is.
  if (added->parent == node_) return;
  if (added->parent != nullptr) Fail("The attribute already belongs to another element.");
  // The attribute it replaces leaves the tree but stays alive until the document goes, so
  // handles to it stay valid.
  for (xmlAttr* old = node_->properties; old != nullptr; old = old->next) {
    // Attributes match by qualified name, and only the first such attribute is replaced.
    if (QualifiedName(AsNode(old)) == QualifiedName(added)) {
      xmlUnlinkNode(AsNode(old));
      Document::OwnerOf(node_->doc).Adopt(AsNode(old));
      break;
    }
  }
  // xmlAddChild with an attribute node adds it to the element's properties.
  xmlAddChild(node_, added);
}

void Node::SetValue(std::string_view value) {
  switch (Type()) {
    case NodeType::kAttribute: {
      // One text child holding the value as characters (xmlNodeSetContent would read "&" as
      // the start of an entity reference).
      const std::string utf8 = ToXml(value);
      // A null text from libxml2 is reported as an allocation failure.
      xmlNode* text = xmlNewDocTextLen(node_->doc, XmlChars(utf8), static_cast<int>(utf8.size()));
      if (text == nullptr) throw std::bad_alloc();
      // The old children are freed only after the new text exists, so a failed allocation leaves
      // the value unchanged.
      xmlFreeNodeList(node_->children);
      text->parent = node_;
      node_->children = node_->last = text;
      return;
    }
    case NodeType::kText:
    case NodeType::kCData:
    case NodeType::kComment:
    case NodeType::kProcessingInstruction: {
      const std::string utf8 = ToXml(value);
      // The whole converted text is passed together with its length.
      xmlNodeSetContentLen(node_, XmlChars(utf8), static_cast<int>(utf8.size()));
      return;
    }
    default: Fail("Only attributes, texts and comments have a value to set.");
  }
}

Node Node::AppendChild(Node child) {
  xmlNode* parent = node_;
  xmlNode* added = child.node_;
  if (!IsElement(parent) && !IsDocument(parent)) Fail("Only elements and documents take children.");
  // Attributes and documents are refused as children, and so is a node of another document.
  if (added == nullptr || added->type == XML_ATTRIBUTE_NODE || IsDocument(added) ||
      added->doc != parent->doc) {
    Fail("AppendChild needs an element, text or comment of the same document.");
  }
  // Appending root under its own child b, for example, would make a cycle.
  if (IsAncestorOrSelf(added, parent)) Fail("A node cannot be appended to itself or below itself.");
  if (IsDocument(parent)) {
    const bool element = added->type == XML_ELEMENT_NODE;
    if (!element && added->type != XML_COMMENT_NODE && added->type != XML_PI_NODE) {
      Fail("Only elements and comments can be placed at the top of a document.");
    }
    xmlNode* root = xmlDocGetRootElement(reinterpret_cast<xmlDoc*>(parent));
    // Appending the current root again is allowed, since root == added.
    if (element && root != nullptr && root != added) {
      Fail("Only one top-level element is allowed.");
    }
  }
  // Detaches the node from any current parent first, so it moves rather than standing in two
  // places.
  xmlUnlinkNode(added);
  // Linked by hand: xmlAddChild would merge adjacent texts and free the added node.
  added->parent = parent;
  added->prev = parent->last;
  added->next = nullptr;
  if (parent->last != nullptr) {
    parent->last->next = added;
  } else {
    parent->children = added;
  }
  parent->last = added;
  // Returns the same handle, which now points at the placed node.
  return child;
}

}  // namespace platform::xml
