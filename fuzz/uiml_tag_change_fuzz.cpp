// Formweave's tag change on any file content, with the DTDs that documents name beside it. The
// input's first line is the part's name, its second the new value, the rest the document; its
// first byte picks the class word to change. A change that ran to its end saves a document that
// the next change reads again; a document the parser rejects answers false and is left alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/files/files.h"
#include "platform/text/strings.h"
#include "scratch_file.h"
#include "uiml/cuiml.h"

using pellumar::fuzz::Require;

namespace {

constexpr char kFileName[] = "form";
constexpr const char* kTagTypes[] = {"VB.Label", "VB.ComboBox", "VB.ListBox", "VB.TextBox"};

// The generated document's file, with both DTDs beside it.
struct DocumentFile {
  DocumentFile() : file(std::string(kFileName) + "_new.xml") {
    for (const auto& [dtd, source] : {std::pair{"PellumarUIML.dtd", PELLUMAR_UIML_DTD},
                                      std::pair{"ostSurveyUIML2.dtd", GENERATED_UIML_DTD}}) {
      const auto text = platform::files::ReadWholeFile(source);
      Require(text.has_value());
      file.WriteBeside(dtd, *text);
    }
  }
  pellumar::fuzz::ScratchFile file;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DocumentFile document;
  std::string_view input = pellumar::fuzz::AsText(data, size);
  std::string tag_type = kTagTypes[size == 0 ? 0 : data[0] % 4];
  std::string name(platform::text::TakeLine(input));
  std::string value(platform::text::TakeLine(input));
  document.file.Write(input);

  pellumar::CUIML cuiml;
  cuiml.InitMe(document.file.folder(), kFileName, "Business", "Personal");
  std::string tag_class = "part";
  cuiml.put_strUIML("kept");
  if (!cuiml.ChangeUIMLTag(tag_class, tag_type, name, value)) {
    Require(cuiml.get_strUIML() == "kept");
    return 0;
  }
  if (cuiml.get_strUIML().rfind("Element=", 0) != 0) return 0;  // stopped by an error

  // The saved document reads again.
  cuiml.put_strUIML("");
  Require(cuiml.ChangeUIMLTag(tag_class, tag_type, name, value));
  Require(!cuiml.get_strUIML().empty());
  return 0;
}
