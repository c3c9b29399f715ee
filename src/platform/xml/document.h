#pragma once
// An XML DOM document on libxml2: load from text with the validate, resolve-externals and
// preserve-white-space settings, the parse error of the last load, DOM reading and building,
// XPath selection and saving. Texts are ANSI-code-page byte strings; the document itself is
// Unicode.
//
// External DTDs and entities are read only through the document's DTD catalog: a system id that
// the catalog does not name fails the load, and nothing is ever fetched from the network. libxml2
// reports nothing to stderr; its messages end up in ParseError().
//
// A document holds at most kMaxDocumentBytes of text: a load fails when the text passes it as it
// stands, or when its entity references expanded and its DTD's attribute defaults added would.
// The growth is counted as the parser meets it, so a text built to expand fails at once.

#include <cstddef>
#include <functional>  // std::less
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xml/node.h"

struct _xmlDoc;

namespace platform::xml {

// The most text a document may hold, in bytes of UTF-8, its entities expanded: far above any
// document the system reads.
inline constexpr std::size_t kMaxDocumentBytes = 8 * 1024 * 1024;

// Known system ids mapped to the files that hold them (native paths). A system id is looked up
// exactly as the DOCTYPE or entity declaration writes it.
using DtdCatalog = std::map<std::string, std::string, std::less<>>;

// The first error of the last load: why it failed, or an error the parser recovered from in a
// load that succeeded (such as a reference to an undeclared entity in a document whose external
// DTD leaves it open). `error_code` is 0 when there was none.
struct ParseError {
  long error_code = 0;
  std::string reason;  // the parser's message, one line
  int line = 0;        // 1-based, 0 when unknown
  int column = 0;      // 1-based, 0 when unknown
};

class Document {
 public:
  // An empty document with validate-on-parse and resolve-externals on, preserve-white-space off
  // and an empty catalog.
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Settings read by the next LoadXml.
  // Validates the document against its DOCTYPE's DTD; a document without DOCTYPE is not
  // validated. An external DTD is read (and so checked) only with resolve-externals on.
  void SetValidateOnParse(bool on) { validate_on_parse_ = on; }
  // Reads the DOCTYPE's external DTD and external entities through the catalog.
  void SetResolveExternals(bool on) { resolve_externals_ = on; }
  // Keeps text nodes that hold only white space; off drops them (but under xml:space="preserve").
  void SetPreserveWhiteSpace(bool on) { preserve_white_space_ = on; }
  void SetDtdCatalog(DtdCatalog catalog) { catalog_ = std::move(catalog); }

  // Parses `text` (ANSI; an encoding named by its XML declaration is ignored, as the text is
  // already characters) and replaces the document by it. On failure (also when the document
  // would pass kMaxDocumentBytes) the document is empty and LastParseError() says why. Answers
  // true on success.
  bool LoadXml(std::string_view text);
  const ParseError& LastParseError() const { return parse_error_; }

  // The document node (never null); parent of the root element and of top-level comments.
  Node AsNode() const;
  // The root element, or the null node.
  Node DocumentElement() const;

  // New nodes of this document, not yet in its tree; place them with Node::AppendChild or
  // Node::SetAttributeNode. Names must be XML names, else platform::text::RuntimeError
  // (kInvalidCall).
  Node CreateElement(std::string_view name);
  Node CreateAttribute(std::string_view name, std::string_view value = {});
  Node CreateTextNode(std::string_view text);
  Node CreateComment(std::string_view text);

  // Shortcuts on the document node.
  std::vector<Node> GetElementsByTagName(std::string_view name) const {
    return AsNode().GetElementsByTagName(name);
  }
  std::vector<Node> SelectNodes(std::string_view xpath) const {
    return AsNode().SelectNodes(xpath);
  }
  Node SelectSingleNode(std::string_view xpath) const { return AsNode().SelectSingleNode(xpath); }

  // The document as text (UTF-8): no XML declaration and no indentation; each top-level node
  // (DOCTYPE, comment, root element) ends with a line feed.
  std::string Xml() const;
  // Writes Xml() whole to `path` (temporary file, then rename). False when that failed.
  bool Save(const std::string& path) const;

 private:
  friend class Node;
  // The Document that owns a libxml2 document.
  static Document& OwnerOf(_xmlDoc* doc);
  // Keeps a node that left the tree (or never joined it) alive until the document goes.
  Node Adopt(_xmlNode* node);
  void Replace(_xmlDoc* doc);
  void FreeDetachedNodes();

  _xmlDoc* doc_ = nullptr;
  std::vector<_xmlNode*> adopted_;  // nodes made or detached here; freed unless in the tree
  bool validate_on_parse_ = true;
  bool resolve_externals_ = true;
  bool preserve_white_space_ = false;
  DtdCatalog catalog_;
  ParseError parse_error_;
};

}  // namespace platform::xml
