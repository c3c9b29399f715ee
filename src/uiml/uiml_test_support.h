#pragma once
// Test helpers: a CUIML object reading documents written into a temporary folder.

#include <string>

#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"
#include "support/temp_dir.h"
#include "uiml/cuiml.h"

namespace pellumar::testing_uiml {

// The text a value holds; "" for Empty.
inline std::string Text(const Variant& value) {
  return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "";
}

using testing_support::ErrorOf;

class UimlReader {
 public:
  // Writes `text` as the document and reads it with the start-up's meta classes.
  bool Read(const std::string& text) {
    platform::files::WriteWholeFile(dir / kFileName, text);
    cuiml.InitMe(dir.path() + "/", kFileName, "Business", "Personal");
    return cuiml.GetUIML();
  }

  static constexpr char kFileName[] = "form.xml";
  testing_support::TempDir dir;
  CUIML cuiml;
};

}  // namespace pellumar::testing_uiml
