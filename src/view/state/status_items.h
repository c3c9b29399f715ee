#pragma once
// The items of a status record, and the result box each item from the address type on shows in.

#include <array>
#include <cstddef>

#include "view/state/result_box_table.h"

namespace pellumar {

// Item numbers, as Splitter numbers the pieces.
enum StatusItem : int {
  kItemAddressCode = 1,
  kItemAddressDetailCode,
  kItemNameCode,
  kItemNameDetailCode,
  kItemPhoneCode,
  kItemPhoneDetailCode,
  kItemGeocodeCode,
  kItemGeocodeDetailCode,
  kItemVerifier,  // the name held in My Record
  kItemDate,      // "mm-dd-yyyy"
  kItemAddressType,
  kItemAreaCodeOfZip,
  kItemCarrierRouteDpc,
  kItemCityAbbreviation,
  kItemCounty,
  kItemTimeZoneCode,
  kItemLatitude,
  kItemLongitude,
  kItemMsa,
  kItemPmsa,
  kItemCongressionalDistrict,
  kItemCensusTract,
  kItemCensusBlock,
  kItemGender,
  kItemPhoneDistance,
  kItemPhoneAreaCodeOfZip,  // shown in the box of kItemAreaCodeOfZip
  kItemPhoneNewAreaCode,
  kItemPhoneTimeZoneCode,
  kItemPhoneLatitude,
  kItemPhoneLongitude,
  kItemPhoneMsa,
  kItemPhonePmsa,
  kItemPhoneCity,
  kItemPhoneCounty,
  kItemPhoneState,
  kItemPhoneCountry,
};
inline constexpr int kStatusRecordItemCount = kItemPhoneCountry;

// The result box that shows each item from kItemAddressType on.
struct ItemBox {
  StatusItem item;
  ResultBox box;
};
inline constexpr std::array<ItemBox, kStatusRecordItemCount - kItemDate> kItemBoxes{{
    {kItemAddressType, ResultBox::kAddressTypeString},
    {kItemAreaCodeOfZip, ResultBox::kAreaCodeOfZip},
    {kItemCarrierRouteDpc, ResultBox::kCarrierRouteDPC},
    {kItemCityAbbreviation, ResultBox::kCityAbbreviation},
    {kItemCounty, ResultBox::kAddressCountyNameFIPS},
    {kItemTimeZoneCode, ResultBox::kTimeZone},
    {kItemLatitude, ResultBox::kAddressLatitude},
    {kItemLongitude, ResultBox::kAddressLongitude},
    {kItemMsa, ResultBox::kAddressMsa},
    {kItemPmsa, ResultBox::kAddressPmsa},
    {kItemCongressionalDistrict, ResultBox::kAddressCongressionalDistrict},
    {kItemCensusTract, ResultBox::kAddressCensusTract},
    {kItemCensusBlock, ResultBox::kAddressCensusBlock},
    {kItemGender, ResultBox::kGender},
    {kItemPhoneDistance, ResultBox::kPhDistance},
    {kItemPhoneAreaCodeOfZip, ResultBox::kAreaCodeOfZip},
    {kItemPhoneNewAreaCode, ResultBox::kPhNewAreaCode},
    {kItemPhoneTimeZoneCode, ResultBox::kPhTimeZone},
    {kItemPhoneLatitude, ResultBox::kPhLatitude},
    {kItemPhoneLongitude, ResultBox::kPhLongitude},
    {kItemPhoneMsa, ResultBox::kPhMsa},
    {kItemPhonePmsa, ResultBox::kPhPmsa},
    {kItemPhoneCity, ResultBox::kPhCity},
    {kItemPhoneCounty, ResultBox::kPhCountyNameFIPS},
    {kItemPhoneState, ResultBox::kPhState},
    {kItemPhoneCountry, ResultBox::kPhCountry},
}};

// The box of an item from kItemAddressType to kItemPhoneCountry.
constexpr ResultBox BoxOfItem(StatusItem item) {
  return kItemBoxes[static_cast<std::size_t>(item - kItemAddressType)].box;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kItemBoxes.size(); ++i) {
        if (kItemBoxes[i].item != static_cast<int>(kItemAddressType + i)) return false;
      }
      return true;
    }(),
    "every item's row stands at its position");

}  // namespace pellumar
