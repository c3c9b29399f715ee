// The slot cache: copies the shown contact and result boxes into the slot tables and back, each
// box with the slot table its table row gives it.

#include "view/shell/shown_contact.h"

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"

namespace pellumar {

namespace ui = platform::ui;

void ShownContact::SaveSlotContact(std::int16_t Slot) {
  CheckedSlot(Slot);
  for (const ContactBoxRow& row : kContactTextBoxes) {
    state_.slots.contact[row.box][Slot] = panel_.Box(row.box)[state_.mintPanel].Text();
  }
  state_.slots.contact[ContactBox::kPhone][Slot] = panel_.rtbCF_Phone[state_.mintPanel].Text();
}

void ShownContact::RestoreSlotContact(std::int16_t Slot) {
  CheckedSlot(Slot);
  // The company box shows only for the business address type. It is filled for that type and
  // for My Record, which is sent and kept through it whatever look is shown.
  const bool business = state_.mintTheme == kBusinessSlot;
  for (const ContactBoxRow& row : kContactTextBoxes) {
    auto& box = panel_.Box(row.box)[state_.mintPanel];
    if (row.box != ContactBox::kCompany) {
      box.SetText(state_.slots.contact[row.box][Slot]);
      continue;
    }
    panel_.Label(row.box)[state_.mintPanel].SetVisible(business);
    box.SetVisible(business);
    if (business || Slot == kMyRecordSlot) box.SetText(state_.slots.contact[row.box][Slot]);
  }
  panel_.rtbCF_Phone[state_.mintPanel].SetText(state_.slots.contact[ContactBox::kPhone][Slot]);
}

void ShownContact::SaveSlotResults(std::int16_t Slot) {
  SaveSlotContact(Slot);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) (state_.slots.*row.slot)[Slot] = panel_.Box(row.box)[state_.mintPanel].Text();
  }
}

void ShownContact::RestoreSlotResults(std::int16_t Slot) {
  RestoreSlotContact(Slot);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) panel_.Box(row.box)[state_.mintPanel].SetText((state_.slots.*row.slot)[Slot]);
  }
}

}  // namespace pellumar
