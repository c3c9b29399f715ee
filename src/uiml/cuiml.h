#pragma once
// Formweave's CUIML class: reads a form-structure (UIML) document and answers its parts' counts
// and values by position, rewrites values in a generated document, and generates UIML and HTML
// form files from a list of controls (see icuiml.h for the members' contracts).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/unknown.h"
#include "platform/xml/document.h"
#include "uiml/control_entry_list.h"
#include "uiml/icuiml.h"
#include "uiml/uiml_generate.h"
#include "uiml/uiml_state.h"

namespace pellumar {

// The DTDs a form-structure document may name in its DOCTYPE, by the system id it names them
// with: the form-structure DTD and the one the generated documents name. Each is read from the
// document's own folder, under the file name that ends its system id.
inline constexpr const char* kUimlDtdFiles[] = {"PellumarUIML.dtd", uiml::kGeneratedUimlDtd};

class CUIML final : public platform::com::IUnknown, public ICUIML {
 public:
  // Answers ICUIML for its identifier and for the earlier one, and IUnknown.
  void* QueryInterface(const Guid& iid) override;

  std::int32_t get_mlngBoxesCount() override { return state_.boxes_count; }
  void put_mlngBoxesCount(std::int32_t value) override { state_.boxes_count = value; }
  std::int32_t get_mlngToolTipTextCount() override { return Count(uiml::kToolTipText); }
  void put_mlngToolTipTextCount(std::int32_t value) override { Count(uiml::kToolTipText) = value; }
  std::int32_t get_mlngTextBoxesCount() override { return Count(uiml::kTextBox); }
  void put_mlngTextBoxesCount(std::int32_t value) override { Count(uiml::kTextBox) = value; }
  std::int32_t get_mlngComboBoxesCount() override { return Count(uiml::kComboBox); }
  void put_mlngComboBoxesCount(std::int32_t value) override { Count(uiml::kComboBox) = value; }
  std::int32_t get_mlngListBoxesCount() override { return Count(uiml::kListBox); }
  void put_mlngListBoxesCount(std::int32_t value) override { Count(uiml::kListBox) = value; }
  std::int32_t get_mlngLabelsCount() override { return Count(uiml::kLabel); }
  void put_mlngLabelsCount(std::int32_t value) override { Count(uiml::kLabel) = value; }
  std::int32_t get_mlngFieldsCount() override { return Count(uiml::kField); }
  void put_mlngFieldsCount(std::int32_t value) override { Count(uiml::kField) = value; }
  std::int32_t get_mlngTypesCount() override { return Count(uiml::kType); }
  void put_mlngTypesCount(std::int32_t value) override { Count(uiml::kType) = value; }
  void put_longTypesCount(std::int32_t) override {}
  std::int32_t get_longTypesCount() override { return Count(uiml::kType); }
  void put_longFieldsCount(std::int32_t) override {}
  std::int32_t get_longFieldsCount() override { return Count(uiml::kField); }

  Variant BoxTypes(std::int16_t ID) override;
  ValueList BoxTypesArray() override { return state_.found_class_words; }
  std::optional<ItemTexts> ComboBoxTypesID(std::int16_t ID) override;
  std::vector<std::optional<ItemTexts>> ComboBoxTypesIDArray() override {
    return state_.combo_boxes.texts;
  }
  std::optional<ComboItemData> ComboBoxTypesIDC(std::int16_t ID) override;
  std::vector<std::optional<ComboItemData>> ComboBoxTypesIDCArray() override {
    return state_.combo_boxes.data;
  }

  bool GetUIML() override;
  bool ChangeUIMLTag(std::string& pstrTTagClass, std::string& pstrTTagtype,
                     std::string& pstrTTagName, std::string& pstrTTagValue) override;
  void InitMe(const std::string& tPROJECTPATH, const std::string& tSAVECONFIGNAME,
              const std::string& tMetaClass1, const std::string& tMetaClass2) override;

  ValueList LabelsValueArray() override { return Values(uiml::kLabel); }
  Variant LabelsValueID(std::int32_t ID) override { return ValueAt(uiml::kLabel, ID); }
  ValueList FieldsValueArray() override { return Values(uiml::kField); }
  Variant FieldsValueID(std::int32_t ID) override { return ValueAt(uiml::kField, ID); }
  ValueList TypesValueArray() override { return Values(uiml::kType); }
  Variant TypesValueID(std::int32_t ID) override { return ValueAt(uiml::kType, ID); }
  std::optional<ItemTexts> ListBoxValuesID(std::int16_t ID) override;
  std::vector<std::optional<ItemTexts>> ListBoxValuesIDArray() override {
    return state_.list_boxes.texts;
  }
  std::optional<ListItemData> ListBoxValuesIDC(std::int16_t ID) override;
  std::vector<std::optional<ListItemData>> ListBoxValuesIDCArray() override {
    return state_.list_boxes.data;
  }
  ValueList TextBoxesValueArray() override { return Values(uiml::kTextBox); }
  Variant TextBoxesValueID(std::int32_t ID) override { return ValueAt(uiml::kTextBox, ID); }
  ValueList ToolTipTextValueArray() override { return Values(uiml::kToolTipText); }
  Variant ToolTipTextValueID(std::int32_t ID) override { return ValueAt(uiml::kToolTipText, ID); }

  std::int32_t get_longBoxesCount() override { return state_.boxes_count; }
  void put_longBoxesCount(std::int32_t) override {}
  std::int32_t get_longComboBoxesCount() override { return Count(uiml::kComboBox); }
  void put_longComboBoxesCount(std::int32_t) override {}
  std::int32_t get_longLabelsCount() override { return Count(uiml::kLabel); }
  void put_longLabelsCount(std::int32_t) override {}
  std::int32_t get_longListBoxesCount() override { return Count(uiml::kListBox); }
  void put_longListBoxesCount(std::int32_t) override {}
  std::int32_t get_longTextBoxesCount() override { return Count(uiml::kTextBox); }
  void put_longTextBoxesCount(std::int32_t) override {}
  std::int32_t get_longToolTipTextCount() override { return Count(uiml::kToolTipText); }
  void put_longToolTipTextCount(std::int32_t) override {}

  std::string get_PROJECTPATH() override { return project_path_; }
  void put_PROJECTPATH(const std::string& value) override { project_path_ = value; }
  std::string get_SAVECONFIGNAME() override { return save_config_name_; }
  void put_SAVECONFIGNAME(const std::string& value) override { save_config_name_ = value; }
  std::string get_strUIML() override { return str_uiml_; }
  void put_strUIML(const std::string& value) override { str_uiml_ = value; }

  void UIMLXMLAdd(const std::string& uimlClass, const std::string& strField_VALUE,
                  const std::string& strElement_Name, const std::string& strElement_Values,
                  const std::string& strLabel_Name, const std::string& strLabel_Value) override;
  void UIMLXMLClear() override;
  void UIMLPHPGenerate() override;
  void UIMLXMLGenerate() override;

  PieceList Splitter(std::string& SplitString, std::string& SplitLetter) override {
    return pellumar::Splitter(SplitString, SplitLetter);
  }

  std::int32_t get_mlngStructurePartsCount() override { return Count(uiml::kStructurePart); }
  void put_mlngStructurePartsCount(std::int32_t value) override {
    Count(uiml::kStructurePart) = value;
  }
  std::int32_t get_mlngMapFieldsCount() override { return Count(uiml::kMapField); }
  void put_mlngMapFieldsCount(std::int32_t value) override { Count(uiml::kMapField) = value; }
  void put_longStructurePartsCount(std::int32_t) override {}
  std::int32_t get_longStructurePartsCount() override { return Count(uiml::kStructurePart); }
  void put_longMapFieldsCount(std::int32_t) override {}
  std::int32_t get_longMapFieldsCount() override { return Count(uiml::kMapField); }
  ValueList StructurePartsValueArray() override { return Values(uiml::kStructurePart); }
  Variant StructurePartsValueID(std::int32_t ID) override {
    return ValueAt(uiml::kStructurePart, ID);
  }
  ValueList MapFieldsValueArray() override { return Values(uiml::kMapField); }
  Variant MapFieldsValueID(std::int32_t ID) override { return ValueAt(uiml::kMapField, ID); }

 private:
  std::int32_t& Count(uiml::Kind kind) { return state_.counts[kind]; }
  const ValueList& Values(uiml::Kind kind) const { return state_.values[kind]; }
  Variant ValueAt(uiml::Kind kind, std::int32_t ID) const;
  // Reads the file at `path` (a text, as every path here) whole into DocumentText; false when it
  // cannot be read.
  bool ReadDocumentText(const std::string& path);
  // Parses DocumentText (read from `path`, beside its DTDs) into ReadDocument and, when the
  // parser takes it, makes strUIML the answer of `walk` over it; answers whether the walk ran.
  bool LoadUIML(const std::string& path,
                const std::function<std::string(platform::xml::Document&)>& walk);
  // PROJECTPATH & SAVECONFIGNAME & `suffix`.
  std::string DocumentPath(std::string_view suffix = {}) const;

  std::string project_path_;
  std::string save_config_name_;
  std::string str_uiml_;
  std::string document_text_;
  std::unique_ptr<platform::xml::Document> read_document_;  // made on first use
  uiml::UimlState state_;
  uiml::ControlEntryList control_entries_;
};

}  // namespace pellumar
