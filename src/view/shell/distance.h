#pragma once
// The distance between two addresses along the earth's surface (the haversine formula), from the
// latitudes and longitudes that the slot tables keep.

#include <optional>
#include <string>
#include <string_view>

#include "view/state/slot_tables.h"

namespace pellumar {

// X in radians, with pi taken as 3.14159265358979.
double DegToRad(double X);
// (1 - cos(2X)) / 2.
double SinSquared(double X);
// The arcsine as arctan(X / sqrt(1 - X*X)); at X = 1 or -1, where that divides by zero, the
// limit +-pi/2.
double ArcSin(double X);
double MinOf(double A, double B);

// The distance between two points given in degrees: in miles (earth radius 3956.4538) when Unit
// in capitals is "MILES", in kilometres (6367) for "KILOMETERS", 0 for any other unit.
double DistanceBetween(double Lat1, double Lon1, double Lat2, double Lon2, std::string_view Unit);
// The same for texts of numbers; run-time error 13 for a text that is not a number.
double DistanceBetween(std::string_view Lat1, std::string_view Lon1, std::string_view Lat2,
                       std::string_view Lon2, std::string_view Unit);

// What `txtAddressDistance` shows for the shown slot SlotA and SlotB (My Record): the distance
// in miles rounded to 2 decimals (halves to even), without trailing zeros. Nothing (the box keeps
// what it shows) when a latitude or longitude of either slot is "_" or empty. Run-time error 13
// for a coordinate that is not a number, 9 for a slot outside 0-3.
std::optional<std::string> AddressDistanceText(const SlotTables& slots, int SlotA, int SlotB);

}  // namespace pellumar
