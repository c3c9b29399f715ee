#include "view/service/response_parser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/text/ansi.h"
#include "verification-server/fixtures.h"
#include "verification-server/service.h"
#include "view/service/contact_tables_test_fixture.h"
#include "view/service/request_document.h"
#include "view/service/request_preparation.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

using testing_service::TextsAre;

// The slot every test parses into; TablesOfOtherSlotsAreUntouched checks that cells of other slots
// keep their values.
constexpr int kSlot = kPersonalSlot;
// In TheCustomerIdentifierIsMaskedHoweverTheAnswerWritesIt, each value that contains these nine
// digits is expected back with each of them turned into a zero, keeping the value's length.
constexpr std::string_view kCustomerId = "987654321";

// Writes the text between the tags with no escaping, so a test can put a character reference, a
// CDATA section, a comment or a child element inside a value.
std::string Element(std::string_view name, std::string_view text) {
  return "<" + std::string(name) + ">" + std::string(text) + "</" + std::string(name) + ">";
}

// Keeps the items in the order given, which the phone tests rely on: a value's place relative to
// PhoneCountry decides which phone result receives it.
std::string Record(std::initializer_list<std::pair<std::string_view, std::string_view>> items) {
  std::string record = "<Record>";
  for (const auto& [name, text] : items) record += Element(name, text);
  return record + "</Record>";
}

// The declaration's closing "?>" is the point where the masking test inserts a DOCTYPE. The
// CustomerID child sits directly under RecordSet, outside every Record.
std::string Answer(std::initializer_list<std::string> records) {
  std::string answer = "<?xml version=\"1.0\"?><RecordSet><CustomerID>000000000</CustomerID>";
  for (const std::string& record : records) answer += record;
  return answer + "</RecordSet>";
}

// The boxes a parse sets, by name.
std::map<std::string, std::string> BoxesOf(const ParsedResponse& parsed) {
  // Keyed by box name so tests can look boxes up with at() and find(). A box set twice fails the
  // EXPECT on emplace, because the map alone would keep only the first text and hide the repeat.
  std::map<std::string, std::string> boxes;
  for (const ResultBoxText& box : parsed.boxes) {
    EXPECT_TRUE(boxes.emplace(NameOf(box.box), box.text).second) << NameOf(box.box) << " set twice";
  }
  return boxes;
}

// A slot prepared for a request with all three kinds ticked: the request values in the tables,
// the phone requested (its verdict left empty), the geocode not yet requested.
class ResponseParserTest : public ::testing::Test, protected testing_service::ContactTables {
 protected:
  // The parse requires the request preparation for the slot. After it, the ZIP cell holds the
  // request value "62701-", which several tests expect back when the answer gives no ZIP.
  ResponseParserTest() { Prepare(kSlot); }

  // Passes the fixture's own checks, boxes, results and words, so a test can change checks or
  // words before the call and read the tables afterwards.
  ParsedResponse Parse(std::string_view answer) {
    return ParseVerificationResponse(answer, kCustomerId, kSlot, VerifyPanel{checks, boxes},
                                     results, words);
  }
};

// Four unreadable answers: an empty text, a RecordSet that is never closed, plain text, and a bare
// ampersand inside an otherwise complete answer. Each must leave the request ZIP, the empty area
// code, the empty address verdict and the "G#" geocode code exactly as the preparation left them.
TEST_F(ResponseParserTest, UnreadableAnswerChangesNothing) {
  for (const std::string& answer :
       {std::string(), std::string("<RecordSet><Record><Zip>1</Zip></Record>"),
        std::string("not xml"), Answer({Record({{"Zip", "a & b"}})})}) {
    SCOPED_TRACE(answer);
    const ParsedResponse parsed = Parse(answer);
    EXPECT_EQ(parsed.status, "XML_ERROR");
    EXPECT_TRUE(parsed.boxes.empty());
    EXPECT_EQ(results.mstrZip[kSlot], "62701-");
    EXPECT_EQ(results.mstrAreaCodeOfZip[kSlot], "");
    EXPECT_EQ(words.mstrAddressVerdict, "");
    EXPECT_EQ(words.mstrGeocodeCode, "G#");
  }
}

// A self-closing RecordSet holds no Record, yet the parse still sets every address box, every
// phone box and the gender box to "_": 12 + 10 + 1 = 23 boxes.
TEST_F(ResponseParserTest, EmptyRecordSetIsReadAndShowsNoValues) {
  const ParsedResponse parsed = Parse("<RecordSet/>");
  EXPECT_EQ(parsed.status, "OK");
  const auto shown = BoxesOf(parsed);
  EXPECT_EQ(shown.size(), 12u + 10u + 1u);  // address, phone and gender boxes
  for (const auto& [box, text] : shown) EXPECT_EQ(text, "_") << box;
  EXPECT_EQ(results.mstrLatitude[kSlot], "_");
  EXPECT_EQ(results.shown_phone.mstrPhoneCountry[kSlot], "_");
  EXPECT_EQ(results.shown_phone.mstrPhoneErrorCode[kSlot], "");  // stays empty
  EXPECT_EQ(results.mstrZip[kSlot], "62701-");                   // the request value
  // Requested, but the service said nothing: the words stay empty, the geocode is an error.
  EXPECT_EQ(words.mstrAddressCode, "");
  EXPECT_EQ(words.mstrGeocodeCode, "GE");
  EXPECT_EQ(results.mstrGeocodeStatusCode[kSlot], "#");
}

// Each case names an element, its text and the expected cell, and the pointer to member selects
// the table to read. The cases fix the no-value rule as a comparison of the whole text, not a
// numeric test. A single space becomes "_" but two spaces are kept. "0" and "0.0" become "_" while
// " 0" and "0.00" stay. Empty text leaves the request value in place.
TEST_F(ResponseParserTest, ValueRulesOfSingleElements) {
  struct Case {
    const char* element;
    const char* text;
    const char* stored;
    TextSlots ResultTables::*table;
  };
  const Case cases[] = {
      {"Zip", " ", "_", &ResultTables::mstrZip},
      {"Zip", "  ", "  ", &ResultTables::mstrZip},
      {"Zip", "", "62701-", &ResultTables::mstrZip},  // empty: keeps the request value
      {"Zip", " 62701 ", " 62701 ", &ResultTables::mstrZip},
      {"AreaCodeOfZip", "0", "_", &ResultTables::mstrAreaCodeOfZip},
      {"AreaCodeOfZip", " 0", " 0", &ResultTables::mstrAreaCodeOfZip},
      {"AreaCodeOfZip", "217", "217", &ResultTables::mstrAreaCodeOfZip},
      {"Latitude", "0.0", "_", &ResultTables::mstrLatitude},
      {"Latitude", "0.00", "0.00", &ResultTables::mstrLatitude},
      {"Longitude", "0.0", "_", &ResultTables::mstrLongitude},
      {"Longitude", "-89.64", "-89.64", &ResultTables::mstrLongitude},
      {"CustRecNo", "17", "17", &ResultTables::mstrCustRecNo},
      {"TimeToProcess", "0.012", "0.012", &ResultTables::mstrTimeToProcess},
      {"Address2", " ", "_", &ResultTables::mstrAddress2},
      {"AddressErrorString", "Address not found", "Address not found",
       &ResultTables::mstrAddressErrorString},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " '" + c.text + "'");
    // The ZIP is reset before every case because earlier Zip cases overwrite the cell that the
    // empty-text case expects to keep.
    results.mstrZip[kSlot] = "62701-";
    Parse(Answer({Record({{c.element, c.text}})}));
    EXPECT_EQ((results.*c.table)[kSlot], c.stored);
  }
}

// The ZIP directly under RecordSet is ignored, and so is the lower-case zip inside the Record. The
// prefixed v:City is read by its local name. Phone in the answer does not replace the request's
// phone cell, which keeps the prepared "217-555-0100".
TEST_F(ResponseParserTest, OnlyRecordChildrenByLocalNameAreRead) {
  const std::string answer =
      "<RecordSet xmlns:v=\"urn:v\"><Zip>11111</Zip>"
      "<v:Record><zip>22222</zip><Phone>999</Phone><ErrorString>x</ErrorString>"
      "<v:City>CHICAGO</v:City><State>IL</State></v:Record></RecordSet>";
  EXPECT_EQ(Parse(answer).status, "OK");
  EXPECT_TRUE(TextsAre({{"Zip", results.mstrZip[kSlot], "62701-"},
                        {"Phone", results.mstrPhone[kSlot], "217-555-0100"},
                        {"City", results.mstrCity[kSlot], "CHICAGO"},
                        {"State", results.mstrState[kSlot], "IL"}}));
}

// The second Record opens with XMLPhone "PhoneVerifyWithNOAddress". Its Zip, City and
// TimeToProcess are not taken, so TimeToProcess stays empty and the first Record's ZIP, Plus4 and
// city stand.
TEST_F(ResponseParserTest, ThePhoneOnlyRecordsEchoNeverReplacesTheAddressResults) {
  Parse(Answer({Record({{"Zip", "62701"}, {"Plus4", "1304"}, {"City", "SPRINGFIELD"}}),
                Record({{"XMLPhone", "PhoneVerifyWithNOAddress"},
                        {"Zip", "62701-"},
                        {"City", "ECHO"},
                        {"TimeToProcess", "0.5"}})}));
  EXPECT_TRUE(TextsAre({{"Zip", results.mstrZip[kSlot], "62701"},
                        {"Plus4", results.mstrPlus4[kSlot], "1304"},
                        {"City", results.mstrCity[kSlot], "SPRINGFIELD"},
                        {"TimeToProcess", results.mstrTimeToProcess[kSlot], ""}}));

  // A first Record without an address leaves the request's values, whatever the second says.
  results.mstrZip[kSlot] = "62701-";
  // Here the second Record carries no XMLPhone element at all, and its Zip 62702 is still not
  // taken.
  Parse(Answer({Record({{"FullName", "JOHN A SMITH"}}), Record({{"Zip", "62702"}})}));
  EXPECT_EQ(results.mstrZip[kSlot], "62701-");
}

TEST_F(ResponseParserTest, TablesOfOtherSlotsAreUntouched) {
  results.mstrZip[0] = "zero";
  results.mstrZip[2] = "two";
  Parse(Answer({Record({{"Zip", "62701"}})}));
  EXPECT_EQ(results.mstrZip[0], "zero");
  EXPECT_EQ(results.mstrZip[2], "two");
  // The parsed slot's latitude becomes "_", as in EmptyRecordSetIsReadAndShowsNoValues, while slot
  // 0's cell must stay empty.
  EXPECT_EQ(results.mstrLatitude[0], "");
}

// The phone block of a request record, as the service answers it, with one value changed.
std::string PhoneRecord(
    std::string_view area_code, std::string_view country,
    std::initializer_list<std::pair<std::string_view, std::string_view>> more = {}) {
  // PhoneCountry is appended after the extra items. Everything the helper writes before it
  // therefore lands in the result that was current when the Record began.
  std::string record = "<Record>" + Element("XMLPhone", "PhoneVerifyWithAddress") +
                       Element("PhoneAreaCode", area_code);
  for (const auto& [name, text] : more) record += Element(name, text);
  // An empty country leaves the element out entirely, so a test can keep every phone value in the
  // first result. An empty PhoneCountry must be passed through `more`.
  if (!country.empty()) record += Element("PhoneCountry", country);
  return record + "</Record>";
}

// The first Record ends with PhoneCountry, which switches reading to the second phone result, so
// the second Record fills phone_result2. mblnPhoneHasAreaCode picks which result is shown. Status
// code " C " is stored trimmed as "C", while cities keep their spaces. In these cases, the error
// code "A" classifies as "PW" and the status code "C" with no error as "PC".
TEST_F(ResponseParserTest, PhoneRoutingAndTheShownPhoneResult) {
  const std::string answer = Answer({
      PhoneRecord("217", "US", {{"PhoneCity", "SPRINGFIELD "}, {"PhoneStatusCode", " C "}}),
      PhoneRecord("312", "USA", {{"PhoneCity", " CHICAGO"}, {"PhoneErrorCode", "A"}}),
  });
  // A phone given with its area code shows the second result, one without it the first.
  struct Case {
    bool has_area_code;
    const char* area_code;  // shown, as are the three after it
    const char* city;
    const char* country;
    const char* status_code;
    const char* error_code;
    const char* phone_code;  // the classification of the shown result
  };
  const Case cases[] = {
      {false, "217", "SPRINGFIELD ", "US", "C", "", "PC"},
      {true, "312", " CHICAGO", "USA", "", "A", "PW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.has_area_code ? "second result shown" : "first result shown");
    // Clearing all tables also clears the phone the preparation wrote, so the phone is put back.
    // Without it, each case would also see the values left by the previous case.
    results = {};
    results.mstrPhone[kSlot] = "217-555-0100";
    results.mblnPhoneHasAreaCode[kSlot] = c.has_area_code;
    const auto shown = BoxesOf(Parse(answer));
    const PhoneResult& first = results.phone_result1;
    const PhoneResult& second = results.phone_result2;
    EXPECT_TRUE(TextsAre({{"1 PhoneAreaCode", first.mstrPhoneAreaCode[kSlot], "217"},
                          {"1 PhoneCity", first.mstrPhoneCity[kSlot], "SPRINGFIELD "},
                          {"1 PhoneCountry", first.mstrPhoneCountry[kSlot], "US"},
                          {"1 PhoneStatusCode", first.mstrPhoneStatusCode[kSlot], "C"},
                          {"2 PhoneAreaCode", second.mstrPhoneAreaCode[kSlot], "312"},
                          {"2 PhoneCity", second.mstrPhoneCity[kSlot], " CHICAGO"},
                          {"2 PhoneCountry", second.mstrPhoneCountry[kSlot], "USA"}}));
    // txtPhState is "_" because neither Record has a PhoneState element.
    EXPECT_TRUE(TextsAre(
        {{"txtPhAreaCode1", shown.at("txtPhAreaCode1"), c.area_code},
         {"txtPhCity", shown.at("txtPhCity"), c.city},
         {"txtPhCountry", shown.at("txtPhCountry"), c.country},
         {"txtPhState", shown.at("txtPhState"), "_"},
         {"shown PhoneStatusCode", results.shown_phone.mstrPhoneStatusCode[kSlot], c.status_code},
         {"shown PhoneErrorCode", results.shown_phone.mstrPhoneErrorCode[kSlot], c.error_code},
         {"phone code", words.mstrPhoneCode, c.phone_code}}));
  }
}

// The first Record's empty PhoneCountry still switches, and its empty text is kept in result 1
// rather than turned into "_". In the second Record, PhoneCountry "US" and then "CA" both go to
// result 2, and the later "CA" overwrites. A second PhoneCountry does not switch again.
TEST_F(ResponseParserTest, EmptyPhoneCountrySwitchesTooAndOnlyTheFirstSwitches) {
  Parse(Answer({PhoneRecord("217", "", {{"PhoneCountry", ""}}),
                PhoneRecord("312", "CA", {{"PhoneCountry", "US"}})}));
  EXPECT_TRUE(TextsAre({{"1 PhoneAreaCode", results.phone_result1.mstrPhoneAreaCode[kSlot], "217"},
                        {"1 PhoneCountry", results.phone_result1.mstrPhoneCountry[kSlot], ""},
                        {"2 PhoneAreaCode", results.phone_result2.mstrPhoneAreaCode[kSlot], "312"},
                        {"2 PhoneCountry", results.phone_result2.mstrPhoneCountry[kSlot], "CA"}}));
}

// With no PhoneCountry anywhere, both Records write result 1, so "312" overwrites "217" and result
// 2 stays empty.
TEST_F(ResponseParserTest, WithoutPhoneCountryEverythingStaysInTheFirstResult) {
  Parse(Answer({PhoneRecord("217", ""), PhoneRecord("312", "")}));
  EXPECT_EQ(results.phone_result1.mstrPhoneAreaCode[kSlot], "312");
  EXPECT_EQ(results.phone_result2.mstrPhoneAreaCode[kSlot], "");
}

// A "second" case puts a PhoneRecord with country "US" before the tested Record, so the value
// lands in phone_result2. The cases show that trimming differs by field and by result. PhonePrefix
// and PhoneExtension are trimmed in result 1, but the extension keeps its spaces in result 2. The
// status code is trimmed in result 2. "9999" distance becomes "_" even with spaces around it. A
// zero latitude written with six decimals becomes "_", while " 0.0 " is only trimmed. An error
// code of spaces becomes "" rather than "_".
TEST_F(ResponseParserTest, PhoneValueRules) {
  struct Case {
    const char* element;
    const char* text;
    bool second;  // in the second phone result
    const char* stored;
    TextSlots PhoneResult::*table;
  };
  using P = PhoneResult;
  const Case cases[] = {
      {"PhonePrefix", " 555 ", false, "555", &P::mstrPhonePrefix},
      {"PhonePrefix", " ", false, "_", &P::mstrPhonePrefix},
      {"PhoneDistance", "9999", false, "_", &P::mstrPhoneDistance},
      {"PhoneDistance", " 9999 ", true, "_", &P::mstrPhoneDistance},
      {"PhoneDistance", "12", false, "12", &P::mstrPhoneDistance},
      {"PhoneLatitude", " 0.000000 ", false, "_", &P::mstrPhoneLatitude},
      {"PhoneLongitude", "0.000000", true, "_", &P::mstrPhoneLongitude},
      {"PhoneLatitude", " 0.0 ", false, "0.0", &P::mstrPhoneLatitude},
      {"PhoneCity", " X ", false, " X ", &P::mstrPhoneCity},
      {"PhoneCity", " X ", true, " X ", &P::mstrPhoneCity},
      {"PhoneCountyFips", " 17 ", true, " 17 ", &P::mstrPhoneCountyFips},
      {"PhoneExtension", " 12 ", false, "12", &P::mstrPhoneExtension},
      {"PhoneExtension", " 12 ", true, " 12 ", &P::mstrPhoneExtension},
      {"PhoneStatusCode", " U ", true, "U", &P::mstrPhoneStatusCode},
      {"PhoneErrorCode", "  ", false, "", &P::mstrPhoneErrorCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " '" + c.text + (c.second ? "' second" : "' first"));
    results = {};
    results.mstrPhone[kSlot] = "217-555-0100";
    // Both Records are joined into one string that Answer treats as a single item, so the answer
    // holds two Records in this order.
    Parse(Answer({c.second ? PhoneRecord("217", "US") + Record({{c.element, c.text}})
                           : Record({{c.element, c.text}})}));
    const PhoneResult& result = c.second ? results.phone_result2 : results.phone_result1;
    EXPECT_EQ((result.*c.table)[kSlot], c.stored);
  }
}

TEST_F(ResponseParserTest, PhoneStatusCodeIsNotStoredAfterAnEmptyPhone) {
  // The shown status code is set to "#" before the parse; the first result must still not take the
  // answer's PhoneStatusCode "X".
  results.shown_phone.mstrPhoneStatusCode[kSlot] = "#";
  Parse(Answer({Record({{"PhoneStatusCode", "X"}})}));
  EXPECT_EQ(results.phone_result1.mstrPhoneStatusCode[kSlot], "");
}

// PhoneDatabaseDate is read, and trimmed, only while the phone result has not yet switched. Once
// PhoneCountry has come earlier in the Record, the date is not taken.
TEST_F(ResponseParserTest, PhoneDatabaseDateOnlyBeforeTheSwitch) {
  Parse(Answer({Record({{"PhoneDatabaseDate", " 10/15/2026 "}, {"PhoneCountry", "US"}})}));
  EXPECT_EQ(results.mstrPhoneDatabaseDate[kSlot], "10/15/2026");
  results = {};
  Parse(Answer({Record({{"PhoneCountry", "US"}, {"PhoneDatabaseDate", "10/15/2026"}})}));
  EXPECT_EQ(results.mstrPhoneDatabaseDate[kSlot], "");
}

TEST_F(ResponseParserTest, PhoneNotRequestedSkipsPhoneElementsAndBoxes) {
  // This sets the phone verdict to "NO_PHONE_REQUESTED". The parse then skips the phone elements
  // and the phone boxes, and the shown phone result keeps its prior value. The count 12 + 1 is the
  // address boxes plus gender.
  SetStatusWord(words, VerifyKind::kPhone, VerifyOutcome::kNotRequested);
  results.shown_phone.mstrPhoneAreaCode[kSlot] = "kept";
  const ParsedResponse parsed =
      Parse(Answer({PhoneRecord("217", "US", {{"PhoneDatabaseDate", "10/15/2026"}})}));
  EXPECT_EQ(results.phone_result1.mstrPhoneAreaCode[kSlot], "");
  EXPECT_EQ(results.mstrPhoneDatabaseDate[kSlot], "");
  EXPECT_EQ(results.shown_phone.mstrPhoneAreaCode[kSlot], "kept");
  const auto shown = BoxesOf(parsed);
  EXPECT_EQ(shown.count("txtPhAreaCode1"), 0u);
  EXPECT_EQ(shown.size(), 12u + 1u);
}

TEST_F(ResponseParserTest, UncheckedPhoneWithEmptyVerdictShowsNoValues) {
  // With the phone check off and the verdict left empty by the preparation, the phone boxes are
  // still set, each to "_", and the phone code becomes "P#".
  checks.chkPhoneVerify = false;
  const auto shown = BoxesOf(Parse(Answer({Record({{"Zip", "62701"}})})));
  EXPECT_EQ(shown.at("txtPhAreaCode1"), "_");
  EXPECT_EQ(shown.at("txtPhDistance"), "_");
  EXPECT_EQ(words.mstrPhoneCode, "P#");
}

TEST_F(ResponseParserTest, GenderBox) {
  struct Case {
    const char* gender;
    const char* shown;  // null: the box is not set
  };
  // Only the exact upper-case letters F, M, N and U give a text, and an empty gender gives "_".
  // Lower case, another letter or a lone space leaves the box unset.
  const Case cases[] = {
      {"", "_"},        {"F", "Female"},
      {"M", "Male"},    {"N", "Neutral (Name could be Male or Female)"},
      {"U", "Unknown"}, {"f", nullptr},
      {"X", nullptr},   {" ", nullptr},  // stored as "_"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("gender '") + c.gender + "'");
    results.mstrGender[kSlot] = "";
    const auto shown = BoxesOf(Parse(Answer({Record({{"Gender", c.gender}})})));
    const auto box = shown.find("txtGender");
    if (c.shown == nullptr) {
      EXPECT_EQ(box, shown.end());
    } else {
      ASSERT_NE(box, shown.end());
      EXPECT_EQ(box->second, c.shown);
    }
  }
  // Checked after the loop, so it reads the last case: a lone space is stored as "_" although no
  // box is set for it.
  EXPECT_EQ(results.mstrGender[kSlot], "_");
}

TEST_F(ResponseParserTest, BoxesInTheirOrder) {
  const ParsedResponse parsed = Parse(Answer({Record({{"Msa", "7880"}, {"Gender", "M"}})}));
  std::string order;
  for (const ResultBoxText& box : parsed.boxes) order += std::string(NameOf(box.box)) + " ";
  // Address boxes come first, then phone boxes, then gender. The Msa element's text reaches
  // txtAddressMsa unchanged.
  EXPECT_EQ(order,
            "txtAreaCodeOfZip txtCityAbbreviation txtAddressTypeString "
            "txtAddressCongressionalDistrict txtAddressMsa txtAddressPmsa txtAddressMsaDesc "
            "txtAddressPmsaDesc txtAddressLongitude txtAddressLatitude txtAddressCensusBlock "
            "txtAddressCensusTract txtPhAreaCode1 txtPhNewAreaCode txtPhMsa txtPhCity txtPhPmsa "
            "txtPhState txtPhCountry txtPhDistance txtPhLatitude txtPhLongitude txtGender ");
  EXPECT_EQ(BoxesOf(parsed).at("txtAddressMsa"), "7880");
}

TEST_F(ResponseParserTest, ClassifiesAtTheEnd) {
  // Classification runs once all elements are read. Address status "9" gives "AC" and its status
  // string, geocode "D" gives "GW", name "X" gives "NE", and the name box is marked bold.
  const ParsedResponse parsed = Parse(Answer(
      {Record({{"AddressStatusCode", "9"}, {"GeocodeStatusCode", "D"}, {"NameStatusCode", "X"}})}));
  EXPECT_TRUE(TextsAre({{"address code", words.mstrAddressCode, "AC"},
                        {"AddressStatusString", results.mstrAddressStatusString[kSlot],
                         "The address was fully coded."},
                        {"geocode code", words.mstrGeocodeCode, "GW"},
                        {"name code", words.mstrNameCode, "NE"}}));
  EXPECT_EQ(parsed.name_box.bold, true);
}

TEST_F(ResponseParserTest, SlotOutsideTheTablesIsAnError) {
  // Slot 4 is one past the tables' range 0-3, and the error surfaces as
  // platform::text::RuntimeError.
  EXPECT_THROW(ParseVerificationResponse("<RecordSet/>", kCustomerId, 4, VerifyPanel{checks, boxes},
                                         results, words),
               platform::text::RuntimeError);
}

// The customer identifier is masked in the values as the answer's XML decodes them, however it
// is written there.
TEST_F(ResponseParserTest, TheCustomerIdentifierIsMaskedHoweverTheAnswerWritesIt) {
  struct Case {
    const char* doctype;
    const char* value;  // as the answer writes it
    const char* read;   // as the tables keep it
  };
  // Each case hides the identifier in another XML form: decimal and hexadecimal character
  // references, a CDATA section, a comment with a processing instruction, a child element whose
  // text joins the value, and internal entities holding all or part of it. The long case holds two
  // copies back to back, followed by a 0 that was already a zero.
  const Case cases[] = {
      {"", "987654321", "000000000"},
      {"", "&#57;87654321", "000000000"},
      {"", "&#x39;&#x38;7654321", "000000000"},
      {"", "98765<![CDATA[4321]]>", "000000000"},
      {"", "98765<!-- -->4321<?pi x?>", "000000000"},
      {"", "98765<b>4321</b>", "000000000"},
      {"", "A 9876543219876543210 B", "A 0000000000000000000 B"},
      {"<!DOCTYPE RecordSet [<!ENTITY id '987654321'>]>", "&id;", "000000000"},
      {"<!DOCTYPE RecordSet [<!ENTITY tail '54321'>]>", "9876&tail;", "000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string answer = Answer({Record({{"City", c.value}, {"MsaDesc", c.value}})});
    // Inserted after the declaration so the DOCTYPE's entities are defined before the values that
    // use them.
    answer.insert(answer.find("?>") + 2, c.doctype);
    const ParsedResponse parsed = Parse(answer);
    ASSERT_EQ(parsed.status, "OK");
    EXPECT_EQ(results.mstrCity[kSlot], c.read);
    EXPECT_EQ(results.mstrMsaDesc[kSlot], c.read);
    // The box text must be masked as well, not only the table cell.
    EXPECT_EQ(BoxesOf(parsed).at("txtAddressMsaDesc"), c.read);
  }
}

// A contact prepared and sent as the control does it, answered by the service stand-in.
struct ServiceExchange : testing_service::ContactTables {
  explicit ServiceExchange(const ContactBoxes& contact) {
    static const auto fixtures =
        verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
    boxes = contact;
    texts.mstrCustomerID = "123456789";
    Prepare(kSlot);
    const std::string request = BuildRequestXml(checks, results, texts, kSlot);
    answer = platform::text::Utf8ToAnsi(verification_server::AnswerRequest(
        platform::text::AnsiToUtf8(request), texts.mstrCustomerID, fixtures));
    parsed = ParseVerificationResponse(answer, texts.mstrCustomerID, kSlot,
                                       VerifyPanel{checks, boxes}, results, words);
  }

  std::string answer;
  ParsedResponse parsed;
};

TEST(ResponseParserServiceTest, FixtureAnswersClassify) {
  struct Case {
    ContactBoxes contact;  // name, company, street, city, state, ZIP, country, phone
    const char* codes;     // address, geocode, phone and name codes
    const char* gender;    // the gender box, "-" when it is not set
  };
  // The four codes are joined with single spaces, so an address word left empty shows as the
  // leading space in the "Jane Q Public" case. A "-" for gender means the box was not set.
  const Case cases[] = {
      {{"John A Smith", "", "100 Main Street", "Springfield", "IL", "62701", "US", "217-555-0100"},
       "AC GC PC NC",
       "Male"},
      {{"Mary Jones", "", "200 Oak Ave", "Chicago", "IL", "60601", "US", "217-555-0111"},
       "AC GW PW NC",
       "Female"},
      {{"Pat Taylor", "", "300 Pine Rd", "Peoria", "IL", "61602", "US", "217-555-0122"},
       "AE GC PW NC",
       "Neutral (Name could be Male or Female)"},
      {{"Dr Lee Chan Jr", "", "400 Elm St", "Decatur", "IL", "62523", "US", "217-555-0133"},
       "AE GC PE NC",
       "Unknown"},
      {{"Heck Darnit", "", "500 Lake Shore Dr", "Chicago", "IL", "60611", "US", "217-555-0144"},
       "AE GE PE NW",
       "_"},
      {{"Cher", "", "600 Old Mill Rd", "Urbana", "IL", "61801", "US", "217-555-0155"},
       "AE GE PE NE",
       "_"},
      {{"Ann Lee", "", "700 River Rd", "Naperville", "IL", "60540", "US", "217-555-0166"},
       "AC GC PE NC",
       "Unknown"},
      // No address status: the address word stays as the preparation left it (empty).
      {{"Jane Q Public", "", "800 Quiet Ln", "Joliet", "IL", "60431", "US", "312-555-0177"},
       " GC PC NC",
       "Unknown"},
      {{"", "", "24 Sussex Dr", "Ottawa", "ON", "K1M 1M4", "CA", "630-555-0188"},
       "AC G# PC N#",
       "_"},
      {{"", "", "1 Yonge St", "Toronto", "ON", "M5E 1E5", "CA", "217-555-0199"},
       "AC G# PE N#",
       "_"},
      {{"", "", "9 Nowhere Rd", "Springfield", "IL", "62702", "US", "999-555-0000"},
       "AE GE PE N#",
       "_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contact[ContactBox::kAddress1] + " / " + c.contact[ContactBox::kPhone]);
    const ServiceExchange exchange(c.contact);
    ASSERT_EQ(exchange.parsed.status, "OK") << exchange.answer;
    const StatusWords& words = exchange.words;
    EXPECT_EQ(words.mstrAddressCode + " " + words.mstrGeocodeCode + " " + words.mstrPhoneCode +
                  " " + words.mstrNameCode,
              c.codes)
        << exchange.answer;
    const auto shown = BoxesOf(exchange.parsed);
    const auto gender = shown.find("txtGender");
    EXPECT_EQ(gender == shown.end() ? "-" : gender->second, c.gender);
  }
}

TEST(ResponseParserServiceTest, FullyCodedAnswerFillsTablesAndBoxes) {
  // A fully coded address and a phone with its area code. Both Records are read, and the second
  // Record's phone result is the one shown.
  const ServiceExchange exchange(
      {"John A Smith", "", "100 Main Street", "Springfield", "IL", "62701", "US", "217-555-0100"});
  const ResultTables& results = exchange.results;
  EXPECT_EQ(results.mstrAddress[kSlot], "100 MAIN ST");
  EXPECT_EQ(results.mstrAddress2[kSlot], "_");
  EXPECT_EQ(results.mstrPlus4[kSlot], "1304");
  // The phone record's echo of the ZIP as sent does not replace the answered one.
  EXPECT_EQ(results.mstrZip[kSlot], "62701");
  EXPECT_EQ(results.mstrAddressErrorCode[kSlot], "_");
  EXPECT_EQ(results.mstrAddressDatabaseDate[kSlot], "11/01/2026");
  EXPECT_EQ(results.mstrTimeToProcess[kSlot], "0.012");
  EXPECT_EQ(results.mstrFirstName[kSlot], "JOHN");
  EXPECT_EQ(results.mstrAddressStatusString[kSlot], "The address was fully coded.");
  EXPECT_EQ(results.mstrPhoneErrorString[kSlot], "Phone successfully parsed.");
  // The phone carries its area code: the second record's phone result is shown.
  EXPECT_TRUE(results.mblnPhoneHasAreaCode[kSlot]);
  EXPECT_EQ(results.shown_phone.mstrPhoneLatitude[kSlot], "39.8017");
  EXPECT_EQ(results.shown_phone.mstrPhoneCity[kSlot], "SPRINGFIELD ");
  EXPECT_EQ(results.shown_phone.mstrPhoneStatusCode[kSlot], "_");
  // The phone database date follows PhoneCountry in the answer and is not read.
  EXPECT_EQ(results.mstrPhoneDatabaseDate[kSlot], "");
  const auto shown = BoxesOf(exchange.parsed);
  EXPECT_EQ(shown.at("txtAreaCodeOfZip"), "217");
  EXPECT_EQ(shown.at("txtAddressLatitude"), "39.801052");
  EXPECT_EQ(shown.at("txtAddressMsaDesc"), "Springfield, IL");
  EXPECT_EQ(shown.at("txtAddressPmsa"), "_");
  EXPECT_EQ(shown.at("txtPhDistance"), "2");
  EXPECT_EQ(shown.at("txtPhCountry"), "US");
}

TEST(ResponseParserServiceTest, UnknownAddressShowsNoValueForZeroes) {
  const ServiceExchange exchange(
      {"", "", "9 Nowhere Rd", "Springfield", "IL", "62702", "US", "999-555-0000"});
  const auto shown = BoxesOf(exchange.parsed);
  EXPECT_EQ(shown.at("txtAreaCodeOfZip"), "_");
  EXPECT_EQ(shown.at("txtAddressLatitude"), "_");
  EXPECT_EQ(shown.at("txtPhDistance"), "_");
  EXPECT_EQ(shown.at("txtPhLatitude"), "_");
  EXPECT_EQ(exchange.results.mstrAddressStatusString[kSlot], "Address was not coded.");
  EXPECT_EQ(exchange.results.mstrGeocodeErrorString[kSlot],
            "Record Not Found - Unable to locate the Plus4 without the ZIP Code.");
  EXPECT_EQ(exchange.results.mstrPhoneStatusCodeString[kSlot], "Bad phone number.");
}

}  // namespace
}  // namespace pellumar
