#pragma once
// The ACT! fields of an address slot's contact: those the contact boxes are read from and written
// back into, the write-back's order, and the fields a verification of the slot concerns with what
// ACT! holds in them, so that a change made in ACT! meanwhile is noticed.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/act/fields.h"
#include "view/display/panel.h"
#include "view/shell/act_objects.h"
#include "view/state/contact_box_table.h"
#include "view/state/slot_table.h"

namespace pellumar {

// The ACT! field contact box `row` is written into for address slot `slot` (Business or
// Personal); 0: none.
constexpr platform::act::FieldNumber FieldWritten(const ContactBoxRow& row, int slot) {
  return slot == kBusinessSlot ? row.business : row.personal;
}

// The ACT! field the contact reading takes contact box `row` from for address slot `slot`
// (Business or Personal); 0: none, the box stays empty.
constexpr platform::act::FieldNumber FieldRead(const ContactBoxRow& row, int slot) {
  return row.reading == ActReading::kName ? row.business : FieldWritten(row, slot);
}

// The contact boxes in the order the write-back writes them, into ACT!'s fields and into ACT!'s
// My Record key: the company first, then the others in their order.
inline constexpr std::array<ContactBox, kContactBoxes.size()> kWriteBackOrder = [] {
  std::array<ContactBox, kContactBoxes.size()> order{ContactBox::kCompany};
  std::size_t next = 1;
  for (const ContactBoxRow& row : kContactBoxes) {
    if (row.box != ContactBox::kCompany) order[next++] = row.box;
  }
  return order;
}();

// What ACT! held in one field of a contact.
struct HeldField {
  platform::act::FieldNumber number;
  std::string_view name;  // as a message calls it
  std::string value;
};

// The fields of ACT!'s current contact that a verification of address slot `slot` concerns, with
// what they hold: those its contact is read from, those the write-back writes and the status
// field the panel's chooser names for the slot. None for a slot other than Business or Personal.
// ACT!'s errors reach the caller.
std::vector<HeldField> ReadVerifiedFields(const ActObjects& act, const Panel& panel, int slot);

// The names of the fields of `held` whose value ACT!'s current contact no longer holds, in their
// order, a name shared by neighbouring fields once, joined by ", "; empty when none changed. ACT!'s
// errors reach the caller.
std::string ChangedFields(const ActObjects& act, std::span<const HeldField> held);

}  // namespace pellumar
