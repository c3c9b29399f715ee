/*
 * Wraps libxml2 for the xml code: converts text between the program's ANSI code page and libxml2's
 * UTF-8, checks names, and sends every external load through a parse's catalog. The first
 * ErrorCapture installs the catalog-only entity loader once per process. Each ErrorCapture diverts
 * libxml2's error handlers to itself while it lives and restores the previous ones when destroyed,
 * so nested captures come back right only when they end in reverse order.
 */
#include "platform/xml/libxml_support.h"

#include <algorithm>
#include <mutex>

#include <libxml/parserInternals.h>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace platform::xml::detail {
namespace {

// Every external load goes through here: only a parse's own catalog may name a file.
xmlParserInputPtr CatalogOnlyLoader(const char* url, const char* /*public_id*/,
                                    xmlParserCtxtPtr context) {
  // A context with no LoadState, or an id the catalog lacks, gets null and the load fails.
  return OpenFromCatalog(context, url);
}

// Discards libxml2's unstructured messages so none reach stderr.
void SilentGenericError(void* /*context*/, const char* /*format*/, ...) {}

void InitialiseOnce() {
  static std::once_flag once;
  // call_once runs this exactly once, even when several threads create their first capture at the
  // same time.
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(CatalogOnlyLoader);
  });
}

std::string TrimmedMessage(const char* message) {
  std::string text = message == nullptr ? std::string() : std::string(message);
  // Drops trailing line ends and blanks, so a message ending in "\n" is stored without it.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

std::string FromXml(const xmlChar* utf8) {
  if (utf8 == nullptr) return {};
  return text::Utf8ToAnsi(reinterpret_cast<const char*>(utf8));
}

std::string ToXml(std::string_view ansi) { return text::AnsiToUtf8(ansi); }

bool IsNamed(const xmlChar* utf8, std::string_view name) {
  // "?" may stand for a character the code page lacks, so a name holding one is compared in
  // the code page.
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '?';
  });
  if (!plain) return FromXml(utf8) == name;
  // ASCII bytes are the same in UTF-8 and in the code page, so the bytes are compared directly; a
  // null name matches nothing.
  return utf8 != nullptr && reinterpret_cast<const char*>(utf8) == name;
}

void RequireName(std::string_view name) {
  if (xmlValidateQName(XmlChars(ToXml(name)), 0) != 0) {
    throw text::RuntimeError(text::kInvalidCall,
                             "'" + std::string(name) + "' is not a valid XML name.");
  }
}

xmlParserInputPtr OpenFromCatalog(xmlParserCtxtPtr context, const char* system_id) {
  // The LoadState comes through the parser context's _private.
  auto* state = context == nullptr ? nullptr : static_cast<LoadState*>(context->_private);
  if (state == nullptr || system_id == nullptr) return nullptr;
  if (state->catalog != nullptr) {
    const auto found = state->catalog->find(std::string_view(system_id));
    if (found != state->catalog->end()) return xmlNewInputFromFile(context, found->second.c_str());
  }
  // Only the first unnamed id is kept; later misses leave it as it is.
  if (state->unresolved.empty()) state->unresolved = system_id;
  return nullptr;
}

ErrorCapture::ErrorCapture() {
  InitialiseOnce();
  // Saved before being replaced, so the destructor can put them back.
  previous_context_ = xmlStructuredErrorContext;
  previous_handler_ = xmlStructuredError;
  previous_generic_context_ = xmlGenericErrorContext;
  previous_generic_handler_ = xmlGenericError;
  xmlSetStructuredErrorFunc(this, &ErrorCapture::OnStructuredError);
  xmlSetGenericErrorFunc(nullptr, SilentGenericError);
}

ErrorCapture::~ErrorCapture() {
  xmlSetStructuredErrorFunc(previous_context_, previous_handler_);
  xmlSetGenericErrorFunc(previous_generic_context_, previous_generic_handler_);
}

void ErrorCapture::Record(ParseError error) {
  // Only the first real error is kept; later ones and code 0 never replace it.
  if (!HasError() && error.error_code != 0) first_ = std::move(error);
}

void ErrorCapture::OnStructuredError(void* self, xmlErrorPtr error) {
  // Anything below XML_ERR_ERROR, warnings included, is dropped.
  if (self == nullptr || error == nullptr || error->level < XML_ERR_ERROR) return;
  static_cast<ErrorCapture*>(self)->Record(ParseError{
      error->code, text::Utf8ToAnsi(TrimmedMessage(error->message)), error->line, error->int2});
}

}  // namespace platform::xml::detail
