// The slot cache: copies the shown contact and result boxes into the slot tables and back; the
// result boxes are those the result-box table gives a slot table.

#include <array>
#include <string_view>

#include "platform/ui/label.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/shell/pellumar.h"
#include "view/state/result_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// A text box and the slot table that caches it.
struct CachedBox {
  std::string_view box;
  TextSlots SlotTables::*table;
};

// The contact boxes other than the company box, which follows the address type.
constexpr std::array<CachedBox, 6> kContactBoxes{{
    {"txtCF_Name", &SlotTables::mstrSlotName},
    {"txtCF_Address1", &SlotTables::mstrSlotAddress},
    {"txtCF_City", &SlotTables::mstrSlotCity},
    {"txtCF_State", &SlotTables::mstrSlotState},
    {"txtCF_Zip", &SlotTables::mstrSlotZip},
    {"txtCF_Country", &SlotTables::mstrSlotCountry},
}};
constexpr CachedBox kCompanyBox{"txtCF_Company", &SlotTables::mstrSlotCompany};
constexpr std::string_view kCompanyLabel = "lblCF_Company";
constexpr std::string_view kPhoneBox = "rtbCF_Phone";

}  // namespace

void Pellumar::SaveSlotContact(std::int16_t Slot) {
  CheckedSlot(Slot);
  for (const CachedBox& cached : kContactBoxes) {
    (slots.*cached.table)[Slot] = form_->Get<ui::TextBox>(cached.box, mintPanel).Text();
  }
  (slots.*kCompanyBox.table)[Slot] = form_->Get<ui::TextBox>(kCompanyBox.box, mintPanel).Text();
  slots.mstrSlotPhone[Slot] = form_->Get<ui::RichTextBox>(kPhoneBox, mintPanel).Text();
}

void Pellumar::RestoreSlotContact(std::int16_t Slot) {
  CheckedSlot(Slot);
  for (const CachedBox& cached : kContactBoxes) {
    form_->Get<ui::TextBox>(cached.box, mintPanel).SetText((slots.*cached.table)[Slot]);
  }
  auto& company = form_->Get<ui::TextBox>(kCompanyBox.box, mintPanel);
  const bool business = mintTheme == kBusinessSlot;
  form_->Get<ui::Label>(kCompanyLabel, mintPanel).SetVisible(business);
  company.SetVisible(business);
  if (business) company.SetText((slots.*kCompanyBox.table)[Slot]);
  form_->Get<ui::RichTextBox>(kPhoneBox, mintPanel).SetText(slots.mstrSlotPhone[Slot]);
}

void Pellumar::SaveSlotResults(std::int16_t Slot) {
  SaveSlotContact(Slot);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) (slots.*row.slot)[Slot] = form_->Get<ui::TextBox>(row.name, mintPanel).Text();
  }
}

void Pellumar::RestoreSlotResults(std::int16_t Slot) {
  RestoreSlotContact(Slot);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) form_->Get<ui::TextBox>(row.name, mintPanel).SetText((slots.*row.slot)[Slot]);
  }
}

}  // namespace pellumar
