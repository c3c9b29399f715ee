#pragma once
// The form-structure parts whose captions and tool-tips start-up keeps: their positions in the
// look's caption and tool-tip tables, and the part names the form structure gives them.

#include <array>
#include <string_view>

namespace pellumar {

// Positions in `Look::mstrPartCaption` and `mstrPartToolTip`; position 26 has no part.
enum StructurePart : int {
  kNoStructurePart = -1,
  kPartName,
  kPartGender,
  kPartOrganization,
  kPartStreet,
  kPartCity,
  kPartState,
  kPartZip,
  kPartCountry,
  kPartPhone,
  kPartAddressType,
  kPartCityAbbreviation,
  kPartCountyNameFIPS,
  kPartCarrierRouteDPC,
  kPartPhAreaCodeOfZip,
  kPartTimeZone,
  kPartLatitude,
  kPartLongitude,
  kPartPmsa,
  kPartMsa,
  kPartPmsaDesc,
  kPartMsaDesc,
  kPartCongressionalDistrict,
  kPartCensusTract,
  kPartCensusBlock,
  kPartPhAreaCodeNew,
  kPartPhDistanceFromZip,
  kPartPhTimeZone = 27,
  kPartPhLatitude,
  kPartPhLongitude,
  kPartPhMsa,
  kPartPhPmsa,
  kPartPhCity,
  kPartPhState,
  kPartPhCountyNameFIPS,
  kPartPhCountry,
};

inline constexpr int kStructurePartCount = kPartPhCountry + 1;

// The part names by position; position 26 has no name.
// clang-format off
inline constexpr std::array<std::string_view, kStructurePartCount> kStructurePartNames{
    "Name", "Gender", "Organization", "Street", "City", "State", "Zip", "Country", "Phone",
    "AddressType", "CityAbbreviation", "CountyNameFIPS", "CarrierRouteDPC", "PhAreaCodeOfZip",
    "TimeZone", "Latitude", "Longitude", "Pmsa", "Msa", "PmsaDesc", "MsaDesc",
    "CongressionalDistrict", "CensusTract", "CensusBlock", "PhAreaCodeNew", "PhDistanceFromZip",
    "", "PhTimeZone", "PhLatitude", "PhLongitude", "PhMsa", "PhPmsa", "PhCity", "PhState",
    "PhCountyNameFIPS", "PhCountry"};
// clang-format on

}  // namespace pellumar
