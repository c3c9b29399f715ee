/*
 * Computes the great-circle (haversine) distance between two latitude/longitude points, and
 * formats the distance between two address slots. The text overload converts each coordinate with
 * CDbl and then uses the numeric one. AddressDistanceText reads the slot tables, measures in miles
 * and rounds to two decimals.
 */
#include "view/shell/distance.h"

#include <cmath>

#include "platform/com/variant.h"
#include "platform/com/variant_convert.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pellumar {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kMilesRadius = 3956.4538;
constexpr double kKilometersRadius = 6367;

// A coordinate as the slot table holds it, an empty one counting as "_".
bool HasValue(const std::string& coordinate) { return !coordinate.empty() && coordinate != "_"; }

// The number as the run-time writes it into a text box (at most 15 significant digits).
std::string NumberText(double value) { return platform::com::CStr(platform::com::Variant(value)); }

}  // namespace

double DegToRad(double X) { return X * (kPi / 180); }

// Gives sin²(X) through the identity (1 − cos 2X) / 2.
double SinSquared(double X) { return (1 - std::cos(2 * X)) / 2; }

double ArcSin(double X) {
  // At ±1 or beyond, the square root below would be of zero or a negative number, so π/2 is
  // returned with X's sign.
  if (X >= 1 || X <= -1) return std::copysign(kPi / 2, X);
  return std::atan(X / std::sqrt(-X * X + 1));
}

double MinOf(double A, double B) { return A < B ? A : B; }

double DistanceBetween(double Lat1, double Lon1, double Lat2, double Lon2, std::string_view Unit) {
  const std::string unit = platform::text::UCase(Unit);
  // A unit other than MILES or KILOMETERS, in any case, leaves the radius 0, so the distance comes
  // out 0.
  double radius = 0;
  if (unit == "MILES") {
    radius = kMilesRadius;
  } else if (unit == "KILOMETERS") {
    radius = kKilometersRadius;
  }
  const double d_lon = DegToRad(Lon2) - DegToRad(Lon1);
  const double d_lat = DegToRad(Lat2) - DegToRad(Lat1);
  const double a = SinSquared(d_lat / 2) +
                   std::cos(DegToRad(Lat1)) * std::cos(DegToRad(Lat2)) * SinSquared(d_lon / 2);
  // Clamping √a to 1 keeps floating-point rounding from pushing the arcsine argument past 1.
  const double c = 2 * ArcSin(MinOf(1, std::sqrt(a)));
  return radius * c;
}

double DistanceBetween(std::string_view Lat1, std::string_view Lon1, std::string_view Lat2,
                       std::string_view Lon2, std::string_view Unit) {
  using platform::text::CDbl;
  return DistanceBetween(CDbl(Lat1), CDbl(Lon1), CDbl(Lat2), CDbl(Lon2), Unit);
}

std::optional<std::string> AddressDistanceText(const SlotTables& slots, int SlotA, int SlotB) {
  const std::string& lat_a = slots.mstrSlotLatitude[SlotA];
  const std::string& lon_a = slots.mstrSlotLongitude[SlotA];
  const std::string& lat_b = slots.mstrSlotLatitude[SlotB];
  const std::string& lon_b = slots.mstrSlotLongitude[SlotB];
  // Returns nothing unless all four coordinates hold a value; empty and "_" both count as none.
  if (!HasValue(lat_a) || !HasValue(lon_a) || !HasValue(lat_b) || !HasValue(lon_b)) {
    return std::nullopt;
  }
  const double miles = DistanceBetween(lat_a, lon_a, lat_b, lon_b, "MILES");
  // Rounds the value as its text form shows it (15 significant digits), then half-to-even: 2.125
  // becomes 2.12.
  const double shown = platform::text::CDbl(NumberText(miles));
  return NumberText(platform::text::RoundHalfEven(shown, 2));
}

}  // namespace pellumar
