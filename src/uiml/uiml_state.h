#pragma once
// What a CUIML object keeps between calls: the words InitMe sets, and the counts and lists that
// a parse of a form-structure document fills (see uiml_walk.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uiml/icuiml.h"

namespace pellumar::uiml {

// The kinds of part, in the order a class word is tried against them.
enum Kind : std::size_t {
  kComboBox,
  kLabel,
  kListBox,
  kTextBox,
  kToolTipText,
  kField,
  kMapField,
  kType,
  kStructurePart,
  kKindCount,
};

// The class word of each kind, in Kind order.
inline constexpr std::array<const char*, kKindCount> kClassWords = {
    "VB.ComboBox", "VB.Label",  "VB.ListBox", "VB.TextBox",    "VB.ToolTipText",
    "VB.Field",    "ACT.Field", "VB.Type",    "StructurePart",
};

// The items that combo boxes (16-bit item data) or list boxes (32-bit) gathered.
template <class Datum>
struct BoxItems {
  // Per box, positions from 0, one more position than there are boxes: a box's items or nothing.
  std::vector<std::optional<ItemTexts>> texts;
  std::vector<std::optional<std::vector<Datum>>> data;
  // Where the items of the box being read are gathered; they keep the items of the last box that
  // gathered items of their sort. Empty only while they never held an item.
  ItemTexts working_texts;
  std::vector<Datum> working_data;
};

struct UimlState {
  // Set by InitMe; empty before.
  std::array<std::string, kKindCount> class_words;
  std::string meta_class1;
  std::string meta_class2;
  std::string content_word;
  std::string list_suffix;
  std::string item_data_suffix;

  // The counts of the last parse: all recognised parts, and per kind.
  std::int32_t boxes_count = 0;
  std::array<std::int32_t, kKindCount> counts{};

  // The class word of every recognised part, positions from 0 (BoxTypes).
  ValueList found_class_words;
  // The value of each part of the simple kinds and the structure parts' names, by kind; the
  // entries of kComboBox and kListBox stay unused. An empty list was never sized.
  std::array<ValueList, kKindCount> values;
  BoxItems<std::int16_t> combo_boxes;
  BoxItems<std::int32_t> list_boxes;
};

}  // namespace pellumar::uiml
