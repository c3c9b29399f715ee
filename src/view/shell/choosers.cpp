// The choosers of the ACT! fields that keep the status records and of the outcome a lookup
// searches for; each choice is mirrored as a code in a hidden box the rest of the control reads.

#include "view/shell/choosers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/text_box.h"

namespace pellumar {
namespace {

namespace com = platform::com;
namespace ui = platform::ui;
using platform::text::RuntimeError;

struct NamedCode {
  std::string_view name;
  std::string_view code;
};

// The ACT! fields that may keep a status record, with their field numbers.
constexpr std::array<NamedCode, 20> kStatusFields{{
    {"Address2", "28"}, {"Address3", "29"}, {"IDStatus", "34"}, {"LastResults", "45"},
    {"Unused1", "48"},  {"User1", "50"},    {"User2", "51"},    {"User3", "52"},
    {"User4", "53"},    {"User5", "54"},    {"User6", "55"},    {"User7", "56"},
    {"User8", "57"},    {"User9", "58"},    {"User10", "59"},   {"User11", "60"},
    {"User12", "61"},   {"User13", "62"},   {"User14", "63"},   {"User15", "64"},
}};
// The choosers offer every status field but the last.
constexpr std::size_t kOfferedStatusFields = kStatusFields.size() - 1;
constexpr std::int16_t kBusinessDefault = 14;  // "User10"
constexpr std::int16_t kPersonalDefault = 15;  // "User11"

// The outcomes a lookup searches for: the address status code without its leading "A",
// followed by the item separator.
constexpr std::array<NamedCode, 4> kLookupTypes{
    {{"_", ""}, {"CORRECT", "C|"}, {"INCORRECT", "E|"}, {"NO US/CA ADDRESS", "#|"}}};

template <std::size_t N>
void FillTables(const std::array<NamedCode, N>& source, std::vector<com::Variant>& names,
                std::vector<com::Variant>& codes) {
  names.assign(source.size(), com::Variant());
  codes.assign(source.size(), com::Variant());
  for (std::size_t i = 0; i < source.size(); ++i) {
    names[i] = std::string(source[i].name);
    codes[i] = std::string(source[i].code);
  }
}

// Element `index` of a chooser table; run-time error 9 outside it.
const com::Variant& TableEntry(const std::vector<com::Variant>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
    throw RuntimeError(platform::text::kSubscriptOutOfRange);
  }
  return table[static_cast<std::size_t>(index)];
}

// Chooser entry `index` becomes the choice: the chooser's list opens at it, the chooser shows its
// name and selects it, and `set_code` takes its code into the code box. An index the chooser does
// not list raises run-time error 380 before anything changes.
template <typename SetCode>
void SelectEntry(ui::ComboBox& chooser, SetCode&& set_code, const std::vector<com::Variant>& names,
                 const std::vector<com::Variant>& codes, int index) {
  chooser.SetTopIndex(index);
  chooser.SetText(com::CStr(TableEntry(names, index)));
  set_code(com::CStr(TableEntry(codes, index)));
  chooser.SetListIndex(index);
}

// Fills the status-field tables and chooser `element`, showing entry `default_entry`; an error
// leaves the chooser as far as it got.
void InitStatusFieldCombo(Panel& panel, ChooserLists& choosers, int element, int default_entry) {
  try {
    FillTables(kStatusFields, choosers.mvarStatusFieldNames, choosers.mvarStatusFieldNumbers);
    auto& chooser = panel.ComboActStatusField[element];
    chooser.Clear();
    for (std::size_t i = 0; i < kOfferedStatusFields; ++i) {
      chooser.AddItem(com::CStr(choosers.mvarStatusFieldNames[i]));
    }
    chooser.SetTopIndex(default_entry);
    chooser.SetText(com::CStr(choosers.mvarStatusFieldNames[default_entry]));
    panel.SetStatusFieldCode(element, com::CStr(choosers.mvarStatusFieldNumbers[default_entry]));
  } catch (const RuntimeError&) {
    // Start-up goes on with the chooser as it is.
  }
}

// Selects status-field entry `index` in chooser `element`; an error leaves the choice as it was.
void SelectStatusField(Panel& panel, const ChooserLists& choosers, int element, int index) {
  try {
    SelectEntry(
        panel.ComboActStatusField[element],
        [&](const std::string& code) { panel.SetStatusFieldCode(element, code); },
        choosers.mvarStatusFieldNames, choosers.mvarStatusFieldNumbers, index);
  } catch (const RuntimeError&) {
    // The saved choice is not offered: the current one stays.
  }
}

}  // namespace

void Choosers::InitBusinessStatusFieldCombo() {
  InitStatusFieldCombo(panel_, lists_, 0, kBusinessDefault);
}

void Choosers::InitPersonalStatusFieldCombo() {
  InitStatusFieldCombo(panel_, lists_, 1, kPersonalDefault);
}

void Choosers::SelectBusinessStatusField(std::int16_t Index) {
  SelectStatusField(panel_, lists_, 0, Index);
}

void Choosers::SelectPersonalStatusField(std::int16_t Index) {
  SelectStatusField(panel_, lists_, 1, Index);
}

std::optional<std::int16_t> Choosers::StatusFieldEntry(std::string_view number) const {
  const auto& numbers = lists_.mvarStatusFieldNumbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (com::CStr(numbers[i]) == number) return static_cast<std::int16_t>(i);
  }
  return std::nullopt;
}

void Choosers::ComboActStatusField_Click(std::int16_t Index) {
  try {
    auto& chooser = panel_.ComboActStatusField[Index];
    const int chosen = chooser.ListIndex();
    chooser.SetTopIndex(chosen);
    panel_.SetStatusFieldCode(Index, com::CStr(TableEntry(lists_.mvarStatusFieldNumbers, chosen)));
  } catch (const RuntimeError&) {
    // No entry chosen: the code box keeps its field.
  }
}

void Choosers::InitLookupTypeCombo() {
  FillTables(kLookupTypes, lists_.mvarLookupTypeNames, lists_.mvarLookupTypeCodes);
  auto& chooser = panel_.ComboLookupType[0];
  chooser.Clear();
  for (const com::Variant& name : lists_.mvarLookupTypeNames) chooser.AddItem(com::CStr(name));
  chooser.SetTopIndex(0);
  chooser.SetText(com::CStr(lists_.mvarLookupTypeNames[0]));
  panel_.SetLookupCode(com::CStr(lists_.mvarLookupTypeCodes[0]));
}

void Choosers::ComboLookupType_Click(std::int16_t Index) {
  auto& chooser = panel_.ComboLookupType[Index];
  const int chosen = chooser.ListIndex();
  // Emptying the chooser deselects without a choice to mirror.
  if (chosen < 0) return;
  chooser.SetTopIndex(chosen);
  panel_.SetLookupCode(com::CStr(TableEntry(lists_.mvarLookupTypeCodes, chosen)));
}

void Choosers::SelectLookupType(std::int16_t Index) {
  SelectEntry(
      panel_.ComboLookupType[0], [this](const std::string& code) { panel_.SetLookupCode(code); },
      lists_.mvarLookupTypeNames, lists_.mvarLookupTypeCodes, Index);
}

}  // namespace pellumar
