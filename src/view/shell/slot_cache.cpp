// The slot cache: copies the shown contact and result boxes into the slot tables and back.

#include <array>
#include <string_view>

#include "platform/ui/label.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/shell/pellumar.h"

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

// The result boxes, in the order they are copied.
constexpr std::array<CachedBox, 26> kResultBoxes{{
    {"txtGender", &SlotTables::mstrSlotGender},
    {"txtAddressTypeString", &SlotTables::mstrSlotAddressTypeString},
    {"txtAreaCodeOfZip", &SlotTables::mstrSlotAreaCodeOfZip},
    {"txtPhNewAreaCode", &SlotTables::mstrSlotPhNewAreaCode},
    {"txtCityAbbreviation", &SlotTables::mstrSlotCityAbbreviation},
    {"txtAddressCountyNameFIPS", &SlotTables::mstrSlotAddressCountyNameFIPS},
    {"txtCarrierRouteDPC", &SlotTables::mstrSlotCarrierRouteDPC},
    {"txtPhDistance", &SlotTables::mstrSlotPhDistance},
    {"txtPhAreaCode1", &SlotTables::mstrSlotPhAreaCode1},
    {"txtTimeZone", &SlotTables::mstrSlotTimeZone},
    {"txtAddressLatitude", &SlotTables::mstrSlotLatitude},
    {"txtAddressLongitude", &SlotTables::mstrSlotLongitude},
    {"txtAddressPmsa", &SlotTables::mstrSlotAddressPmsa},
    {"txtAddressMsa", &SlotTables::mstrSlotAddressMsa},
    {"txtAddressCongressionalDistrict", &SlotTables::mstrSlotAddressCongressionalDistrict},
    {"txtAddressCensusTract", &SlotTables::mstrSlotAddressCensusTract},
    {"txtAddressCensusBlock", &SlotTables::mstrSlotAddressCensusBlock},
    {"txtPhTimeZone", &SlotTables::mstrSlotPhTimeZone},
    {"txtPhLatitude", &SlotTables::mstrSlotPhLatitude},
    {"txtPhLongitude", &SlotTables::mstrSlotPhLongitude},
    {"txtPhMsa", &SlotTables::mstrSlotPhMsa},
    {"txtPhPmsa", &SlotTables::mstrSlotPhPmsa},
    {"txtPhCity", &SlotTables::mstrSlotPhCity},
    {"txtPhState", &SlotTables::mstrSlotPhState},
    {"txtPhCountry", &SlotTables::mstrSlotPhCountry},
    {"txtPhCountyNameFIPS", &SlotTables::mstrSlotPhCountyNameFIPS},
}};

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
  for (const CachedBox& cached : kResultBoxes) {
    (slots.*cached.table)[Slot] = form_->Get<ui::TextBox>(cached.box, mintPanel).Text();
  }
}

void Pellumar::RestoreSlotResults(std::int16_t Slot) {
  RestoreSlotContact(Slot);
  for (const CachedBox& cached : kResultBoxes) {
    form_->Get<ui::TextBox>(cached.box, mintPanel).SetText((slots.*cached.table)[Slot]);
  }
}

}  // namespace pellumar
