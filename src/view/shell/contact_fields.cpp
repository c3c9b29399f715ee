// The fields a verification of an address slot concerns, read from ACT! and compared with it.

#include "view/shell/contact_fields.h"

#include <string>

#include "view/shell/act_calls.h"
#include "view/state/slot_table.h"

namespace pellumar {

using platform::act::FieldNumber;

std::vector<HeldField> ReadVerifiedFields(const ActObjects& act, const Panel& panel, int slot) {
  std::vector<HeldField> held;
  if (slot != kBusinessSlot && slot != kPersonalSlot) return held;
  const auto hold = [&](FieldNumber number, std::string_view name) {
    held.push_back({number, name, ReadViewField(act.objView.get(), number)});
  };
  for (const ContactBox box : kWriteBackOrder) {
    const ContactBoxRow& row = RowOf(box);
    const FieldNumber written = FieldWritten(row, slot);
    if (written != 0) hold(written, row.field_name);
    // The personal name is written into its own field but read from the business one.
    const FieldNumber read = FieldRead(row, slot);
    if (read != 0 && read != written) hold(read, row.field_name);
  }
  hold(StatusFieldNumber(panel.StatusFieldCode(slot)), "Status field");
  return held;
}

std::string ChangedFields(const ActObjects& act, std::span<const HeldField> held) {
  std::string changed;
  std::string_view last;
  for (const HeldField& one : held) {
    if (one.name == last || ReadViewField(act.objView.get(), one.number) == one.value) {
      continue;
    }
    if (!changed.empty()) changed += ", ";
    changed += one.name;
    last = one.name;
  }
  return changed;
}

}  // namespace pellumar
