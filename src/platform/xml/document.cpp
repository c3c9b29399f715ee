/*
 * Backs Document with libxml2. LoadXml converts the ANSI text to UTF-8, refuses it past
 * kMaxDocumentBytes and parses it with a context whose _private carries the load state and whose
 * external entities go through the catalog. Failure then decides whether the parse succeeded. The
 * libxml2 document's _private points back at its Document. Nodes that are created or detached go
 * into adopted_, and FreeDetachedNodes frees those left outside the tree when the document is
 * replaced or destroyed.
 */
#include "platform/xml/document.h"

#include <memory>
#include <new>
#include <optional>

#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>

#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/xml/libxml_support.h"
#include "platform/xml/size_bound.h"

namespace platform::xml {
namespace {

using detail::ToXml;
using detail::XmlChars;

xmlParserInputPtr ResolveEntity(void* context, const xmlChar* /*public_id*/,
                                const xmlChar* system_id) {
  // Only the system id is looked up, as the declaration writes it; the public id plays no part.
  return detail::OpenFromCatalog(static_cast<xmlParserCtxtPtr>(context),
                                 reinterpret_cast<const char*>(system_id));
}

bool IsBlank(const xmlChar* text) {
  return text == nullptr || text::TrimWhitespace(reinterpret_cast<const char*>(text)).empty();
}

// Removes the text nodes that hold only white space, except under xml:space="preserve".
void DropBlankTexts(xmlNode* parent) {
  xmlNode* child = parent->children;
  while (child != nullptr) {
    // next is read first, because the child may be unlinked and freed below.
    xmlNode* next = child->next;
    // libxml2 inherits xml:space from ancestors and gives 1 only for preserve, so both default and
    // unset drop blank text.
    if (child->type == XML_TEXT_NODE && IsBlank(child->content) &&
        xmlNodeGetSpacePreserve(parent) != 1) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      DropBlankTexts(child);
    }
    child = next;
  }
}

// Why a parsed document fails, or nullopt when it passes: it passes when the parser found it well
// formed (namespaces included), every external resource came from the catalog and, when asked,
// it is valid against its DTD.
std::optional<ParseError> Failure(xmlParserCtxtPtr context, xmlDoc* doc,
                                  const detail::LoadState& state,
                                  const detail::ErrorCapture& errors, bool validate,
                                  bool resolved) {
  // The order decides which reason is reported: an exceeded expansion comes before an unresolved
  // resource, which comes before the parser's own errors.
  if (state.expansion->Exceeded()) return detail::ExpansionTooLarge();
  if (!state.unresolved.empty()) {
    return ParseError{XML_IO_LOAD_ERROR,
                      "The external resource '" + state.unresolved +
                          "' is not one of the program's own DTDs, so it was not read.",
                      0, 0};
  }
  if (doc == nullptr || !context->wellFormed || !context->nsWellFormed) {
    if (errors.HasError()) return errors.First();
    return ParseError{XML_ERR_DOCUMENT_EMPTY, "The document could not be parsed.", 0, 0};
  }
  xmlDtd* dtd = doc->intSubset;
  // An external DTD counts only when resolve-externals loaded it. Example: <!DOCTYPE r SYSTEM
  // 'x.dtd'> with resolve-externals off is not validated.
  const bool has_dtd = dtd != nullptr && (resolved || dtd->SystemID == nullptr);
  if (validate && has_dtd) {
    std::unique_ptr<xmlValidCtxt, decltype(&xmlFreeValidCtxt)> validity(xmlNewValidCtxt(),
                                                                        xmlFreeValidCtxt);
    // A validity context that cannot be allocated is reported as an invalid document, not thrown.
    if (!validity || xmlValidateDocument(validity.get(), doc) != 1) {
      if (errors.HasError()) return errors.First();
      return ParseError{XML_DTD_UNKNOWN_ELEM, "The document is not valid against its DTD.", 0, 0};
    }
  }
  return std::nullopt;
}

}  // namespace

Document::Document() { Replace(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))); }

Document::~Document() {
  FreeDetachedNodes();
  xmlFreeDoc(doc_);
}

// Valid only for documents that went through Replace, which sets _private.
Document& Document::OwnerOf(_xmlDoc* doc) { return *static_cast<Document*>(doc->_private); }

void Document::Replace(_xmlDoc* doc) {
  // The check comes before anything is freed, so a failed xmlNewDoc leaves the current document
  // and its nodes as they were.
  if (doc == nullptr) throw std::bad_alloc();
  FreeDetachedNodes();
  if (doc_ != nullptr) xmlFreeDoc(doc_);
  doc_ = doc;
  doc_->_private = this;
}

void Document::FreeDetachedNodes() {
  // Collect first, then free: freeing a detached node frees the nodes appended below it.
  std::vector<xmlNode*> detached;
  for (xmlNode* node : adopted_) {
    // A node with a parent is in some tree and is freed with it; only the roots of detached
    // subtrees are freed here.
    if (node->parent == nullptr) detached.push_back(node);
  }
  adopted_.clear();
  for (xmlNode* node : detached) {
    if (node->type == XML_ATTRIBUTE_NODE) {
      xmlFreeProp(reinterpret_cast<xmlAttr*>(node));
    } else {
      xmlFreeNode(node);
    }
  }
}

Node Document::Adopt(_xmlNode* node) {
  // A null from a libxml2 creation call is taken as out of memory.
  if (node == nullptr) throw std::bad_alloc();
  // _private marks the nodes already kept, so a node detached twice is kept once.
  if (node->_private != this) {
    node->_private = this;
    adopted_.push_back(node);
  }
  return Node(node);
}

bool Document::LoadXml(std::string_view text) {
  detail::ErrorCapture errors;
  const std::string utf8 = ToXml(text);
  // Counted after conversion, so a character beyond ASCII weighs two or more bytes.
  if (utf8.size() > kMaxDocumentBytes) {
    parse_error_ = detail::TextTooLarge();
    // Even a refused text replaces the document, so any failed load leaves it empty.
    Replace(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    return false;
  }
  detail::LoadState state{&catalog_, {}};
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(),
                                                                       xmlFreeParserCtxt);
  if (!context) throw std::bad_alloc();
  // Lets the catalog lookup reach this load's state, where Failure later reads state.unresolved.
  context->_private = &state;
  context->sax->resolveEntity = ResolveEntity;
  detail::ExpansionBound bound(context.get(), utf8.size());

  // NONET forbids network fetches; IGNORE_ENC reads the buffer as the UTF-8 named below, whatever
  // the XML declaration says.
  int options = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC;
  // DTDLOAD reads the external subset, DTDATTR adds the DTD's default attributes and NOENT puts
  // entity texts in place of their references.
  if (resolve_externals_) options |= XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_NOENT;
  xmlDoc* doc = xmlCtxtReadMemory(context.get(), utf8.data(), static_cast<int>(utf8.size()),
                                  nullptr, "UTF-8", options);
  std::optional<ParseError> failure =
      Failure(context.get(), doc, state, errors, validate_on_parse_, resolve_externals_);
  if (failure) {
    parse_error_ = std::move(*failure);
    xmlFreeDoc(doc);
    doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  } else {
    parse_error_ = errors.First();  // an error the parser recovered from, or none
    if (!preserve_white_space_) DropBlankTexts(reinterpret_cast<xmlNode*>(doc));
  }
  Replace(doc);
  return !failure;
}

Node Document::AsNode() const { return Node(reinterpret_cast<xmlNode*>(doc_)); }

Node Document::DocumentElement() const { return Node(xmlDocGetRootElement(doc_)); }

Node Document::CreateElement(std::string_view name) {
  detail::RequireName(name);
  return Adopt(xmlNewDocNode(doc_, nullptr, XmlChars(ToXml(name)), nullptr));
}

Node Document::CreateAttribute(std::string_view name, std::string_view value) {
  detail::RequireName(name);
  Node attribute =
      Adopt(reinterpret_cast<xmlNode*>(xmlNewDocProp(doc_, XmlChars(ToXml(name)), nullptr)));
  // Set after Adopt, so the node is already kept if SetValue throws.
  attribute.SetValue(value);
  return attribute;
}

Node Document::CreateTextNode(std::string_view text) {
  const std::string utf8 = ToXml(text);
  return Adopt(xmlNewDocTextLen(doc_, XmlChars(utf8), static_cast<int>(utf8.size())));
}

Node Document::CreateComment(std::string_view text) {
  return Adopt(xmlNewDocComment(doc_, XmlChars(ToXml(text))));
}

std::string Document::Xml() const {
  detail::ErrorCapture errors;
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  if (!buffer) throw std::bad_alloc();
  // With no format flag nothing is indented.
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
  if (save == nullptr) throw std::bad_alloc();
  xmlSaveDoc(save, doc_);
  // Closing flushes the save context into the buffer, so the buffer is read only afterwards.
  xmlSaveClose(save);
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

bool Document::Save(const std::string& path) const { return files::WriteWholeFile(path, Xml()); }

}  // namespace platform::xml
