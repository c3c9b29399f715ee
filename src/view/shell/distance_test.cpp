/*
 * Tests the haversine helpers and the text the address distance box shows. The fixture's Place
 * writes a latitude and longitude into one slot of a SlotTables, then AddressDistanceText reads
 * two slots. DistanceBetween is checked for how each unit picks the earth radius, for both number
 * and text arguments. ArcSin, SinSquared and MinOf are checked on their own, the expected miles
 * coming from kMilesPerDegree.
 */
#include "view/shell/distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using platform::text::kSubscriptOutOfRange;
using platform::text::kTypeMismatch;
using testing_support::ErrorOf;

// One degree of arc in miles, about 69.05: radius times pi/180, with the same 15-digit pi the code
// uses.
constexpr double kMilesPerDegree = 3956.4538 * 3.14159265358979 / 180;

// A latitude as the result box shows it.
std::string DegreesText(double degrees) {
  char text[32];
  // %.15g keeps enough digits that the parsed latitude still rounds back to the intended distance.
  std::snprintf(text, sizeof text, "%.15g", degrees);
  return text;
}

class AddressDistanceTest : public ::testing::Test {
 protected:
  void Place(int slot, std::string_view latitude, std::string_view longitude) {
    slots.mstrSlotLatitude[slot] = latitude;
    slots.mstrSlotLongitude[slot] = longitude;
  }

  SlotTables slots;
};

TEST_F(AddressDistanceTest, ShowsMilesRoundedToTwoDecimals) {
  struct Case {
    std::string_view lat_a, lon_a, lat_b, lon_b;
    std::optional<std::string> shown;
  };
  // The latitude exactly 12.5 miles north of the equator, so the shown "12.5" proves the trailing
  // zero of 12.50 is dropped.
  const std::string half_way = DegreesText(12.5 / kMilesPerDegree);
  const Case cases[] = {
      {"39.8017", "-89.6436", "39.8017", "-89.6436", "0"},
      {"40", "-89", "41", "-89", "69.05"},
      {"0", "0", half_way, "0", "12.5"},  // no trailing zero
      {" 41 ", "-89", "40", "-89", "69.05"},
      {"0", "0", "0", "180", "12429.57"},  // opposite points: half the circumference
      {"_", "-89", "41", "-89", std::nullopt},
      {"40", "_", "41", "-89", std::nullopt},
      {"40", "-89", "", "-89", std::nullopt},
      {"40", "-89", "41", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat_a) + "," + std::string(c.lon_a) + " " + std::string(c.lat_b) +
                 "," + std::string(c.lon_b));
    // Business is SlotA and My Record is SlotB, so an "_" or empty coordinate on either side
    // yields nullopt.
    Place(kBusinessSlot, c.lat_a, c.lon_a);
    Place(kMyRecordSlot, c.lat_b, c.lon_b);
    EXPECT_EQ(AddressDistanceText(slots, kBusinessSlot, kMyRecordSlot), c.shown);
  }
}

TEST_F(AddressDistanceTest, MyRecordToItselfIsZero) {
  Place(kMyRecordSlot, "39.8017", "-89.6436");
  EXPECT_EQ(AddressDistanceText(slots, kMyRecordSlot, kMyRecordSlot), "0");
}

TEST_F(AddressDistanceTest, BadValuesReachTheCaller) {
  Place(kBusinessSlot, "north", "-89");
  Place(kMyRecordSlot, "41", "-89");
  EXPECT_EQ(ErrorOf([&] { AddressDistanceText(slots, kBusinessSlot, kMyRecordSlot); }),
            kTypeMismatch);
  // Slot 4 is one past the range 0-3, so error 9.
  EXPECT_EQ(ErrorOf([&] { AddressDistanceText(slots, 4, kMyRecordSlot); }), kSubscriptOutOfRange);
}

TEST(DistanceBetweenTest, UnitChoosesTheEarthRadius) {
  struct Case {
    std::string_view unit;
    double per_degree;
  };
  const Case cases[] = {
      {"MILES", kMilesPerDegree},
      {"miles", kMilesPerDegree},
      {"Kilometers", 6367 * 3.14159265358979 / 180},
      {"FURLONGS", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    // One degree north along a meridian is one degree of arc, so the result is the unit's
    // per-degree length. "miles" matches because the unit is compared in capitals, and unknown or
    // empty units give 0.
    EXPECT_NEAR(DistanceBetween(10.0, 20.0, 11.0, 20.0, c.unit), c.per_degree, 1e-9) << c.unit;
    EXPECT_NEAR(DistanceBetween("10", "20", "11", "20", c.unit), c.per_degree, 1e-9) << c.unit;
  }
  // Along the equator a degree of longitude is as long as a degree of latitude.
  EXPECT_NEAR(DistanceBetween(0.0, 10.0, 0.0, 11.0, "MILES"), kMilesPerDegree, 1e-9);
  EXPECT_EQ(ErrorOf([] { DistanceBetween("1", "2", "x", "4", "MILES"); }), kTypeMismatch);
}

TEST(DistanceBetweenTest, ArcSinIsContinuousAtItsEnds) {
  // At 1 the arctan form would divide by zero, so the limit pi/2 is expected.
  EXPECT_DOUBLE_EQ(ArcSin(1), 3.14159265358979 / 2);
  EXPECT_DOUBLE_EQ(ArcSin(-1), -3.14159265358979 / 2);
  // The expected value is pi/6, the arcsine of one half.
  EXPECT_NEAR(ArcSin(0.5), 0.5235987755982988, 1e-12);
  EXPECT_DOUBLE_EQ(ArcSin(0), 0);
  // (1 - cos 2X)/2 equals sin squared up to rounding.
  EXPECT_NEAR(SinSquared(0.5), std::sin(0.5) * std::sin(0.5), 1e-15);
  EXPECT_DOUBLE_EQ(MinOf(1, 2), 1);
  EXPECT_DOUBLE_EQ(MinOf(3, -2), -2);
}

}  // namespace
}  // namespace pellumar
