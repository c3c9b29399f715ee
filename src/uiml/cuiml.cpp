#include "uiml/cuiml.h"

#include <filesystem>
#include <optional>

#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/message_box.h"
#include "uiml/uiml_walk.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;

constexpr char kLibraryTitle[] = "Formweave";
// The run-time's "Object doesn't support this action".
constexpr long kNotSupported = 445;

template <class List>
auto At(const List& list, long ID) {
  if (ID < 0 || static_cast<std::size_t>(ID) >= list.size()) {
    throw RuntimeError(platform::text::kSubscriptOutOfRange);
  }
  return list[static_cast<std::size_t>(ID)];
}

[[noreturn]] void NotAvailable(const char* member) {
  throw RuntimeError(kNotSupported,
                     std::string("CUIML.") + member + " (form generation) is not available.");
}

// The catalog of our DTDs, each beside the document at `document_path`.
platform::xml::DtdCatalog CatalogBeside(const std::string& document_path) {
  const std::filesystem::path folder = std::filesystem::path(document_path).parent_path();
  platform::xml::DtdCatalog catalog;
  for (const char* dtd : kUimlDtdFiles) catalog.emplace(dtd, (folder / dtd).string());
  return catalog;
}

}  // namespace

void* CUIML::QueryInterface(const Guid& iid) {
  if (iid == platform::com::kIidIUnknown) return static_cast<platform::com::IUnknown*>(this);
  if (iid == ICUIML::kIid || iid == kIidCUIMLv0) return static_cast<ICUIML*>(this);
  return nullptr;
}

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
  for (std::size_t kind = 0; kind < uiml::kKindCount; ++kind) {
    state_.class_words[kind] = uiml::kClassWords[kind];
  }
  state_.content_word = "content";
  state_.list_suffix = "_LIST";
  state_.item_data_suffix = "_ITEMDATA";
}

bool CUIML::GetUIML() {
  std::optional<std::string> text =
      platform::files::ReadWholeFile(project_path_ + save_config_name_);
  if (!text) return false;
  // An empty file is an empty document, not a reason to parse the previous text again.
  document_text_ = std::move(*text);
  LoadUIML("*");
  return true;
}

void CUIML::LoadUIML(std::string_view tag) {
  try {
    if (!read_document_) {
      read_document_ = std::make_unique<platform::xml::Document>();
      read_document_->SetValidateOnParse(true);
      read_document_->SetResolveExternals(true);
      read_document_->SetPreserveWhiteSpace(false);
    }
    read_document_->SetDtdCatalog(CatalogBeside(project_path_ + save_config_name_));
    if (!read_document_->LoadXml(document_text_)) return;
    const platform::xml::ParseError& error = read_document_->LastParseError();
    if (error.error_code != 0) {
      platform::ui::MsgBox("You have error " + error.reason, platform::ui::vbOKOnly,
                           kLibraryTitle);
    }
    str_uiml_ = uiml::ParseUIML(*read_document_, tag, state_);
  } catch (const std::exception&) {
    // The load answers success whatever happens on the way; the caller judges by the counts.
  }
}

bool CUIML::ChangeUIMLTag(std::string&, std::string&, std::string&, std::string&) {
  NotAvailable("ChangeUIMLTag");
}

void CUIML::UIMLXMLAdd(const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&) {
  NotAvailable("UIMLXMLAdd");
}

void CUIML::UIMLXMLClear() { NotAvailable("UIMLXMLClear"); }

void CUIML::UIMLPHPGenerate() { NotAvailable("UIMLPHPGenerate"); }

void CUIML::UIMLXMLGenerate() { NotAvailable("UIMLXMLGenerate"); }

}  // namespace pellumar
