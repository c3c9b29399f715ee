/*
 * Implements the CUIML object. InitMe stores the project path, the save name and the class words
 * and empties the control list. UIMLXMLAdd collects controls, which UIMLXMLGenerate and
 * UIMLPHPGenerate write out to files named from that path and save name. GetUIML parses the UIML
 * document into the shared state_, whose arrays the indexed getters then read. ChangeUIMLTag edits
 * the document the XML generator wrote. Both reading paths go through ReadDocumentText and
 * LoadUIML, which reuse one validating XML document whose DTDs are looked up beside the file being
 * read.
 */
#include "uiml/cuiml.h"

#include <filesystem>
#include <optional>

#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/shell/message_box.h"
#include "uiml/uiml_output.h"
#include "uiml/uiml_php.h"
#include "uiml/uiml_tag_change.h"
#include "uiml/uiml_walk.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;

// Title of the message box LoadUIML shows for a parse error.
constexpr char kLibraryTitle[] = "Formweave";
// What the generated UIML document's file name adds to SAVECONFIGNAME.
constexpr char kGeneratedDocumentSuffix[] = "_new.xml";

// Returns a copy of the element at ID after a range check; a negative or too-large ID raises error
// 9 instead of reaching past the list.
template <class List>
auto At(const List& list, long ID) {
  if (ID < 0 || static_cast<std::size_t>(ID) >= list.size()) {
    throw RuntimeError(platform::text::kSubscriptOutOfRange);
  }
  return list[static_cast<std::size_t>(ID)];
}

// The catalog of our DTDs, each beside the document at `document_path` (a text).
platform::xml::DtdCatalog CatalogBeside(const std::string& document_path) {
  // The ANSI path is converted to UTF-8 before it becomes a filesystem path, so non-ASCII folder
  // names resolve.
  const std::filesystem::path folder =
      std::filesystem::path(platform::text::AnsiToUtf8(document_path)).parent_path();
  platform::xml::DtdCatalog catalog;
  for (const std::string_view system_id : kUimlDtdFiles) {
    // Each system id maps to the file of the same name in that folder: the part after the last
    // backslash, or the whole id if it has none, so "a\\b.dtd" maps to folder/b.dtd.
    const std::size_t separator = system_id.rfind('\\');
    const std::string_view file_name =
        separator == std::string_view::npos ? system_id : system_id.substr(separator + 1);
    catalog.emplace(system_id, (folder / file_name).string());
  }
  return catalog;
}

}  // namespace

// Only the IUnknown and ICUIML identities are answered, ICUIML under either of its two ids; any
// other id gives nullptr.
void* CUIML::QueryInterface(const Guid& iid) {
  if (iid == platform::com::kIidIUnknown) return static_cast<platform::com::IUnknown*>(this);
  if (iid == ICUIML::kIid || iid == kIidCUIMLv0) return static_cast<ICUIML*>(this);
  return nullptr;
}

// These getters read the arrays GetUIML fills, through At, so an index past their end raises error
// 9.
Variant CUIML::BoxTypes(std::int16_t ID) { return At(state_.found_class_words, ID); }

std::optional<ItemTexts> CUIML::ComboBoxTypesID(std::int16_t ID) {
  return At(state_.combo_boxes.texts, ID);
}

std::optional<ComboItemData> CUIML::ComboBoxTypesIDC(std::int16_t ID) {
  return At(state_.combo_boxes.data, ID);
}

std::optional<ItemTexts> CUIML::ListBoxValuesID(std::int16_t ID) {
  return At(state_.list_boxes.texts, ID);
}

std::optional<ListItemData> CUIML::ListBoxValuesIDC(std::int16_t ID) {
  return At(state_.list_boxes.data, ID);
}

Variant CUIML::ValueAt(uiml::Kind kind, std::int32_t ID) const { return At(Values(kind), ID); }

void CUIML::InitMe(const std::string& tPROJECTPATH, const std::string& tSAVECONFIGNAME,
                   const std::string& tMetaClass1, const std::string& tMetaClass2) {
  project_path_ = tPROJECTPATH;
  save_config_name_ = tSAVECONFIGNAME;
  state_.meta_class1 = tMetaClass1;
  state_.meta_class2 = tMetaClass2;
  // Copies every kind's class word, so from here on ControlKindOf can match class words.
  for (std::size_t kind = 0; kind < uiml::kKindCount; ++kind) {
    state_.class_words[kind] = uiml::kClassWords[kind];
  }
  state_.content_word = "content";
  state_.list_suffix = "_LIST";
  state_.item_data_suffix = "_ITEMDATA";
  // Creates the empty control list, so the generators can run after InitMe even when no control
  // was added.
  control_entries_.Clear();
}

std::string CUIML::DocumentPath(std::string_view suffix) const {
  // Plain concatenation, so the project path must already end in its separator: "C:\\p\\" plus
  // "cfg" plus "_new.xml" gives "C:\\p\\cfg_new.xml".
  return project_path_ + save_config_name_ + std::string(suffix);
}

bool CUIML::ReadDocumentText(const std::string& path) {
  // The ANSI path is converted for the file functions. When reading fails, document_text_ keeps
  // its previous text.
  std::optional<std::string> text =
      platform::files::ReadWholeFile(platform::text::AnsiToUtf8(path));
  if (!text) return false;
  // An empty file is an empty document, not a reason to parse the previous text again.
  document_text_ = std::move(*text);
  return true;
}

bool CUIML::GetUIML() {
  const std::string path = DocumentPath();
  if (!ReadDocumentText(path)) return false;
  // A text the parser rejects still answers true: the caller judges by the counts.
  LoadUIML(path, [this](platform::xml::Document& document) {
    return uiml::ParseUIML(document, "*", state_);
  });
  return true;
}

bool CUIML::LoadUIML(const std::string& path,
                     const std::function<std::string(platform::xml::Document&)>& walk) {
  try {
    // Created once and reused; it validates against DTDs, resolves external entities and drops
    // whitespace-only text.
    if (!read_document_) {
      read_document_ = std::make_unique<platform::xml::Document>();
      read_document_->SetValidateOnParse(true);
      read_document_->SetResolveExternals(true);
      read_document_->SetPreserveWhiteSpace(false);
    }
    // Rebuilt on every load, since the DTDs come from the folder of whichever document is read.
    read_document_->SetDtdCatalog(CatalogBeside(path));
    // A failed load returns false without running the walk, so str_uiml_ keeps its earlier text.
    if (!read_document_->LoadXml(document_text_)) return false;
    const platform::xml::ParseError& error = read_document_->LastParseError();
    // A parse error that did not fail the load is only shown in a message box; the walk still
    // runs.
    if (error.error_code != 0) {
      platform::ui::MsgBox("You have error " + error.reason, platform::ui::vbOKOnly, kLibraryTitle);
    }
    str_uiml_ = walk(*read_document_);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CUIML::ChangeUIMLTag(std::string& pstrTTagClass, std::string& pstrTTagtype,
                          std::string& pstrTTagName, std::string& pstrTTagValue) {
  // This is the file UIMLXMLGenerate writes, so it must exist before a tag can be changed.
  const std::string path = DocumentPath(kGeneratedDocumentSuffix);
  if (!ReadDocumentText(path)) return false;
  // A document that cannot be loaded is not changed, so the change is not reported as made.
  return LoadUIML(path, [&](platform::xml::Document& document) {
    return uiml::ApplyTagChange(document, pstrTTagClass, pstrTTagtype, pstrTTagName, pstrTTagValue,
                                state_, path);
  });
}

void CUIML::UIMLXMLAdd(const std::string& uimlClass, const std::string& strField_VALUE,
                       const std::string& strElement_Name, const std::string& strElement_Values,
                       const std::string& strLabel_Name, const std::string& strLabel_Value) {
  // The kind is derived when the entry is added, from the current class words, so entries added
  // before InitMe get an empty entry kind.
  const uiml::ControlKind kind = uiml::ControlKindOf(uimlClass, state_.class_words);
  control_entries_.Add({uimlClass, strField_VALUE, strElement_Name, strElement_Values,
                        strLabel_Name, strLabel_Value, std::string(uiml::EntryKindOf(kind))});
}

void CUIML::UIMLXMLClear() { control_entries_.Clear(); }

void CUIML::UIMLPHPGenerate() {
  // ForGeneration raises error 9 if no list was ever made, or 6 for too many entries, before any
  // file is written.
  const std::string text =
      uiml::GenerateHtmlFormFragment(control_entries_.ForGeneration(), state_.class_words);
  uiml::WriteFormFile(DocumentPath("_new.php"), text);
}

void CUIML::UIMLXMLGenerate() {
  const std::string text =
      uiml::GenerateUIMLDocument(control_entries_.ForGeneration(), state_.class_words);
  // Writes the same file that ChangeUIMLTag later reads and edits.
  uiml::WriteFormFile(DocumentPath(kGeneratedDocumentSuffix), text);
}

}  // namespace pellumar
