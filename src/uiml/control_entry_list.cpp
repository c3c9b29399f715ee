/*
 * Prepares the control data that the UIML and HTML generators use. ControlKindOf and EntryKindOf
 * classify an entry by its class word, and ControlEntryList holds the entries until generation.
 * The item helpers split element values and number list box items.
 */
#include "uiml/control_entry_list.h"

#include <limits>
#include <utility>

#include "platform/text/runtime_error.h"

namespace pellumar::uiml {
namespace {

using platform::text::RuntimeError;

// Takes the text by value, so the split works on its own copy and the caller's entry text stays as
// it is.
PieceList SplitCopy(std::string values, std::string_view separator) {
  return Splitter(values, separator);
}

}  // namespace

ControlKind ControlKindOf(const std::string& class_word,
                          const std::array<std::string, kKindCount>& class_words) {
  // Checked first because the class words are empty before InitMe, and an empty class word would
  // otherwise match them.
  if (class_word.empty()) return ControlKind::kNone;
  if (class_word == class_words[kComboBox]) return ControlKind::kComboBox;
  if (class_word == class_words[kListBox]) return ControlKind::kListBox;
  if (class_word == class_words[kTextBox]) return ControlKind::kTextBox;
  return ControlKind::kNone;
}

std::string_view EntryKindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kComboBox:
    case ControlKind::kListBox: return "values";
    case ControlKind::kTextBox: return "text";
    case ControlKind::kNone: break;
  }
  return {};
}

void ControlEntryList::Add(ControlEntry entry) {
  // The first Add without a Clear makes the list, after which ForGeneration no longer raises error
  // 9.
  if (!entries_) entries_.emplace();
  entries_->push_back(std::move(entry));
}

const std::vector<ControlEntry>& ControlEntryList::ForGeneration() const {
  if (!entries_) throw RuntimeError(platform::text::kSubscriptOutOfRange);
  // 32767 is the int16_t maximum the generators' counters can reach.
  if (entries_->size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    throw RuntimeError(platform::text::kOverflow);
  }
  return *entries_;
}

PieceList ComboBoxItems(const std::string& element_values) {
  return SplitCopy(element_values, ",");
}

PieceList ListBoxItems(const std::string& element_values) { return SplitCopy(element_values, "|"); }

std::vector<std::int32_t> ListBoxItemData(long item_count) {
  constexpr long kLastItemBeforeOverflow = 30;
  if (item_count > kLastItemBeforeOverflow) throw RuntimeError(platform::text::kOverflow);
  std::vector<std::int32_t> data;
  data.reserve(static_cast<std::size_t>(item_count));
  // Item i gets bit i, so three items give 1, 2 and 4. With at most 30 items the largest value, 1
  // << 29, stays inside 32 bits.
  for (long item = 0; item < item_count; ++item) data.push_back(std::int32_t{1} << item);
  return data;
}

}  // namespace pellumar::uiml
