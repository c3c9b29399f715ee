#pragma once
// What the tag change and the two generators share when they write: the check that a text can
// go into an XML document, the document as text, and the whole-file write that raises the file
// error.

#include <string>
#include <string_view>

#include "platform/xml/document.h"

namespace pellumar::uiml {

// Error 5 (invalid call), naming `what`, when `text` holds a character that an XML document cannot
// carry (a control character other than tab, line feed and carriage return): written anyway,
// it would make a document that no parser reads back.
void RequireXmlText(std::string_view text, std::string_view what);

// The document as it is saved: no XML declaration, in the ANSI code page (as the files are read
// back), each top-level node ending with a line feed.
std::string DocumentText(const platform::xml::Document& document);

// Replaces the file at `path` (a text) with `content` (temporary file, then rename). Error 76 (path
// not found) when its folder is missing, 75 (path/file access error) for any other failure; the
// file keeps its old content then.
void WriteFormFile(const std::string& path, std::string_view content);

}  // namespace pellumar::uiml
