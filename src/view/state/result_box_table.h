#pragma once
// The result boxes of the panel, each named once: its text box, its label, the colours it takes
// with the address type, its form-structure part and the slot table that caches it. Every list
// of result boxes (the resets, the slot cache, the look, the layout) is derived from this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "view/state/look_group.h"
#include "view/state/slot_table.h"
#include "view/state/slot_tables.h"
#include "view/state/structure_parts.h"
#include "view/state/table_rows.h"

namespace pellumar {

// The result boxes, in the order the reset fills them.
enum class ResultBox : std::uint8_t {
  kGender,
  kAddressTypeString,
  kAreaCodeOfZip,
  kPhNewAreaCode,
  kCityAbbreviation,
  kAddressCountyNameFIPS,
  kCarrierRouteDPC,
  kPhDistance,
  kPhAreaCode1,
  kTimeZone,
  kAddressLatitude,
  kAddressLongitude,
  kAddressPmsa,
  kAddressMsa,
  kAddressPmsaDesc,
  kAddressMsaDesc,
  kAddressCongressionalDistrict,
  kAddressCensusTract,
  kAddressCensusBlock,
  kPhTimeZone,
  kPhLatitude,
  kPhLongitude,
  kPhMsa,
  kPhPmsa,
  kPhCity,
  kPhState,
  kPhCountry,
  kPhCountyNameFIPS,
  kAddressDistance,  // in the tool panel: the only result box outside a control array
};

struct ResultBoxRow {
  ResultBox box;
  std::string_view name;   // the text box
  std::string_view label;  // its label; empty for one that has none or shares its code's label
  LookGroup look;
  StructurePart part;  // whose caption its label and whose tool-tip it takes
  // The slot table that caches it; the description boxes and the distance box have none and
  // are neither cached nor repainted with the others.
  TextSlots SlotTables::*slot;
};

// clang-format off
inline constexpr std::array<ResultBoxRow, 29> kResultBoxes{{
    {ResultBox::kGender, "txtGender", "lblGender", LookGroup::kAddress, kPartGender,
     &SlotTables::mstrSlotGender},
    {ResultBox::kAddressTypeString, "txtAddressTypeString", "lblAddressTypeString",
     LookGroup::kAddress, kPartAddressType, &SlotTables::mstrSlotAddressTypeString},
    {ResultBox::kAreaCodeOfZip, "txtAreaCodeOfZip", "lblAreaCodeOfZip", LookGroup::kPhone,
     kPartPhAreaCodeOfZip, &SlotTables::mstrSlotAreaCodeOfZip},
    {ResultBox::kPhNewAreaCode, "txtPhNewAreaCode", "lblAreaCodeNew", LookGroup::kPhone,
     kPartPhAreaCodeNew, &SlotTables::mstrSlotPhNewAreaCode},
    {ResultBox::kCityAbbreviation, "txtCityAbbreviation", "lblCityAbbreviation",
     LookGroup::kAddress, kPartCityAbbreviation, &SlotTables::mstrSlotCityAbbreviation},
    {ResultBox::kAddressCountyNameFIPS, "txtAddressCountyNameFIPS", "lblCountyNameFIPS",
     LookGroup::kAddress, kPartCountyNameFIPS, &SlotTables::mstrSlotAddressCountyNameFIPS},
    {ResultBox::kCarrierRouteDPC, "txtCarrierRouteDPC", "lblCarrierRouteDPC", LookGroup::kAddress,
     kPartCarrierRouteDPC, &SlotTables::mstrSlotCarrierRouteDPC},
    {ResultBox::kPhDistance, "txtPhDistance", "lblPhDistance", LookGroup::kPhone,
     kPartPhDistanceFromZip, &SlotTables::mstrSlotPhDistance},
    {ResultBox::kPhAreaCode1, "txtPhAreaCode1", {}, LookGroup::kNone, kNoStructurePart,
     &SlotTables::mstrSlotPhAreaCode1},
    {ResultBox::kTimeZone, "txtTimeZone", "lblTimeZone", LookGroup::kAddress, kPartTimeZone,
     &SlotTables::mstrSlotTimeZone},
    {ResultBox::kAddressLatitude, "txtAddressLatitude", "lblAddressLatitude", LookGroup::kAddress,
     kPartLatitude, &SlotTables::mstrSlotLatitude},
    {ResultBox::kAddressLongitude, "txtAddressLongitude", "lblAddressLongitude",
     LookGroup::kAddress, kPartLongitude, &SlotTables::mstrSlotLongitude},
    {ResultBox::kAddressPmsa, "txtAddressPmsa", "lblPmsa", LookGroup::kAddress, kPartPmsa,
     &SlotTables::mstrSlotAddressPmsa},
    {ResultBox::kAddressMsa, "txtAddressMsa", "lblMsa", LookGroup::kAddress, kPartMsa,
     &SlotTables::mstrSlotAddressMsa},
    {ResultBox::kAddressPmsaDesc, "txtAddressPmsaDesc", {}, LookGroup::kAddress, kPartPmsaDesc,
     nullptr},
    {ResultBox::kAddressMsaDesc, "txtAddressMsaDesc", {}, LookGroup::kAddress, kPartMsaDesc,
     nullptr},
    {ResultBox::kAddressCongressionalDistrict, "txtAddressCongressionalDistrict",
     "lblCongressionalDistrict", LookGroup::kAddress, kPartCongressionalDistrict,
     &SlotTables::mstrSlotAddressCongressionalDistrict},
    {ResultBox::kAddressCensusTract, "txtAddressCensusTract", "lblCensusTract",
     LookGroup::kAddress, kPartCensusTract, &SlotTables::mstrSlotAddressCensusTract},
    {ResultBox::kAddressCensusBlock, "txtAddressCensusBlock", "lblCensusBlock",
     LookGroup::kAddress, kPartCensusBlock, &SlotTables::mstrSlotAddressCensusBlock},
    {ResultBox::kPhTimeZone, "txtPhTimeZone", "lblPhTimeZone", LookGroup::kPhone,
     kPartPhTimeZone, &SlotTables::mstrSlotPhTimeZone},
    {ResultBox::kPhLatitude, "txtPhLatitude", "lblPhLatitude", LookGroup::kPhone,
     kPartPhLatitude, &SlotTables::mstrSlotPhLatitude},
    {ResultBox::kPhLongitude, "txtPhLongitude", "lblPhLongitude", LookGroup::kPhone,
     kPartPhLongitude, &SlotTables::mstrSlotPhLongitude},
    {ResultBox::kPhMsa, "txtPhMsa", "lblPhMsa", LookGroup::kPhone, kPartPhMsa,
     &SlotTables::mstrSlotPhMsa},
    {ResultBox::kPhPmsa, "txtPhPmsa", "lblPhPmsa", LookGroup::kPhone, kPartPhPmsa,
     &SlotTables::mstrSlotPhPmsa},
    {ResultBox::kPhCity, "txtPhCity", "lblPhCity", LookGroup::kPhone, kPartPhCity,
     &SlotTables::mstrSlotPhCity},
    {ResultBox::kPhState, "txtPhState", "lblPhState", LookGroup::kPhone, kPartPhState,
     &SlotTables::mstrSlotPhState},
    {ResultBox::kPhCountry, "txtPhCountry", "lblPhCountry", LookGroup::kPhone, kPartPhCountry,
     &SlotTables::mstrSlotPhCountry},
    {ResultBox::kPhCountyNameFIPS, "txtPhCountyNameFIPS", "lblPhCountyNameFIPS",
     LookGroup::kPhone, kPartPhCountyNameFIPS, &SlotTables::mstrSlotPhCountyNameFIPS},
    {ResultBox::kAddressDistance, "txtAddressDistance", {}, LookGroup::kNone, kNoStructurePart,
     nullptr},
}};
// clang-format on

constexpr const ResultBoxRow& RowOf(ResultBox box) {
  return kResultBoxes[static_cast<std::size_t>(box)];
}
constexpr std::string_view NameOf(ResultBox box) { return RowOf(box).name; }
constexpr std::string_view LabelOf(ResultBox box) { return RowOf(box).label; }

static_assert(RowsStandAtTheirBoxes(kResultBoxes), "every result box's row stands at its position");

}  // namespace pellumar
