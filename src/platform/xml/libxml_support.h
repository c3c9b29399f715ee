#pragma once
// Internal to platform/xml: text conversion at the libxml2 boundary and the capture of libxml2's
// error reports.

#include <string>
#include <string_view>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "platform/xml/document.h"

namespace platform::xml::detail {

// libxml2's UTF-8 to an ANSI text; null gives the empty text.
std::string FromXml(const xmlChar* utf8);
// An ANSI text as the UTF-8 libxml2 takes.
std::string ToXml(std::string_view ansi);
inline const xmlChar* XmlChars(const std::string& utf8) {
  return reinterpret_cast<const xmlChar*>(utf8.c_str());
}

// Whether the UTF-8 name `utf8` is, in ANSI, `name`; an ASCII name is compared without a copy.
bool IsNamed(const xmlChar* utf8, std::string_view name);

// Raises platform::text::RuntimeError (kInvalidCall) unless `name` is a qualified XML name.
void RequireName(std::string_view name);

class ExpansionBound;

// What a parse in progress lets the entity loader read, and what counts its growth; a parser
// context's _private points here.
struct LoadState {
  const DtdCatalog* catalog = nullptr;
  std::string unresolved;  // the first system id asked for that the catalog does not name
  ExpansionBound* expansion = nullptr;
};

// Opens the catalog's file for `system_id` as parser input, or records it as unresolved and
// answers null. Serves as the context's entity resolver and, through the process-wide loader,
// for every other external load of a parse.
xmlParserInputPtr OpenFromCatalog(xmlParserCtxtPtr context, const char* system_id);

// Makes libxml2 report every error and warning of this thread to this object while it lives
// (nothing reaches stderr) and keeps the first error as a ParseError. Once per process it also
// makes the entity loader refuse every resource that a Document's catalog does not name.
class ErrorCapture {
 public:
  ErrorCapture();
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  bool HasError() const { return first_.error_code != 0; }
  const ParseError& First() const { return first_; }
  // Keeps `error` unless an earlier one was kept.
  void Record(ParseError error);

 private:
  static void OnStructuredError(void* self, xmlErrorPtr error);

  ParseError first_;
  void* previous_context_;
  xmlStructuredErrorFunc previous_handler_;
  void* previous_generic_context_;
  xmlGenericErrorFunc previous_generic_handler_;
};

}  // namespace platform::xml::detail
