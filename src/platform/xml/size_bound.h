#pragma once
// Internal to platform/xml: holding a load to kMaxDocumentBytes. The text is measured before the
// parse; what the parse adds to it (entity references expanded, attribute defaults of the DTD
// filled in) is counted as the parser meets it, from the expanded size of each entity, so that a
// text built to grow stops the parse before the growth takes time or memory.

#include <cstddef>
#include <string_view>
#include <unordered_map>

#include <libxml/parser.h>

#include "platform/xml/document.h"

namespace platform::xml::detail {

// Why a text that passes the bound as it stands, or once expanded, fails to load.
ParseError TextTooLarge();
ParseError ExpansionTooLarge();

class ExpansionBound {
 public:
  // Counts what the parse of `context` adds to its `text_bytes` of text. Wraps the context's
  // entity lookup and element start handlers, which must be in place; the context's _private
  // must point at a LoadState, whose `expansion` is set to this object.
  ExpansionBound(xmlParserCtxtPtr context, std::size_t text_bytes);
  ExpansionBound(const ExpansionBound&) = delete;
  ExpansionBound& operator=(const ExpansionBound&) = delete;

  // Whether the parse was stopped for passing the bound.
  bool Exceeded() const { return exceeded_; }

 private:
  static xmlEntityPtr OnGetEntity(void* context, const xmlChar* name);
  static void OnStartElement(void* context, const xmlChar* localname, const xmlChar* prefix,
                             const xmlChar* uri, int namespace_count, const xmlChar** namespaces,
                             int attribute_count, int defaulted_count, const xmlChar** attributes);
  static ExpansionBound& Of(void* context);

  // Adds `bytes` to the growth; stops the parse of `context` once it passes the allowance.
  void Grow(xmlParserCtxtPtr context, std::size_t bytes);
  // The bytes of `text` (an entity's replacement text or an attribute value) with each entity
  // reference in it expanded, entities looked up in `doc`; kTooMuch stands for anything above
  // the bound.
  std::size_t ExpandedSize(xmlDoc* doc, std::string_view text, int depth);
  std::size_t EntitySize(xmlDoc* doc, const xmlEntity* entity, int depth);

  static constexpr std::size_t kTooMuch = kMaxDocumentBytes + 1;

  std::size_t allowance_;
  std::size_t growth_ = 0;
  bool exceeded_ = false;
  std::unordered_map<const xmlEntity*, std::size_t> entity_sizes_;
  getEntitySAXFunc get_entity_;
  startElementNsSAX2Func start_element_;
};

}  // namespace platform::xml::detail
