#pragma once
// The walk log (strUIML) that the reading walk and the tag change write: its line formats, the
// current id and the UIType text the lines show, and the steps into a part's element that both
// walks take and log alike.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/node.h"

namespace pellumar::uiml {

inline constexpr char kIdName[] = "id";
inline constexpr char kValueName[] = "value";

// What a constant of a box's content holds.
enum class ItemKind { kNone, kTexts, kData };

class WalkLog {
 public:
  // The two start lines: "Element=" and the tag, then "Attributes=".
  void Start(std::string_view tag) {
    Line("Element=" + std::string(tag));
    Line("Attributes=");
  }
  void AttributeValue(std::string_view value) { Line("atrib.Value=" + std::string(value)); }
  // Writes the class line when `element` has a child node; answers whether it has one.
  bool ClassLineIfParent(const platform::xml::Node& element,
                         const platform::xml::Node& classifying) {
    if (!element.HasChildNodes()) return false;
    ClassLine(classifying.BaseName(), classifying.Value());
    return true;
  }
  // Writes the id line of each "id" attribute of `element`, making its value the current id;
  // answers those attributes.
  std::vector<platform::xml::Node> PartIds(const platform::xml::Node& element) {
    std::vector<platform::xml::Node> ids;
    for (const platform::xml::Node& attribute : element.Attributes()) {
      if (attribute.BaseName() != kIdName) continue;
      PartId(attribute.Value());
      ids.push_back(attribute);
    }
    return ids;
  }
  // Writes the content line when `child` is named `content_word`; answers whether it is.
  bool EnterContent(const platform::xml::Node& child, const std::string& content_word) {
    if (child.BaseName() != content_word) return false;
    Line("*" + content_word + "*" + " children:");
    return true;
  }
  // The line of a constant's "id" attribute. Answers what the constant holds: the item texts
  // when its id is the current id followed by `list_suffix`, the item data when followed by
  // `item_data_suffix`; for those the line, and the value lines after it, show the UIType text.
  ItemKind ConstantId(const std::string& id, const std::string& list_suffix,
                      const std::string& item_data_suffix) {
    ItemKind kind = ItemKind::kNone;
    if (id == current_id_ + list_suffix) {
      kind = ItemKind::kTexts;
    } else if (id == current_id_ + item_data_suffix) {
      kind = ItemKind::kData;
    }
    ui_type_ = kind == ItemKind::kNone ? std::string() : "*UIType=" + id + "* ";
    Line(UiName() + ui_type_ + " [" + kIdName + "=" + id + "]");
    return kind;
  }
  // The line of a constant's "value" attribute, with the mark "(Changed)" after a change.
  void ConstantValue(std::string_view value, bool changed = false) {
    Line(UiName() + ui_type_ + " [" + kValueName + "=" + std::string(value) + "]" +
         (changed ? "(Changed)" : ""));
  }
  // The lines of an item constant's "id" and "value" attributes.
  void ItemId(std::string_view id) {
    Line(UiName() + "\t [" + kIdName + "=" + std::string(id) + "]");
  }
  void ItemValue(std::string_view value) {
    Line(UiName() + " [" + kValueName + "=" + std::string(value) + "]");
  }
  // The summary after a box's items: the box count and the working lists, all of them.
  template <class Datum>
  void Summary(bool combo, std::int32_t count, const std::vector<std::string>& texts,
               const std::vector<Datum>& data) {
    Line((combo ? "mintCombos:" : "mintLists:") + std::to_string(count));
    Line(combo ? "mvarComboBoxTypeID:" : "mvarListBoxTypeID:");
    for (const std::string& text : texts) Line(text);
    Line(combo ? "mvarComboBoxTypeIDC:" : "mvarListBoxTypeIDC:");
    for (const Datum datum : data) Line(std::to_string(datum));
  }

  // The log as written, lines ended by CR LF.
  const std::string& text() const { return log_; }
  // The log of a walk that ran to its end: every LF written as CR LF, so lines end CR CR LF.
  std::string Finished() const;

 private:
  void ClassLine(std::string_view name, std::string_view value) {
    Line(" [" + std::string(name) + "=" + std::string(value) + "]");
  }
  void PartId(std::string_view id) {
    current_id_ = id;
    Line(std::string(" [") + kIdName + "=" + current_id_ + "]");
  }
  void Line(std::string_view text) {
    log_ += text;
    log_ += "\r\n";
  }
  std::string UiName() const { return "*UIName=" + current_id_ + "*\t"; }

  std::string log_;
  std::string current_id_;
  std::string ui_type_;
};

inline std::string WalkLog::Finished() const {
  std::string replaced;
  replaced.reserve(log_.size() + log_.size() / 8);
  for (const char c : log_) {
    if (c == '\n') replaced += '\r';
    replaced += c;
  }
  return replaced;
}

}  // namespace pellumar::uiml
