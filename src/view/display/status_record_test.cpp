/*
 * Tests BuildStatusRecord and SplitStatusRecord. The fixture fills the slot tables, codes and
 * result tables with values that can be told apart, and NamedBoxes gives each read box a text
 * taken from its own name, so each item shows where it came from. Each record is split back with
 * SplitStatusRecord through Items, and the tests check the items by position. They also check what
 * BuildStatusRecord writes back into the words, the result tables and the box texts.
 */
#include "view/display/status_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using namespace std::chrono_literals;
using testing_support::RaisesError;

// The record is built for this one slot in every test except the range test.
constexpr int kSlot = kPersonalSlot;

// Fills every box the record reads with its own short text, so items show where they came from.
ResultBoxTexts NamedBoxes() {
  ResultBoxTexts boxes;
  // substr(3) drops the first three characters of each box name, which gives texts such as
  // "AddressTypeString" in the expected record.
  for (const ItemBox& item : kItemBoxes) boxes[item.box] = std::string(NameOf(item.box).substr(3));
  return boxes;
}

class StatusRecordTest : public testing::Test {
 protected:
  StatusRecordTest() {
    // My Record's name is item 9 of every record built here.
    slots.contact[ContactBox::kName][kMyRecordSlot] = "Ann Lee";
    words.mstrAddressCode = "AC";
    words.mstrNameCode = "NC";
    words.mstrPhoneCode = "PC";
    words.mstrGeocodeCode = "GC";
    words.mstrPhoneVerdict = "PHONE_CORRECT";
    // The detail codes are trimmed: " _ " becomes item 2 "_" and "5 " becomes item 8 "5", while
    // the empty phone error code becomes "_".
    results.mstrAddressErrorCode[kSlot] = " _ ";
    results.mstrNameStatusCode[kSlot] = "M";
    results.shown_phone.mstrPhoneErrorCode[kSlot] = "";
    results.mstrGeocodeStatusCode[kSlot] = "5 ";
    results.mstrTimeZoneCode[kSlot] = "05";
    results.mstrGender[kSlot] = "F";
    results.shown_phone.mstrPhoneTimeZoneCode[kSlot] = "06";
  }

  // By default all three checks are on, and "987654321" is the customer identifier that gets
  // masked in the carrier route tests.
  std::string Build(VerifyChecks checks = {true, true, true}) {
    return BuildStatusRecord(slots, results, words, boxes, kSlot, checks, "987654321", clock);
  }

  // The items of a record; every one must be present.
  static std::vector<std::string> Items(const std::string& record) {
    const std::optional<PieceList> pieces = SplitStatusRecord(record);
    // A text with no separator gives an empty vector, so the size assertions fail instead of
    // reading absent items.
    if (!pieces) return {};
    return {pieces->begin(), pieces->end()};
  }

  // The wall time is 23:59 on 7 March 2026, one minute before midnight, so a zone only hours ahead
  // already gives the next day.
  platform::time::VirtualClock clock{
      platform::time::Clock::WallTime{std::chrono::sys_days{2026y / 3 / 7} + 23h + 59min}};
  SlotTables slots;
  ResultTables results;
  StatusWords words;
  ResultBoxTexts boxes = NamedBoxes();
};

// Item 16 is "05" from the time-zone code table rather than a box, item 24 is the gender "F" and
// item 28 is "06". The joined boxes keep their name texts because the fixture leaves route,
// county, zone and phone county name empty. The AreaCodeOfZip box fills both items 12 and 26.
TEST_F(StatusRecordTest, WritesTheThirtySixItemsInOrder) {
  EXPECT_EQ(Build(),
            "AC|_|NC|M|PC|_|GC|5|Ann Lee|03-07-2026|AddressTypeString|AreaCodeOfZip|"
            "CarrierRouteDPC|CityAbbreviation|AddressCountyNameFIPS|05|AddressLatitude|"
            "AddressLongitude|AddressMsa|AddressPmsa|AddressCongressionalDistrict|"
            "AddressCensusTract|AddressCensusBlock|F|PhDistance|AreaCodeOfZip|PhNewAreaCode|"
            "06|PhLatitude|PhLongitude|PhMsa|PhPmsa|PhCity|PhCountyNameFIPS|PhState|PhCountry");
}

// When all checks are off, the codes become the not-requested forms and every detail code becomes
// "!". A not-requested code such as "N#" also gives "!" with its check on. Empty codes give "_"
// even with only the address check on.
TEST_F(StatusRecordTest, CodesAndDetailCodes) {
  struct Case {
    const char* name;
    VerifyChecks checks;
    StatusWords codes;               // address, name, phone, geocode codes only
    std::vector<std::string> items;  // items 1 to 8
  };
  auto codes = [](const char* a, const char* n, const char* p, const char* g) {
    StatusWords w;
    w.mstrAddressCode = a;
    w.mstrNameCode = n;
    w.mstrPhoneCode = p;
    w.mstrGeocodeCode = g;
    return w;
  };
  const Case cases[] = {
      {"all checks off",
       {false, false, false},
       codes("AC", "NC", "PC", "GC"),
       {"A#", "!", "N#", "!", "P#", "!", "G#", "!"}},
      {"name and phone not requested",
       {true, true, true},
       codes("AE", "N#", "P#", "GC"),
       {"AE", "_", "N#", "!", "P#", "!", "GC", "5"}},
      {"empty codes",
       {true, false, false},
       codes("", "", "", ""),
       {"_", "_", "_", "M", "_", "_", "_", "5"}},
      {"major error",
       {true, true, true},
       codes("##", "NC", "PE", "GW"),
       {"##", "_", "NC", "M", "PE", "_", "GW", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole StatusWords is replaced, so each case starts with only its four codes set.
    words = c.codes;
    const std::vector<std::string> items = Items(Build(c.checks));
    ASSERT_EQ(items.size(), 36u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 8), c.items);
    // The code fields keep what the record carries.
    EXPECT_EQ(words.mstrAddressCode, c.items[0]);
    EXPECT_EQ(words.mstrNameCode, c.items[2]);
    EXPECT_EQ(words.mstrPhoneCode, c.items[4]);
    EXPECT_EQ(words.mstrGeocodeCode, c.items[6]);
  }
}

// The point code is preceded by "-" and the check digit is added with no separator: "C012", "34"
// and "5" give "C012-345", while with no point code they give "C0125". The mask applies to the
// joined text: "C012-98765432" with "1" forms "C012-987654321", which holds the identifier and so
// becomes "C012-000000000".
TEST_F(StatusRecordTest, CarrierRouteBoxJoinsRoutePointCodeAndCheckDigit) {
  struct Case {
    bool address_on;
    const char* route;
    const char* point;
    const char* digit;
    const char* expected;
  };
  const Case cases[] = {
      {true, "C012", "34", "5", "C012-345"},
      {true, "C012", "", "5", "C0125"},
      {true, "C012", "34", "", "C012-34"},
      {true, "C012", "", "", "C012"},
      // The customer identifier, masked in each value, may still come of joining them.
      {true, "C012", "98765432", "1", "C012-000000000"},
      {true, "C01298765432", "", "1", "C012000000000"},
      {true, "", "34", "5", "_"},       // no route: the box keeps its text
      {false, "C012", "34", "5", "_"},  // address verification off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + "/" + c.point + "/" + c.digit);
    // The build writes into the shared boxes, so each case resets the box to "_"; a case that
    // fills nothing must then still read "_".
    boxes[ResultBox::kCarrierRouteDPC] = "_";
    results.mstrCarrierRoute[kSlot] = c.route;
    results.mstrDeliveryPointCode[kSlot] = c.point;
    results.mstrDeliveryPointCheckDigit[kSlot] = c.digit;
    const std::vector<std::string> items = Items(Build({c.address_on, true, true}));
    EXPECT_EQ(boxes[ResultBox::kCarrierRouteDPC], c.expected);
    EXPECT_EQ(items.at(kItemCarrierRouteDpc - 1), c.expected);
  }
}

// The zone box gets " (05)" only when there is a code. Item 16 comes from the code table, so it
// stays "05" even when the county and zone are empty and the boxes keep their old texts.
TEST_F(StatusRecordTest, CountyAndTimeZoneBoxes) {
  struct Case {
    bool address_on;
    const char* county;
    const char* zone;
    const char* zone_code;
    const char* county_box;
    const char* zone_box;
    const char* zone_item;
  };
  const Case cases[] = {
      {true, "Kings", "Eastern", "05", "Kings", "Eastern (05)", "05"},
      {true, "Kings", "Eastern", "", "Kings", "Eastern", "_"},
      {true, "", "", "05", "old county", "old zone", "05"},
      {false, "Kings", "Eastern", "05", "old county", "old zone", "05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.county) + "/" + c.zone + "/" + c.zone_code);
    boxes[ResultBox::kAddressCountyNameFIPS] = "old county";
    boxes[ResultBox::kTimeZone] = "old zone";
    results.mstrCountyName[kSlot] = c.county;
    results.mstrTimeZone[kSlot] = c.zone;
    results.mstrTimeZoneCode[kSlot] = c.zone_code;
    const std::vector<std::string> items = Items(Build({c.address_on, true, true}));
    EXPECT_EQ(boxes[ResultBox::kAddressCountyNameFIPS], c.county_box);
    EXPECT_EQ(boxes[ResultBox::kTimeZone], c.zone_box);
    EXPECT_EQ(items.at(kItemCounty - 1), c.county_box);
    EXPECT_EQ(items.at(kItemTimeZoneCode - 1), c.zone_item);
    EXPECT_EQ(results.mstrTimeZoneCode[kSlot], c.zone_item);  // the table itself holds "_"
  }
}

// The phone county box depends on the phone check only: with the address check off it is still
// filled. A "_" county or FIPS, an empty county name or the not-requested verdict leave it
// unchanged.
TEST_F(StatusRecordTest, PhoneCountyBoxNeedsAPhoneAnswerWithCountyNameAndFips) {
  struct Case {
    const char* name;
    bool address_on;
    bool phone_on;
    const char* verdict;
    const char* county;
    const char* fips;
    const char* expected;
  };
  const Case cases[] = {
      {"filled", true, true, "PHONE_CORRECT", "Kings", "047", "Kings"},
      {"address check off", false, true, "PHONE_CORRECT", "Kings", "047", "Kings"},
      {"phone off", true, false, "PHONE_CORRECT", "Kings", "047", "old"},
      {"not requested", true, true, "NO_PHONE_REQUESTED", "Kings", "047", "old"},
      {"no county", true, true, "PHONE_CORRECT", "_", "047", "old"},
      {"no fips", true, true, "PHONE_CORRECT", "Kings", "_", "old"},
      {"empty county", true, true, "PHONE_CORRECT", "", "047", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes[ResultBox::kPhCountyNameFIPS] = "old";
    words.mstrPhoneVerdict = c.verdict;
    results.shown_phone.mstrPhoneCountyName[kSlot] = c.county;
    results.shown_phone.mstrPhoneCountyFips[kSlot] = c.fips;
    const std::vector<std::string> items = Items(Build({c.address_on, true, c.phone_on}));
    EXPECT_EQ(boxes[ResultBox::kPhCountyNameFIPS], c.expected);
    EXPECT_EQ(items.at(kItemPhoneCounty - 1), c.expected);
  }
}

// Each of the four missing values becomes "_". An empty box in the middle also gives "_", so
// PhCountry stays at item 36.
TEST_F(StatusRecordTest, EmptyValuesBecomeTheNoValueMarkInRecordAndTables) {
  slots.contact[ContactBox::kName][kMyRecordSlot] = "";
  results.mstrTimeZoneCode[kSlot] = "";
  results.mstrGender[kSlot] = "";
  results.shown_phone.mstrPhoneTimeZoneCode[kSlot] = "";
  boxes[ResultBox::kAddressMsa] = "";  // a box left empty elsewhere must not shift later items
  const std::vector<std::string> items = Items(Build());
  ASSERT_EQ(items.size(), 36u);
  EXPECT_EQ(items[kItemVerifier - 1], "_");
  EXPECT_EQ(items[kItemTimeZoneCode - 1], "_");
  EXPECT_EQ(items[kItemMsa - 1], "_");
  EXPECT_EQ(items[kItemGender - 1], "_");
  EXPECT_EQ(items[kItemPhoneTimeZoneCode - 1], "_");
  EXPECT_EQ(items[kItemPhoneCountry - 1], "PhCountry");
  EXPECT_EQ(results.mstrTimeZoneCode[kSlot], "_");
  EXPECT_EQ(results.mstrGender[kSlot], "_");
  EXPECT_EQ(results.shown_phone.mstrPhoneTimeZoneCode[kSlot], "_");
}

// Every "|" inside a value becomes "/", so "Lee | Partners" becomes "Lee / Partners" and a lone
// "|" becomes "/", and the count of items stays 36.
TEST_F(StatusRecordTest, SeparatorInsideAValueCannotShiftItems) {
  slots.contact[ContactBox::kName][kMyRecordSlot] = "Lee | Partners";
  boxes[ResultBox::kPhCity] = "|";
  const std::vector<std::string> items = Items(Build());
  ASSERT_EQ(items.size(), 36u);
  EXPECT_EQ(items[kItemVerifier - 1], "Lee / Partners");
  EXPECT_EQ(items[kItemPhoneCity - 1], "/");
}

TEST_F(StatusRecordTest, DateIsTheLocalDateOfTheClock) {
  // The same instant 9 hours ahead is 08:59 on 8 March, so the date item moves to the next day.
  const platform::time::VirtualClock east{clock.WallNow(), 9h};  // already the next morning there
  const std::string record =
      BuildStatusRecord(slots, results, words, boxes, kSlot, {true, true, true}, "987654321", east);
  EXPECT_EQ(Items(record).at(kItemDate - 1), "03-08-2026");
  // The year is padded to four digits: year 987 prints as "0987".
  EXPECT_EQ(StatusRecordDate({987, 1, 2, 0, 0, 0}), "01-02-0987");
}

TEST_F(StatusRecordTest, RejectsSlotsOutsideTheTables) {
  // Both ends just outside 0-3 raise error 9, even with all checks off and an empty identifier.
  for (const int slot : {-1, 4}) {
    EXPECT_THAT([&] { BuildStatusRecord(slots, results, words, boxes, slot, {}, "", clock); },
                RaisesError(9));
  }
}

TEST(SplitStatusRecord, AnswersTheItemsOfTextsWithASeparator) {
  struct Case {
    const char* text;
    std::optional<std::vector<std::string>> items;
  };
  // Texts without "|" give no items at all. "AE|", the unparsable-answer form, gives one item. A
  // lone "|" still gives one empty item, while the empty pieces inside "AC||_|" are dropped.
  const Case cases[] = {
      {"", std::nullopt},
      {"Sending request...", std::nullopt},
      {"AE|", std::vector<std::string>{"AE"}},
      {"AC|_", std::vector<std::string>{"AC", "_"}},
      {"AC||_|", std::vector<std::string>{"AC", "_"}},  // empty pieces are dropped
      {"|", std::vector<std::string>{""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PieceList> pieces = SplitStatusRecord(c.text);
    ASSERT_EQ(pieces.has_value(), c.items.has_value());
    if (pieces) {
      EXPECT_EQ(std::vector<std::string>(pieces->begin(), pieces->end()), *c.items);
    }
  }
}

TEST(SplitStatusRecord, RejectsTextsBeyondSixteenBitPositions) {
  // 32766 separators plus the separator the split appends make 32767 characters, the first length
  // that raises error 6.
  EXPECT_THAT([] { SplitStatusRecord(std::string(32766, '|')); }, RaisesError(6));
}

}  // namespace
}  // namespace pellumar
