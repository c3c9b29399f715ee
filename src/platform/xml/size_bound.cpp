#include "platform/xml/size_bound.h"

#include <algorithm>
#include <string>

#include <libxml/entities.h>
#include <libxml/xmlerror.h>

#include "platform/xml/libxml_support.h"

namespace platform::xml::detail {
namespace {

// As deep as libxml2 lets entities nest; a deeper one fails the parse anyway.
constexpr int kMaxEntityDepth = 40;

std::size_t SaturatingAdd(std::size_t a, std::size_t b, std::size_t ceiling) {
  return a >= ceiling || b >= ceiling - a ? ceiling : a + b;
}

// The end of an entity name that starts at `from`: the first character that cannot be part of
// one.
std::size_t NameEnd(std::string_view text, std::size_t from) {
  const std::size_t end = text.find_first_of(";&<>\"' \t\r\n", from);
  return end == std::string_view::npos ? text.size() : end;
}

// "8 MiB", as the messages name the bound.
std::string BoundText() { return std::to_string(kMaxDocumentBytes >> 20) + " MiB"; }

}  // namespace

ParseError TextTooLarge() {
  return ParseError{
      XML_ERR_NO_MEMORY,
      "The document is larger than the " + BoundText() + " of text a document may hold.", 0, 0};
}

ParseError ExpansionTooLarge() {
  return ParseError{
      XML_ERR_ENTITY_LOOP,
      "The document's entities expand past the " + BoundText() + " of text a document may hold.", 0,
      0};
}

ExpansionBound::ExpansionBound(xmlParserCtxtPtr context, std::size_t text_bytes)
    : allowance_(kMaxDocumentBytes - std::min(text_bytes, kMaxDocumentBytes)),
      get_entity_(context->sax->getEntity),
      start_element_(context->sax->startElementNs) {
  static_cast<LoadState*>(context->_private)->expansion = this;
  context->sax->getEntity = OnGetEntity;
  context->sax->startElementNs = OnStartElement;
}

ExpansionBound& ExpansionBound::Of(void* context) {
  return *static_cast<LoadState*>(static_cast<xmlParserCtxtPtr>(context)->_private)->expansion;
}

// A reference met in the document's content or attributes adds its entity's expanded size.
// The references inside an entity's text, met while the parser expands it (one level deeper),
// are part of that size already; the lookups of the DTD (a declaration asks whether its entity
// exists) add nothing.
xmlEntityPtr ExpansionBound::OnGetEntity(void* context, const xmlChar* name) {
  ExpansionBound& bound = Of(context);
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  xmlEntityPtr entity = bound.get_entity_(context, name);
  if (entity == nullptr || parser->depth > 0 || parser->inSubset != 0 ||
      entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
    return entity;
  }
  bound.Grow(parser, bound.EntitySize(parser->myDoc, entity, 0));
  return bound.exceeded_ ? nullptr : entity;
}

// Attributes the DTD's defaults add to the element (the last `defaulted_count`, which the tree
// keeps only when defaults are completed) add their expanded values.
void ExpansionBound::OnStartElement(void* context, const xmlChar* localname, const xmlChar* prefix,
                                    const xmlChar* uri, int namespace_count,
                                    const xmlChar** namespaces, int attribute_count,
                                    int defaulted_count, const xmlChar** attributes) {
  ExpansionBound& bound = Of(context);
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  if ((parser->loadsubset & XML_COMPLETE_ATTRS) != 0) {
    for (int i = attribute_count - defaulted_count; i < attribute_count; ++i) {
      const auto* value = reinterpret_cast<const char*>(attributes[5 * i + 3]);
      const auto* end = reinterpret_cast<const char*>(attributes[5 * i + 4]);
      bound.Grow(parser,
                 bound.ExpandedSize(parser->myDoc, std::string_view(value, end - value), 0));
    }
  }
  if (bound.exceeded_) return;
  bound.start_element_(context, localname, prefix, uri, namespace_count, namespaces,
                       attribute_count, defaulted_count, attributes);
}

void ExpansionBound::Grow(xmlParserCtxtPtr context, std::size_t bytes) {
  growth_ = SaturatingAdd(growth_, bytes, kTooMuch);
  if (growth_ > allowance_ && !exceeded_) {
    exceeded_ = true;
    xmlStopParser(context);
  }
}

std::size_t ExpansionBound::ExpandedSize(xmlDoc* doc, std::string_view text, int depth) {
  std::size_t size = 0;
  std::size_t at = 0;
  while (at < text.size() && size < kTooMuch) {
    const std::size_t ampersand = text.find('&', at);
    if (ampersand == std::string_view::npos) {
      size = SaturatingAdd(size, text.size() - at, kTooMuch);
      break;
    }
    size = SaturatingAdd(size, ampersand - at, kTooMuch);
    const std::size_t end = NameEnd(text, ampersand + 1);
    if (end == text.size() || text[end] != ';' || end == ampersand + 1) {
      size = SaturatingAdd(size, 1, kTooMuch);  // a bare "&"
      at = ampersand + 1;
      continue;
    }
    const std::string name(text.substr(ampersand + 1, end - ampersand - 1));
    const xmlEntity* entity = name[0] == '#' ? nullptr : xmlGetDocEntity(doc, XmlChars(name));
    // A character reference, or a name nothing declares, counts as written: at least what it
    // stands for.
    size = SaturatingAdd(
        size, entity != nullptr ? EntitySize(doc, entity, depth + 1) : end + 1 - ampersand,
        kTooMuch);
    at = end + 1;
  }
  return size;
}

std::size_t ExpansionBound::EntitySize(xmlDoc* doc, const xmlEntity* entity, int depth) {
  if (entity->content == nullptr) return 0;  // an external entity not read
  if (depth > kMaxEntityDepth) return kTooMuch;
  const auto [known, added] = entity_sizes_.try_emplace(entity, kTooMuch);
  if (!added) return known->second;  // measured, or being measured: a loop
  const std::size_t size =
      ExpandedSize(doc, std::string_view(reinterpret_cast<const char*>(entity->content)), depth);
  entity_sizes_[entity] = size;
  return size;
}

}  // namespace platform::xml::detail
