#pragma once
// The choosers of the ACT! fields that keep the status records and of the outcome a lookup
// searches for, with their lists. Each choice is mirrored as a code in a hidden box of the panel,
// which the rest of the control reads; each chooser's list opens at the entry last set or chosen.

#include <cstdint>
#include <optional>
#include <string_view>

#include "view/display/panel.h"
#include "view/state/chooser_lists.h"

namespace pellumar {

class Choosers {
 public:
  // The choosers of `panel`, which must outlive them; their lists are empty until filled.
  explicit Choosers(Panel& panel) : panel_(panel) {}
  Choosers(const Choosers&) = delete;
  Choosers& operator=(const Choosers&) = delete;

  // Fill the status-field tables and chooser 0 (default "User10", "59") or 1 (default
  // "User11", "60"); an error ends them silently.
  void InitBusinessStatusFieldCombo();
  void InitPersonalStatusFieldCombo();
  // Select status-field entry Index in chooser 0 or 1 and its number in the code box; an index
  // the list does not hold leaves the choice as it was.
  void SelectBusinessStatusField(std::int16_t Index);
  void SelectPersonalStatusField(std::int16_t Index);
  // The chooser's selected entry's field number into `txtComboActStatusField(Index)`; an error
  // ends it silently.
  void ComboActStatusField_Click(std::int16_t Index);
  // The entry of the status-field table whose field number is `number` ("59"), if any.
  std::optional<std::int16_t> StatusFieldEntry(std::string_view number) const;

  // Fills the lookup-type tables and chooser; the default is "_" with the empty code.
  void InitLookupTypeCombo();
  // The selected lookup type's code into `txtLookupType(Index)`.
  void ComboLookupType_Click(std::int16_t Index);
  // Selects lookup type Index in the chooser and its code in the code box; errors reach the
  // caller.
  void SelectLookupType(std::int16_t Index);

 private:
  Panel& panel_;
  ChooserLists lists_;
};

}  // namespace pellumar
