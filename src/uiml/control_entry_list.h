#pragma once
// The list of controls that a CUIML object collects (UIMLXMLAdd) for its two generators: the
// UIML document and the HTML form fragment.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_helpers.h"
#include "uiml/uiml_state.h"

namespace pellumar::uiml {

// One control: what UIMLXMLAdd was given, and the kind it derived from the class word.
struct ControlEntry {
  std::string class_word;      // "VB.ComboBox", "VB.ListBox", "VB.TextBox" or anything else
  std::string field_value;     // the Field part's value; the HTML control's name and id
  std::string element_name;    // the control part's id and the stem of its constant ids
  std::string element_values;  // the items ("," or "|" between them) or a text box's text
  std::string label_name;
  std::string label_value;
  std::string entry_kind;  // "values", "text" or empty
};

// Which control an entry stands for; the generators skip kNone.
enum class ControlKind { kComboBox, kListBox, kTextBox, kNone };

// The control a class word names, compared exactly (case included) with the object's class
// words (empty before InitMe, so that nothing is named then).
ControlKind ControlKindOf(const std::string& class_word,
                          const std::array<std::string, kKindCount>& class_words);
// "values" for a combo box or list box, "text" for a text box, the empty text otherwise.
std::string_view EntryKindOf(ControlKind kind);

class ControlEntryList {
 public:
  // Makes the list, empty. Before the first Clear or Add there is no list.
  void Clear() { entries_.emplace(); }
  void Add(ControlEntry entry);
  // The entries to generate, in the order added. Error 9 (subscript out of range) when there is
  // no list yet; error 6 (overflow) for more than 32767 entries, which the generators' 16-bit
  // counters cannot number.
  const std::vector<ControlEntry>& ForGeneration() const;

 private:
  std::optional<std::vector<ControlEntry>> entries_;
};

// The items of a combo box (element values split at ",") or a list box (split at "|"): the
// non-empty pieces in order, untrimmed, numbered from 1; one empty item when there is none. The
// entry's own text is left as it is. Error 6 (overflow) for a text of 32766 characters or more.
PieceList ComboBoxItems(const std::string& element_values);
PieceList ListBoxItems(const std::string& element_values);

// The item data of a list box of `item_count` items: one bit per item, 1, 2, 4, ... as a 32-bit
// value that doubles after every item. Error 6 (overflow) for more than 30 items, where the
// doubling after the 31st leaves the 32-bit range.
std::vector<std::int32_t> ListBoxItemData(long item_count);

}  // namespace pellumar::uiml
