/*
 * Tests the request preparation through the fixture's Prepare on the business slot. Each test
 * changes a few boxes, checks or tables, prepares, and compares the boxes, status words and
 * request tables with expected texts. The case tables loop on one fixture, so each case sets only
 * the inputs it varies; the other boxes carry over from the fixture and from earlier cases. Some
 * values are preset to the opposite of the expected answer, so a pass shows the field is assigned
 * and not merely left alone. The last two tests call the gate functions and FillRequestTables
 * directly, without the fixture.
 */
#include "view/service/request_preparation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/runtime_error.h"
#include "view/service/contact_tables_test_fixture.h"

namespace pellumar {
namespace {

using testing_service::TextsAre;

// Every fixture preparation writes this slot; the personal and my-record slots show that a
// preparation leaves other slots alone.
constexpr int kSlot = kBusinessSlot;

class RequestPreparationTest : public ::testing::Test, protected testing_service::ContactTables {
 protected:
  void Prepare() { ContactTables::Prepare(kSlot); }
};

TEST_F(RequestPreparationTest, ResetsTheWordsAndFillsTheRequestTables) {
  // Every verdict and code starts filled, so the empty texts expected afterwards show that
  // PrepareContact resets them, and the geocode pair shows it is set rather than cleared.
  words = {"ADDRESS_CORRECT",
           "NAME_CORRECT",
           "PHONE_CORRECT",
           "GEOCODE_CORRECT",
           "AC",
           "NC",
           "PC",
           "GC"};
  results.mstrAddressMessage[kSlot] = "old message";
  // Traced: the company only loses its outer blanks. The city's point becomes a blank, and after
  // trimming it reads "St  Louis". The cleaned street, as the expectation shows, turns "#" into a
  // blank while the point in "St." stays.
  boxes[ContactBox::kCompany] = "  Lee & Sons  ";
  boxes[ContactBox::kCity] = " St. Louis ";
  boxes[ContactBox::kAddress1] = " 100 Main St. #5 ";

  Prepare();

  EXPECT_TRUE(TextsAre({{"address verdict", words.mstrAddressVerdict, ""},
                        {"address code", words.mstrAddressCode, ""},
                        {"name verdict", words.mstrNameVerdict, ""},
                        {"name code", words.mstrNameCode, ""},
                        {"phone verdict", words.mstrPhoneVerdict, ""},
                        {"phone code", words.mstrPhoneCode, ""},
                        {"geocode verdict", words.mstrGeocodeVerdict, "NO_GEOCODE_REQUESTED"},
                        {"geocode code", words.mstrGeocodeCode, "G#"},
                        {"address message", results.mstrAddressMessage[kSlot], ""}}));
  // The fixture's country is US, so the road is verifiable and the address check ends ticked; the
  // fixture's ZIP gains its "-" for the same reason.
  EXPECT_TRUE(checks.chkAddressVerify);

  // The company trimmed, not cleaned; the city's points and the street's "#" blanks; the ZIP's
  // dash appended.
  EXPECT_EQ(boxes.values, (ContactBoxes{"John A Smith", "Lee & Sons", "100 Main St.  5",
                                        "St  Louis", "IL", "62701-", "US", "217-555-0100"}
                               .values));
  // The request tables mirror the cleaned boxes, and the seven fields without a box go out as one
  // blank each.
  EXPECT_TRUE(TextsAre({{"Company", results.mstrCompany[kSlot], "Lee & Sons"},
                        {"Address", results.mstrRequestAddress[kSlot], "100 Main St.  5"},
                        {"City", results.mstrCity[kSlot], "St  Louis"},
                        {"State", results.mstrState[kSlot], "IL"},
                        {"Zip", results.mstrZip[kSlot], "62701-"},
                        {"Phone", results.mstrPhone[kSlot], "217-555-0100"},
                        {"FullName", results.mstrFullName[kSlot], "John A Smith"},
                        {"Urbanization", results.mstrUrbanization[kSlot], " "},
                        {"Address2", results.mstrAddress2[kSlot], " "},
                        {"Suite", results.mstrSuite[kSlot], " "},
                        {"Plus4", results.mstrPlus4[kSlot], " "},
                        {"FirstName", results.mstrFirstName[kSlot], " "},
                        {"MiddleName", results.mstrMiddleName[kSlot], " "},
                        {"LastName", results.mstrLastName[kSlot], " "}}));
  EXPECT_EQ(slots.contact[ContactBox::kPhone][kSlot], "217-555-0100");
  // The phone splits into three pieces on "-", so it counts as carrying its area code.
  EXPECT_TRUE(results.mblnPhoneHasAreaCode[kSlot]);
  // Other slots stay as they were.
  EXPECT_EQ(results.mstrZip[kPersonalSlot], "");
  EXPECT_EQ(slots.contact[ContactBox::kPhone][kPersonalSlot], "");
}

TEST_F(RequestPreparationTest, CountryDecidesWhetherTheAddressGoesOut) {
  struct Case {
    std::string_view country;
    std::string_view shown;
    bool address_ticked;
    std::string_view zip;
  };
  // "u.s.a." is uppercased to "U.S.A." and mapped to "US". "U S A" is not a mapped spelling, so it
  // stays as shown and counts as foreign. Canada keeps the ZIP without "-", and so do the foreign
  // cases, whose addresses are never cleaned.
  const Case cases[] = {
      {"u.s.a.", "US", true, "62701-"},   {"United States", "US", true, "62701-"},
      {"Canada", "CA", true, "62701"},    {"", "", true, "62701-"},
      {" usa ", "US", true, "62701-"},    {"Mexico", "MEXICO", false, "62701"},
      {"U S A", "U S A", false, "62701"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    boxes[ContactBox::kCountry] = c.country;
    boxes[ContactBox::kZip] = "62701";
    // The check starts at the opposite of the expected answer, so the test shows it is assigned.
    checks.chkAddressVerify = !c.address_ticked;
    // "before" shows whether the request tables were written: a foreign road returns before
    // FillRequestTables.
    results.mstrZip[kSlot] = "before";
    Prepare();
    EXPECT_EQ(boxes[ContactBox::kCountry], c.shown);
    EXPECT_EQ(checks.chkAddressVerify, c.address_ticked);
    EXPECT_EQ(boxes[ContactBox::kZip], c.zip);
    EXPECT_EQ(words.mstrAddressVerdict, c.address_ticked ? "" : "NO_ADDRESS_REQUESTED");
    EXPECT_EQ(words.mstrAddressCode, c.address_ticked ? "" : "A#");
    // A foreign address leaves the request tables to the sending.
    EXPECT_EQ(results.mstrZip[kSlot], c.address_ticked ? c.zip : "before");
  }
}

// A foreign road skips CleanAddress, so the "#" that a US street would lose stays.
TEST_F(RequestPreparationTest, ForeignStreetIsNotCleaned) {
  boxes[ContactBox::kCountry] = "Mexico";
  boxes[ContactBox::kAddress1] = "Calle 5 #12";
  Prepare();
  EXPECT_EQ(boxes[ContactBox::kAddress1], "Calle 5 #12");
}

TEST_F(RequestPreparationTest, IncompleteAddressesAreNotRequested) {
  struct Case {
    std::string_view city, state, zip, street;
    bool requested;
  };
  // Traced through AddressIncomplete: a blank ZIP counts as empty after trimming, so
  // "Springfield|IL|   |" is a city without ZIP or street. "||62701|" is requested because every
  // incomplete pattern that has a ZIP needs a city. A city, state and ZIP without a street are
  // incomplete, yet dropping the state makes them requestable.
  const Case cases[] = {
      {"", "", "", "100 Main St", false},
      {"", "IL", "", "", false},
      {"Springfield", "", "", "", false},
      {"Springfield", "IL", "", "", false},
      {"Springfield", "IL", "62701", "", false},
      {"Springfield", "IL", "   ", "", false},
      {"", "", "62701", "", true},
      {"Springfield", "", "", "100 Main St", true},
      {"Springfield", "IL", "", "100 Main St", true},
      {"Springfield", "", "62701", "", true},
      {"Springfield", "", "62701", "100 Main St", true},
      {"Springfield", "IL", "62701", "100 Main St", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + "|" + std::string(c.state) + "|" + std::string(c.zip) + "|" +
                 std::string(c.street));
    boxes[ContactBox::kCity] = c.city;
    boxes[ContactBox::kState] = c.state;
    boxes[ContactBox::kZip] = c.zip;
    boxes[ContactBox::kAddress1] = c.street;
    Prepare();
    EXPECT_EQ(words.mstrAddressVerdict, c.requested ? "" : "NO_ADDRESS_REQUESTED");
    EXPECT_EQ(words.mstrAddressCode, c.requested ? "" : "A#");
    // Incomplete is not foreign, so the address check stays ticked while its verdict says not
    // requested.
    EXPECT_TRUE(checks.chkAddressVerify);
  }
}

TEST_F(RequestPreparationTest, ZipGetsItsDashOnceAndOnlyForUs) {
  struct Case {
    std::string_view country, zip, expected;
  };
  // The "-" is appended only when none is present, so "12345-6789" and an already dashed ZIP stay
  // as they are, and a second preparation adds nothing. An empty country takes the US path, while
  // CA keeps its postal code untouched.
  const Case cases[] = {
      {"US", "12345", "12345-"},  {"US", " 12345 ", "12345-"},  {"US", "12345-6789", "12345-6789"},
      {"US", "12345-", "12345-"}, {"CA", "K1A 0B1", "K1A 0B1"}, {"", "12345", "12345-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " " + std::string(c.zip));
    boxes[ContactBox::kCountry] = c.country;
    boxes[ContactBox::kZip] = c.zip;
    Prepare();
    EXPECT_EQ(boxes[ContactBox::kZip], c.expected);
    Prepare();  // a second preparation leaves it so
    EXPECT_EQ(boxes[ContactBox::kZip], c.expected);
    EXPECT_EQ(results.mstrZip[kSlot], c.expected);
  }
}

TEST_F(RequestPreparationTest, ZipTypedIntoTheCityMovesIntoTheZipBox) {
  struct Case {
    std::string_view city, street, city_after, zip_after;
  };
  // The move needs a street and a city of digits only. With a street, "62701" replaces the ZIP
  // after the fixture's "99999" got its "-", so the moved ZIP has none. A letter or a "-" in the
  // city keeps the city in place.
  const Case cases[] = {
      {"62701", "100 Main St", "", "62701"},
      {" 62701 ", "100 Main St", "", "62701"},
      {"62701", "", "62701", "99999-"},  // no street: the city stays
      {"6270A", "100 Main St", "6270A", "99999-"},
      {"-62701", "100 Main St", "-62701", "99999-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    boxes[ContactBox::kCity] = c.city;
    // The state is emptied because a city, state and ZIP without a street would be incomplete, and
    // then CleanAddress, which makes the move, would not run.
    boxes[ContactBox::kState] = "";
    boxes[ContactBox::kAddress1] = c.street;
    boxes[ContactBox::kZip] = "99999";
    Prepare();
    EXPECT_EQ(boxes[ContactBox::kCity], c.city_after);
    EXPECT_EQ(boxes[ContactBox::kZip], c.zip_after);
    EXPECT_EQ(results.mstrZip[kSlot], c.zip_after);
  }
}

TEST_F(RequestPreparationTest, NameIsCleanedOrMarkedNotRequested) {
  struct Case {
    std::string_view name;
    bool name_ticked;
    std::string_view shown, verdict, code, status;
  };
  // "-" becomes a blank, and the "&" turning into " and " comes from the field cleaning. An empty
  // name is marked not requested whether or not its box is ticked.
  const Case cases[] = {
      {"Mary-Ann Smith", true, "Mary Ann Smith", "", "", ""},
      {"Smith & Jones", true, "Smith  and  Jones", "", "", ""},
      {"", true, "", "NO_NAME_REQUESTED", "N#", "#"},
      {"", false, "", "NO_NAME_REQUESTED", "N#", "#"},
      {"Ann Lee", false, "Ann Lee", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes[ContactBox::kName] = c.name;
    checks.chkNameVerify = c.name_ticked;
    // A stale status code shows that it is cleared for a present name and set to "#" for an empty
    // one.
    results.mstrNameStatusCode[kSlot] = "stale";
    Prepare();
    EXPECT_EQ(boxes[ContactBox::kName], c.shown);
    EXPECT_EQ(results.mstrFullName[kSlot], c.shown);
    EXPECT_EQ(words.mstrNameVerdict, c.verdict);
    EXPECT_EQ(words.mstrNameCode, c.code);
    EXPECT_EQ(results.mstrNameStatusCode[kSlot], c.status);
  }
}

TEST_F(RequestPreparationTest, PhoneIsNormalisedAndItsAreaCodeNoted) {
  struct Case {
    std::string_view phone;
    bool phone_ticked;
    std::string_view shown, verdict, status;
    bool area_code;
  };
  // Area codes: "217-555-0100" splits into three pieces on "-"; "555-0100" splits into two, so it
  // has none. "--" ends empty through the request trimming, so a ticked phone box marks it not
  // requested; an unticked one leaves the verdict empty.
  const Case cases[] = {
      {"(217) 555 0100", true, "217-555-0100", "", "", true},
      {"555 0100", true, "555-0100", "", "", false},
      {"12345", true, "12345", "", "", false},
      {"+1 217 555 0100", true, "+12175550100", "", "", false},
      {"", true, "", "NO_PHONE_REQUESTED", "#", false},
      {"--", true, "", "NO_PHONE_REQUESTED", "#", false},
      {"", false, "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone);
    boxes[ContactBox::kPhone] = c.phone;
    checks.chkPhoneVerify = c.phone_ticked;
    results.shown_phone.mstrPhoneStatusCode[kSlot] = "";
    // Preset to the opposite, so the expected value must be written by HasAreaCode.
    results.mblnPhoneHasAreaCode[kSlot] = !c.area_code;
    Prepare();
    EXPECT_EQ(boxes[ContactBox::kPhone], c.shown);
    EXPECT_EQ(slots.contact[ContactBox::kPhone][kSlot], c.shown);
    EXPECT_EQ(results.mstrPhone[kSlot], c.shown);
    EXPECT_EQ(words.mstrPhoneVerdict, c.verdict);
    EXPECT_EQ(words.mstrPhoneCode, c.verdict.empty() ? "" : "P#");
    EXPECT_EQ(results.shown_phone.mstrPhoneStatusCode[kSlot], c.status);
    EXPECT_EQ(results.mblnPhoneHasAreaCode[kSlot], c.area_code);
  }
}

// Slot 4 lies outside 0-3, so CheckedSlot raises the run-time error before any box or table is
// touched.
TEST_F(RequestPreparationTest, WorksOnTheGivenSlotOnly) {
  PrepareContact(boxes, checks, words, slots, results, kMyRecordSlot);
  EXPECT_EQ(results.mstrZip[kMyRecordSlot], "62701-");
  EXPECT_EQ(results.mstrZip[kSlot], "");
  EXPECT_THROW(PrepareContact(boxes, checks, words, slots, results, 4),
               platform::text::RuntimeError);
}

TEST(RequestPreparationGateTest, TickedBoxesAndPanes) {
  EXPECT_FALSE(AnyVerificationTicked({}));
  EXPECT_TRUE(AnyVerificationTicked({false, false, true}));
  EXPECT_TRUE(AnyVerificationTicked({false, true, false}));
  EXPECT_TRUE(AnyVerificationTicked({true, false, false}));

  struct Case {
    bool batch;
    std::int16_t attempt;
    bool clears;
  };
  // Only a first attempt outside a batch clears the panes; a batch or a retry keeps them.
  const Case cases[] = {{false, 1, true}, {false, 2, false}, {true, 1, false}, {true, 3, false}};
  for (const Case& c : cases) {
    const RunState run(RunCursor{.mblnBatchRunning = c.batch});
    ServerState servers;
    servers.mintAttempt = c.attempt;
    EXPECT_EQ(ClearsStatusPanes(run, servers), c.clears) << c.batch << " " << c.attempt;
  }
}

TEST(FillRequestTablesTest, TrimsTheBoxesAndEmptiesADashedPhone) {
  // The name is left as given because FillRequestTables trims every box but the name; the phone "
  // -- " is trimmed to "--" and then emptied.
  ContactBoxes boxes{" Ann ", " Co ", " 1 Main ", " City ", " IL ", " 62701 ", " US ", " -- "};
  ResultTables results;
  FillRequestTables(boxes, results, kPersonalSlot);
  // The name is sent as cleaned, not trimmed.
  EXPECT_EQ(boxes.values,
            (ContactBoxes{" Ann ", "Co", "1 Main", "City", "IL", "62701", "US", ""}.values));
  constexpr int slot = kPersonalSlot;
  EXPECT_TRUE(TextsAre({{"Company", results.mstrCompany[slot], "Co"},
                        {"Address", results.mstrRequestAddress[slot], "1 Main"},
                        {"City", results.mstrCity[slot], "City"},
                        {"State", results.mstrState[slot], "IL"},
                        {"Zip", results.mstrZip[slot], "62701"},
                        {"Phone", results.mstrPhone[slot], ""},
                        {"FullName", results.mstrFullName[slot], " Ann "}}));
}

}  // namespace
}  // namespace pellumar
