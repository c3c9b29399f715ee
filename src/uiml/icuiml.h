#pragma once
// The interface of Formweave's CUIML class, as its callers see it: the class, interface and type
// library identifiers and the table of methods in its fixed order. Created through COM by class
// id (platform/com/creation.h) and asked for ICUIML with QueryInterface.
//
// Members raise platform::text::RuntimeError for a failed call: the value accessors error 9
// (subscript out of range) for a position outside their list; every other member passes on the
// error that stopped it. Texts are ANSI-code-page byte strings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text_helpers.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace pellumar {

using platform::com::Guid;
using platform::com::MakeGuid;
using platform::com::Variant;

inline constexpr Guid kLibidFormweave = MakeGuid("{47AF1A5D-2D60-4B68-A4AA-C7DDA02FD03C}");
inline constexpr char kFormweaveLibraryVersion[] = "29.1";
inline constexpr Guid kClsidCUIML = MakeGuid("{3402AB83-C491-4880-BAC4-5FCF79EB34DF}");
inline constexpr char kProgIdCUIML[] = "Formweave.CUIML";
inline constexpr char kCUIMLVersion[] = "1.9";
// The earlier identifier of the same interface; an object answers QueryInterface for both.
inline constexpr Guid kIidCUIMLv0 = MakeGuid("{0EE467F0-2569-4178-B571-B12A90D99497}");

// A list of values, positions from 0: one VARIANT per part (a text, or Empty for a part that
// gave none).
using ValueList = std::vector<Variant>;
// The items of one combo box or list box: texts, and item data (16-bit for a combo box, 32-bit
// for a list box). A box that gathered none holds nullopt.
using ItemTexts = std::vector<std::string>;
using ComboItemData = std::vector<std::int16_t>;
using ListItemData = std::vector<std::int32_t>;

// The class's default interface. Property members come as get_/put_ pairs in their table order.
class ICUIML {
 public:
  static constexpr Guid kIid = MakeGuid("{411D37F5-4051-41CC-96C4-26221FDF4FC7}");
  virtual ~ICUIML() = default;

  // The counts of the last parse: all recognised parts, then one per kind. Writable; a value put
  // is what the count and its long... property answer until the next parse sets it to 0.
  virtual std::int32_t get_mlngBoxesCount() = 0;
  virtual void put_mlngBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngToolTipTextCount() = 0;
  virtual void put_mlngToolTipTextCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngTextBoxesCount() = 0;
  virtual void put_mlngTextBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngComboBoxesCount() = 0;
  virtual void put_mlngComboBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngListBoxesCount() = 0;
  virtual void put_mlngListBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngLabelsCount() = 0;
  virtual void put_mlngLabelsCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngFieldsCount() = 0;
  virtual void put_mlngFieldsCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngTypesCount() = 0;
  virtual void put_mlngTypesCount(std::int32_t value) = 0;
  // The long... count properties answer the count of the same stem; a put changes nothing.
  virtual void put_longTypesCount(std::int32_t value) = 0;
  virtual std::int32_t get_longTypesCount() = 0;
  virtual void put_longFieldsCount(std::int32_t value) = 0;
  virtual std::int32_t get_longFieldsCount() = 0;

  // The class word of every recognised part, in the order found.
  virtual Variant BoxTypes(std::int16_t ID) = 0;
  virtual ValueList BoxTypesArray() = 0;
  virtual std::optional<ItemTexts> ComboBoxTypesID(std::int16_t ID) = 0;
  virtual std::vector<std::optional<ItemTexts>> ComboBoxTypesIDArray() = 0;
  virtual std::optional<ComboItemData> ComboBoxTypesIDC(std::int16_t ID) = 0;
  virtual std::vector<std::optional<ComboItemData>> ComboBoxTypesIDCArray() = 0;

  // Reads and parses the document PROJECTPATH + SAVECONFIGNAME; false only when the file cannot
  // be read. A text the parser rejects leaves counts and values as they were.
  virtual bool GetUIML() = 0;
  // Rewrites, in the generated document PROJECTPATH + SAVECONFIGNAME + "_new.xml", the caption
  // of the labels (pstrTTagtype "VB.Label") or the item texts of the combo boxes ("VB.ComboBox",
  // new items separated by ",") or list boxes ("VB.ListBox", by "|") whose id is pstrTTagName,
  // among the elements named pstrTTagClass, and saves it; strUIML becomes the walk log or the
  // description of the error that stopped the change. Each box of that type appends its
  // separator to pstrTTagValue. False when the file cannot be read or the parser rejects its
  // text (a DTD that is not beside it included); the file and strUIML are then left as they are.
  virtual bool ChangeUIMLTag(std::string& pstrTTagClass, std::string& pstrTTagtype,
                             std::string& pstrTTagName, std::string& pstrTTagValue) = 0;
  // Sets the folder (with its trailing separator) and file name of the document and the two
  // meta-class words: parts under the first are read, the second ends the reading.
  virtual void InitMe(const std::string& tPROJECTPATH, const std::string& tSAVECONFIGNAME,
                      const std::string& tMetaClass1, const std::string& tMetaClass2) = 0;

  virtual ValueList LabelsValueArray() = 0;
  virtual Variant LabelsValueID(std::int32_t ID) = 0;
  virtual ValueList FieldsValueArray() = 0;
  virtual Variant FieldsValueID(std::int32_t ID) = 0;
  virtual ValueList TypesValueArray() = 0;
  virtual Variant TypesValueID(std::int32_t ID) = 0;
  virtual std::optional<ItemTexts> ListBoxValuesID(std::int16_t ID) = 0;
  virtual std::vector<std::optional<ItemTexts>> ListBoxValuesIDArray() = 0;
  virtual std::optional<ListItemData> ListBoxValuesIDC(std::int16_t ID) = 0;
  virtual std::vector<std::optional<ListItemData>> ListBoxValuesIDCArray() = 0;
  virtual ValueList TextBoxesValueArray() = 0;
  virtual Variant TextBoxesValueID(std::int32_t ID) = 0;
  virtual ValueList ToolTipTextValueArray() = 0;
  virtual Variant ToolTipTextValueID(std::int32_t ID) = 0;

  virtual std::int32_t get_longBoxesCount() = 0;
  virtual void put_longBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_longComboBoxesCount() = 0;
  virtual void put_longComboBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_longLabelsCount() = 0;
  virtual void put_longLabelsCount(std::int32_t value) = 0;
  virtual std::int32_t get_longListBoxesCount() = 0;
  virtual void put_longListBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_longTextBoxesCount() = 0;
  virtual void put_longTextBoxesCount(std::int32_t value) = 0;
  virtual std::int32_t get_longToolTipTextCount() = 0;
  virtual void put_longToolTipTextCount(std::int32_t value) = 0;

  virtual std::string get_PROJECTPATH() = 0;
  virtual void put_PROJECTPATH(const std::string& value) = 0;
  virtual std::string get_SAVECONFIGNAME() = 0;
  virtual void put_SAVECONFIGNAME(const std::string& value) = 0;
  // The walk log of the last parse, or the description of the error that stopped it.
  virtual std::string get_strUIML() = 0;
  virtual void put_strUIML(const std::string& value) = 0;

  // The list of controls for the generators: UIMLXMLAdd appends one ("VB.ComboBox",
  // "VB.ListBox" or "VB.TextBox"; other class words are kept and skipped), UIMLXMLClear and
  // InitMe empty it.
  virtual void UIMLXMLAdd(const std::string& uimlClass, const std::string& strField_VALUE,
                          const std::string& strElement_Name, const std::string& strElement_Values,
                          const std::string& strLabel_Name, const std::string& strLabel_Value) = 0;
  virtual void UIMLXMLClear() = 0;
  // Write the list, unchanged, as an HTML form fragment to PROJECTPATH + SAVECONFIGNAME +
  // "_new.php", or as a UIML document to ... + "_new.xml". Errors: 9 before the list was ever
  // made, 6 for a list box of more than 30 items or more than 32767 entries, 5 for a text that
  // XML cannot carry (the document only), 76 or 75 when the file cannot be written; the file
  // keeps its old content then.
  virtual void UIMLPHPGenerate() = 0;
  virtual void UIMLXMLGenerate() = 0;

  // Splitter of common/text_helpers.h: appends SplitLetter to SplitString.
  virtual PieceList Splitter(std::string& SplitString, std::string& SplitLetter) = 0;

  virtual std::int32_t get_mlngStructurePartsCount() = 0;
  virtual void put_mlngStructurePartsCount(std::int32_t value) = 0;
  virtual std::int32_t get_mlngMapFieldsCount() = 0;
  virtual void put_mlngMapFieldsCount(std::int32_t value) = 0;
  virtual void put_longStructurePartsCount(std::int32_t value) = 0;
  virtual std::int32_t get_longStructurePartsCount() = 0;
  virtual void put_longMapFieldsCount(std::int32_t value) = 0;
  virtual std::int32_t get_longMapFieldsCount() = 0;
  // The structure parts' names and the mapped fields' values.
  virtual ValueList StructurePartsValueArray() = 0;
  virtual Variant StructurePartsValueID(std::int32_t ID) = 0;
  virtual ValueList MapFieldsValueArray() = 0;
  virtual Variant MapFieldsValueID(std::int32_t ID) = 0;
};

}  // namespace pellumar
