// The slot cache: copies the shown contact and result boxes into the slot tables and back, each
// box with the slot table its table row gives it.

#include "platform/ui/label.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/shell/pellumar.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"

namespace pellumar {

namespace ui = platform::ui;

void Pellumar::SaveSlotContact(std::int16_t Slot) {
  CheckedSlot(Slot);
  for (const ContactBoxRow& row : kContactTextBoxes) {
    (slots.*row.slot)[Slot] = panel.Box(row.box)[mintPanel].Text();
  }
  slots.mstrSlotPhone[Slot] = panel.rtbCF_Phone[mintPanel].Text();
}

void Pellumar::RestoreSlotContact(std::int16_t Slot) {
  CheckedSlot(Slot);
  // The company box shows, and is filled, only for the business address type.
  const bool business = mintTheme == kBusinessSlot;
  for (const ContactBoxRow& row : kContactTextBoxes) {
    auto& box = panel.Box(row.box)[mintPanel];
    if (row.box != ContactBox::kCompany) {
      box.SetText((slots.*row.slot)[Slot]);
      continue;
    }
    panel.Label(row.box)[mintPanel].SetVisible(business);
    box.SetVisible(business);
    if (business) box.SetText((slots.*row.slot)[Slot]);
  }
  panel.rtbCF_Phone[mintPanel].SetText(slots.mstrSlotPhone[Slot]);
}

void Pellumar::SaveSlotResults(std::int16_t Slot) {
  SaveSlotContact(Slot);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) (slots.*row.slot)[Slot] = panel.Box(row.box)[mintPanel].Text();
  }
}

void Pellumar::RestoreSlotResults(std::int16_t Slot) {
  RestoreSlotContact(Slot);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) panel.Box(row.box)[mintPanel].SetText((slots.*row.slot)[Slot]);
  }
}

}  // namespace pellumar
