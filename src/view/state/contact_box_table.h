#pragma once
// The contact boxes of the panel, each named once: its box, its label, the colours its label takes
// with the address type, its form-structure part, the slot table that caches it and its text in
// ContactBoxes. Every list of contact boxes (the resets, the slot cache, the look, the address
// marks, the request's boxes, the layout) is derived from this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "view/state/contact_boxes.h"
#include "view/state/look_group.h"
#include "view/state/slot_table.h"
#include "view/state/slot_tables.h"
#include "view/state/structure_parts.h"
#include "view/state/table_rows.h"

namespace pellumar {

// The contact boxes, in the order the reset fills them; the phone box, a rich-text box, is last.
enum class ContactBox : std::uint8_t {
  kName,
  kCompany,
  kAddress1,
  kCity,
  kState,
  kZip,
  kCountry,
  kPhone,
};

struct ContactBoxRow {
  ContactBox box;
  std::string_view name;   // the box (element `mintPanel` of its control array)
  std::string_view label;  // its label
  LookGroup look;          // its label's colours; the company's keeps its designed ones
  bool address;            // one of the five boxes of the address proper, which its marks colour
  StructurePart part;      // whose caption its label and whose tool-tip it takes
  TextSlots SlotTables::*slot;      // the slot table that caches it
  std::string ContactBoxes::*text;  // its text as the request preparation reads it
};

// clang-format off
inline constexpr std::array<ContactBoxRow, 8> kContactBoxes{{
    {ContactBox::kName, "txtCF_Name", "lblCF_Name", LookGroup::kAddress, false, kPartName,
     &SlotTables::mstrSlotName, &ContactBoxes::txtCF_Name},
    {ContactBox::kCompany, "txtCF_Company", "lblCF_Company", LookGroup::kNone, false,
     kPartOrganization, &SlotTables::mstrSlotCompany, &ContactBoxes::txtCF_Company},
    {ContactBox::kAddress1, "txtCF_Address1", "lblCF_Address1", LookGroup::kAddress, true,
     kPartStreet, &SlotTables::mstrSlotAddress, &ContactBoxes::txtCF_Address1},
    {ContactBox::kCity, "txtCF_City", "lblCF_City", LookGroup::kAddress, true, kPartCity,
     &SlotTables::mstrSlotCity, &ContactBoxes::txtCF_City},
    {ContactBox::kState, "txtCF_State", "lblCF_State", LookGroup::kAddress, true, kPartState,
     &SlotTables::mstrSlotState, &ContactBoxes::txtCF_State},
    {ContactBox::kZip, "txtCF_Zip", "lblCF_Zip", LookGroup::kAddress, true, kPartZip,
     &SlotTables::mstrSlotZip, &ContactBoxes::txtCF_Zip},
    {ContactBox::kCountry, "txtCF_Country", "lblCF_Country", LookGroup::kAddress, true,
     kPartCountry, &SlotTables::mstrSlotCountry, &ContactBoxes::txtCF_Country},
    {ContactBox::kPhone, "rtbCF_Phone", "lblCF_Phone", LookGroup::kPhone, false, kPartPhone,
     &SlotTables::mstrSlotPhone, &ContactBoxes::rtbCF_Phone},
}};
// clang-format on

// The contact boxes that are text boxes: all but the phone box.
inline constexpr std::span<const ContactBoxRow> kContactTextBoxes =
    std::span(kContactBoxes).first(kContactBoxes.size() - 1);

constexpr const ContactBoxRow& RowOf(ContactBox box) {
  return kContactBoxes[static_cast<std::size_t>(box)];
}
constexpr std::string_view NameOf(ContactBox box) { return RowOf(box).name; }
constexpr std::string_view LabelOf(ContactBox box) { return RowOf(box).label; }

static_assert(RowsStandAtTheirBoxes(kContactBoxes) &&
                  kContactBoxes.back().box == ContactBox::kPhone,
              "every contact box's row stands at its position, the phone box last");

}  // namespace pellumar
