#include "platform/xml/child_texts.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include <libxml/parser.h>

#include "platform/text/ansi.h"
#include "platform/xml/document.h"
#include "platform/xml/libxml_support.h"

namespace platform::xml {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// A read in progress. The parser context's _private points at its LoadState part, as the
// entity loader expects.
struct ReadState : detail::LoadState {
  explicit ReadState(std::string_view parent_name) : parent(parent_name) {}

  // An element being read.
  struct Open {
    std::size_t record = kNone;  // its entry in `records`, when it is a parent
    std::size_t owner = kNone;   // the entry of the parent whose child it is, if any
    std::string text;            // its text so far (UTF-8), when it is such a child
  };

  std::string_view parent;
  bool has_doctype = false;
  std::exception_ptr failure;           // an exception a callback could not let through C
  std::vector<Open> open;               // from the root element to the one being read
  std::vector<std::size_t> collecting;  // the entries of `open` that gather their text
  std::vector<ChildTexts> records;
};

ReadState& StateOf(void* context) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  return *static_cast<ReadState*>(static_cast<detail::LoadState*>(parser->_private));
}

// Runs a callback's work; an exception stops the parse and is raised again after it.
template <class Work>
void Guarded(void* context, Work&& work) {
  try {
    work(StateOf(context));
  } catch (...) {
    StateOf(context).failure = std::current_exception();
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
  }
}

void OnStartElement(void* context, const xmlChar* localname, const xmlChar* /*prefix*/,
                    const xmlChar* /*uri*/, int /*namespace_count*/, const xmlChar** /*namespaces*/,
                    int /*attribute_count*/, int /*defaulted_count*/,
                    const xmlChar** /*attributes*/) {
  Guarded(context, [localname](ReadState& state) {
    ReadState::Open element;
    if (!state.open.empty() && state.open.back().record != kNone) {
      element.owner = state.open.back().record;
      state.collecting.push_back(state.open.size());
    }
    if (detail::IsNamed(localname, state.parent)) {
      element.record = state.records.size();
      state.records.emplace_back();
    }
    state.open.push_back(std::move(element));
  });
}

void OnEndElement(void* context, const xmlChar* localname, const xmlChar* /*prefix*/,
                  const xmlChar* /*uri*/) {
  Guarded(context, [localname](ReadState& state) {
    ReadState::Open element = std::move(state.open.back());
    state.open.pop_back();
    if (element.owner == kNone) return;
    state.collecting.pop_back();  // the innermost element that gathers is this one
    state.records[element.owner].push_back(
        {detail::FromXml(localname), text::Utf8ToAnsi(element.text)});
  });
}

// Text and CDATA sections alike.
void OnCharacters(void* context, const xmlChar* characters, int length) {
  Guarded(context, [characters, length](ReadState& state) {
    for (const std::size_t entry : state.collecting) {
      state.open[entry].text.append(reinterpret_cast<const char*>(characters),
                                    static_cast<std::size_t>(length));
    }
  });
}

// A document with a DOCTYPE may declare entities whose texts only the tree resolves: it is read
// through the tree instead.
void OnDoctype(void* context, const xmlChar* /*name*/, const xmlChar* /*external_id*/,
               const xmlChar* /*system_id*/) {
  StateOf(context).has_doctype = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

std::optional<std::vector<ChildTexts>> ReadThroughTree(std::string_view text,
                                                       std::string_view parent) {
  Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  document.SetPreserveWhiteSpace(true);
  if (!document.LoadXml(text)) return std::nullopt;
  std::vector<ChildTexts> records;
  for (const Node& element : document.GetElementsByTagName("*")) {
    if (!element.HasBaseName(parent)) continue;
    ChildTexts& children = records.emplace_back();
    for (const Node& child : element.ChildElements()) {
      children.push_back({child.BaseName(), child.Text()});
    }
  }
  return records;
}

}  // namespace

std::optional<std::vector<ChildTexts>> ReadChildTexts(std::string_view text,
                                                      std::string_view parent) {
  const std::string utf8 = detail::ToXml(text);
  if (utf8.size() > kMaxDocumentBytes) return std::nullopt;
  detail::ErrorCapture errors;
  ReadState state(parent);
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(),
                                                                       xmlFreeParserCtxt);
  if (!context) throw std::bad_alloc();
  context->_private = static_cast<detail::LoadState*>(&state);
  // The handlers a tree would be built by give way to the reader's; no tree is made.
  xmlSAXHandler& sax = *context->sax;
  sax.internalSubset = OnDoctype;
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.characters = OnCharacters;
  sax.ignorableWhitespace = OnCharacters;
  sax.cdataBlock = OnCharacters;
  sax.comment = nullptr;
  sax.processingInstruction = nullptr;

  xmlDoc* doc = xmlCtxtReadMemory(context.get(), utf8.data(), static_cast<int>(utf8.size()),
                                  nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
  const bool loaded =
      doc != nullptr && context->wellFormed && context->nsWellFormed && state.unresolved.empty();
  xmlFreeDoc(doc);
  if (state.failure) std::rethrow_exception(state.failure);
  if (state.has_doctype) return ReadThroughTree(text, parent);
  if (!loaded) return std::nullopt;
  return std::move(state.records);
}

}  // namespace platform::xml
