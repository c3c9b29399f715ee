/*
 * Holds what the writers share: a byte check for XML-unfit control characters, the ANSI form of a
 * saved document, and a whole-file write that turns a failure into error 76 or 75.
 */
#include "uiml/uiml_output.h"

#include <filesystem>

#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace pellumar::uiml {

using platform::text::RuntimeError;

// The check goes byte by byte, so ANSI bytes 0x80 and above pass; for example, a bell byte gives
// error 5 naming character 7.
void RequireXmlText(std::string_view text, std::string_view what) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      throw RuntimeError(platform::text::kInvalidCall,
                         "The " + std::string(what) + " holds the control character " +
                             std::to_string(byte) + ", which an XML document cannot carry.");
    }
  }
}

std::string DocumentText(const platform::xml::Document& document) {
  return platform::text::Utf8ToAnsi(document.Xml());
}

void WriteFormFile(const std::string& path, std::string_view content) {
  // The path is ANSI but the file layer takes UTF-8. A failed write is what starts the search for
  // the error number below.
  if (platform::files::WriteWholeFile(platform::text::AnsiToUtf8(path), content)) return;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent, so it skips the folder check and always ends in error
  // 75.
  if (!folder.empty() && !platform::files::FolderExists(platform::text::AnsiToUtf8(folder))) {
    throw RuntimeError(platform::text::kPathNotFound, "Path not found: " + folder);
  }
  throw RuntimeError(platform::text::kFileAccessError, "Cannot write " + path);
}

}  // namespace pellumar::uiml
