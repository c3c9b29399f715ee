/*
 * Tests FixtureTable against the fixtures file named by VERIFICATION_SERVER_FIXTURES, and against
 * small files written to a temporary directory. Lookups are checked by the codes their answers
 * carry, read with ValueOf. Loading is checked by words that the error for each broken file must
 * contain.
 */
#include "verification-server/fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace verification_server {
namespace {

// Returns the text of the last element named `name`, or "(none)" when the answer has no such
// element, so an absent code can be expected too.
std::string ValueOf(const Elements& elements, std::string_view name) {
  std::string value = "(none)";
  for (const auto& [element, text] : elements) {
    if (element == name) value = text;
  }
  return value;
}

const FixtureTable& Fixtures() {
  // Loaded once, on first use, and shared by the tests; if loading fails, the exception surfaces
  // in the test that called it.
  static const FixtureTable table = FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
  return table;
}

TEST(Fixtures, AddressesMatchByStreetAndZipOrCityAndStateElseByRule) {
  struct Case {
    const char* street;
    const char* city;
    const char* state;
    const char* zip;
    const char* status;  // AddressStatusCode of the answer
    const char* error;   // AddressErrorCode of the answer
  };
  // Row two matches row one's address through the ZIP key "62701" despite the different spelling.
  // The "9 UNKNOWN RD" rows show the fallbacks by ZIP shape: a Canadian code gives C, a US ZIP
  // gives N, and an empty, four-digit or "62701-12" ZIP gives Z. A street that normalises to empty
  // gives #.
  const Case cases[] = {
      {"100 MAIN ST", "SPRINGFIELD", "IL", "62701-", "9", " "},
      {"100 main  street", "", "", "62701-1304", "9", " "},
      {"100 Main St", "Springfield", "il", "", "9", " "},
      {"100 MAIN ST", "CHICAGO", "IL", "60601-", "X", "N"},
      {"24 Sussex Drive", "Ottawa", "ON", "k1m1m4", "X", "C"},
      {"1 YONGE ST", "TORONTO", "ON", "M5E 1E5", "6", "(none)"},
      {"9 UNKNOWN RD", "TORONTO", "ON", "M5V 2T6", "X", "C"},
      {"9 UNKNOWN RD", "SPRINGFIELD", "IL", "62701-", "X", "N"},
      {"9 UNKNOWN RD", "SPRINGFIELD", "IL", "", "X", "Z"},
      {"9 UNKNOWN RD", "SPRINGFIELD", "IL", "6270", "X", "Z"},
      {"9 UNKNOWN RD", "SPRINGFIELD", "IL", "62701-12", "X", "Z"},
      // One address for each of the other error codes.
      {"900 Maple St", "Springfield", "IL", "62702-", "X", "M"},
      {"9900 MAIN ST", "SPRINGFIELD", "IL", "62701-", "X", "R"},
      {"100 MAIN AVE", "SPRINGFIELD", "IL", "62701-", "X", "T"},
      {"12 GHOST ST", "SPRINGFIELD", "IL", "62703-", "X", "U"},
      {"1 VACANT LOT RD", "SPRINGFIELD", "IL", "62704-", "X", "X"},
      {"1 DEPOT RD", "SPRINGFIELD", "IL", "62707-", "9", "D"},
      {"", "SPRINGFIELD", "IL", "62701-", "X", "#"},
      {" ", "", "", "", "X", "#"},
  };
  for (const Case& c : cases) {
    const Elements& answer = Fixtures().ForAddress(c.street, c.city, c.state, c.zip);
    EXPECT_EQ(ValueOf(answer, "AddressStatusCode"), c.status) << c.street << " " << c.zip;
    EXPECT_EQ(ValueOf(answer, "AddressErrorCode"), c.error) << c.street << " " << c.zip;
  }
}

TEST(Fixtures, PhonesMatchByDigitsAndNamesByWords) {
  // Punctuation is dropped before lookup, so this matches the digits 2175550100. "n/a" has no
  // digits and gets the "empty" rule (#).
  EXPECT_EQ(ValueOf(Fixtures().ForPhone("(217) 555-0100"), "PhoneSuffix"), "0100");
  EXPECT_EQ(ValueOf(Fixtures().ForPhone("n/a"), "PhoneStatusCode"), "#");
  EXPECT_EQ(ValueOf(Fixtures().ForPhone("999-555-1234"), "PhoneStatusCode"), "X");

  struct Case {
    const char* name;
    const char* status;  // NameStatusCode of the answer
    const char* gender;
  };
  // Blanks and case do not matter for " john a  smith ". "Cher" is one word and "R2D2 Unit" has a
  // digit, so both are unparsable (X); ". ," has no letter and gets #.
  const Case cases[] = {
      {" john a  smith ", "(none)", "M"}, {"Heck Darnit", "V", "(none)"},
      {"Jane Q Public", "(none)", "U"},   {"Cher", "X", "(none)"},
      {"R2D2 Unit", "X", "(none)"},       {". ,", "#", "(none)"},
  };
  for (const Case& c : cases) {
    const Elements& answer = Fixtures().ForName(c.name);
    EXPECT_EQ(ValueOf(answer, "NameStatusCode"), c.status) << c.name;
    EXPECT_EQ(ValueOf(answer, "Gender"), c.gender) << c.name;
  }
}

TEST(Fixtures, LoadSaysWhatIsWrongWithAFile) {
  const std::string rules =
      "<AddressRule name='empty'/><AddressRule name='foreign'/>"
      "<AddressRule name='unknown-street'/>"
      "<AddressRule name='invalid-zip'/><PhoneRule name='empty'/><PhoneRule name='unknown'/>"
      "<NameRule name='empty'/><NameRule name='unparsable'/><NameRule name='unknown'/>";
  struct Case {
    std::string content;
    const char* message_part;
  };
  // Each broken file must raise an error that says what is wrong. The cases are an unclosed root,
  // a wrong root, a KnownPhone without a number, an unknown element, and missing rules; for
  // missing rules, AddressRule "empty" is checked first.
  const Case cases[] = {
      {"<Fixtures>" + rules, "not well-formed"},
      {"<Answers>" + rules + "</Answers>", "no Fixtures root"},
      {"<Fixtures>" + rules + "<KnownPhone/></Fixtures>", "lacks its attribute number"},
      {"<Fixtures>" + rules + "<Phone number='1'/></Fixtures>", "Unknown fixture element Phone"},
      {"<Fixtures><PhoneRule name='empty'/></Fixtures>", "AddressRule \"empty\""},
  };
  testing_support::TempDir dir;
  const std::string path = dir / "fixtures.xml";
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::files::WriteWholeFile(path, c.content));
    // Load must throw here; reaching ADD_FAILURE means it accepted the file.
    try {
      FixtureTable::Load(path);
      ADD_FAILURE() << "loaded: " << c.content;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(FixtureTable::Load(dir / "missing.xml"), std::runtime_error);
  // The rules alone make a loadable file: no defaults or known entries are required.
  ASSERT_TRUE(platform::files::WriteWholeFile(path, "<Fixtures>" + rules + "</Fixtures>"));
  EXPECT_NO_THROW(FixtureTable::Load(path));
}

}  // namespace
}  // namespace verification_server
