#pragma once
// The slot cache's tables: the shown contact and result boxes of each address slot. Texts are
// ANSI byte strings; "_" marks a missing value.

#include "view/state/contact_box_table.h"
#include "view/state/slot_table.h"

namespace pellumar {

struct SlotTables {
  // Contact side: each contact box's table (`mstrSlotName` ... `mstrSlotPhone`, named on the
  // box's row); the name's element 2 is My Record's name, the country's is normalised by the
  // contact reading.
  ByContactBox<TextSlots> contact;
  TextSlots mstrSlotFirstName;  // My Record only
  TextSlots mstrSlotLastName;   // My Record only
  // Result boxes, one table per box (txtGender ... txtPhCountyNameFIPS).
  TextSlots mstrSlotGender;
  TextSlots mstrSlotAddressTypeString;
  TextSlots mstrSlotAreaCodeOfZip;
  TextSlots mstrSlotPhNewAreaCode;
  TextSlots mstrSlotCityAbbreviation;
  TextSlots mstrSlotAddressCountyNameFIPS;
  TextSlots mstrSlotCarrierRouteDPC;
  TextSlots mstrSlotPhDistance;
  TextSlots mstrSlotPhAreaCode1;
  TextSlots mstrSlotTimeZone;
  TextSlots mstrSlotLatitude;
  TextSlots mstrSlotLongitude;
  TextSlots mstrSlotAddressPmsa;
  TextSlots mstrSlotAddressMsa;
  TextSlots mstrSlotAddressCongressionalDistrict;
  TextSlots mstrSlotAddressCensusTract;
  TextSlots mstrSlotAddressCensusBlock;
  TextSlots mstrSlotPhTimeZone;
  TextSlots mstrSlotPhLatitude;
  TextSlots mstrSlotPhLongitude;
  TextSlots mstrSlotPhMsa;
  TextSlots mstrSlotPhPmsa;
  TextSlots mstrSlotPhCity;
  TextSlots mstrSlotPhState;
  TextSlots mstrSlotPhCountry;
  TextSlots mstrSlotPhCountyNameFIPS;
  // Each slot's time-zone code; element 2 (My Record) is the base of the time offset.
  TextSlots mstrSlotTimeZoneCode;
};

}  // namespace pellumar
