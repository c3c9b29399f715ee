// Formweave's reading of a form-structure document from any file content, with the DTD the
// documents name beside it. GetUIML answers true for any file it can read, and every list it
// fills can be read back by position.
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"
#include "platform/files/files.h"
#include "scratch_file.h"
#include "uiml/cuiml.h"

using pellumar::fuzz::Require;

namespace {

constexpr char kFileName[] = "form.xml";

// The document's file, with the DTD beside it.
struct DocumentFile {
  DocumentFile() : file(kFileName) {
    const auto dtd = platform::files::ReadWholeFile(PELLUMAR_UIML_DTD);
    Require(dtd.has_value());
    file.WriteBeside(pellumar::kUimlDtdFiles[0], *dtd);
  }
  pellumar::fuzz::ScratchFile file;
};

// Each position of the list reads back through its by-position accessor.
template <class List, class At>
void ReadBack(const List& list, At at) {
  for (std::size_t i = 0; i < list.size() && i <= 0x7FFF; ++i) {
    Require(at(static_cast<std::int16_t>(i)) == list[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DocumentFile document;
  const pellumar::fuzz::ScratchFile& file = document.file;
  file.Write(pellumar::fuzz::AsText(data, size));

  pellumar::CUIML cuiml;
  cuiml.InitMe(file.folder(), kFileName, "Business", "Personal");
  Require(cuiml.GetUIML());

  ReadBack(cuiml.BoxTypesArray(), [&](std::int16_t i) { return cuiml.BoxTypes(i); });
  ReadBack(cuiml.LabelsValueArray(), [&](std::int16_t i) { return cuiml.LabelsValueID(i); });
  ReadBack(cuiml.FieldsValueArray(), [&](std::int16_t i) { return cuiml.FieldsValueID(i); });
  ReadBack(cuiml.TypesValueArray(), [&](std::int16_t i) { return cuiml.TypesValueID(i); });
  ReadBack(cuiml.TextBoxesValueArray(), [&](std::int16_t i) { return cuiml.TextBoxesValueID(i); });
  ReadBack(cuiml.ToolTipTextValueArray(),
           [&](std::int16_t i) { return cuiml.ToolTipTextValueID(i); });
  ReadBack(cuiml.StructurePartsValueArray(),
           [&](std::int16_t i) { return cuiml.StructurePartsValueID(i); });
  ReadBack(cuiml.MapFieldsValueArray(), [&](std::int16_t i) { return cuiml.MapFieldsValueID(i); });
  ReadBack(cuiml.ComboBoxTypesIDArray(), [&](std::int16_t i) { return cuiml.ComboBoxTypesID(i); });
  ReadBack(cuiml.ComboBoxTypesIDCArray(),
           [&](std::int16_t i) { return cuiml.ComboBoxTypesIDC(i); });
  ReadBack(cuiml.ListBoxValuesIDArray(), [&](std::int16_t i) { return cuiml.ListBoxValuesID(i); });
  ReadBack(cuiml.ListBoxValuesIDCArray(),
           [&](std::int16_t i) { return cuiml.ListBoxValuesIDC(i); });
  return 0;
}
