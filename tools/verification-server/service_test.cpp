/*
 * Drives AnswerRequest with requests built the way the service client builds them, then reads the
 * answers back the way its parser does. RequestFor writes a CustomerID and a first Record with the
 * address, phone and name groups for the filled parts of a Contact. When a phone is given, it also
 * adds a second, phone-only Record. Read parses the UTF-8 answer into the element names and texts
 * of each record. The tests check element order and status codes per fixture case, particular
 * standardised and default values, and the ErrorString of each refused request.
 */
#include "verification-server/service.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/text/ansi.h"
#include "platform/xml/document.h"

namespace verification_server {
namespace {

using platform::xml::Document;
using platform::xml::Node;

// The identifier the service is given; RequestFor writes it into every request unless a test
// passes another.
constexpr const char* kCustomerId = "123456789";

// Element groups of a request record, in the order the service client writes them.
const std::vector<std::string> kAddressGroup = {"Address",
                                                "AddressTypeString",
                                                "Suite",
                                                "City",
                                                "CityAbbreviation",
                                                "Company",
                                                "State",
                                                "Zip",
                                                "Plus4",
                                                "CarrierRoute",
                                                "DeliveryPointCode",
                                                "DeliveryPointCheckDigit",
                                                "CongressionalDistrict",
                                                "CountyFips",
                                                "CountyName",
                                                "TimeZone",
                                                "TimeZoneCode",
                                                "AreaCodeOfZip",
                                                "Msa",
                                                "Pmsa",
                                                "MsaDesc",
                                                "PmsaDesc",
                                                "AddressTypeCode",
                                                "Urbanization",
                                                "Lacs",
                                                "PrivateMailBox",
                                                "ParsedAddressRange",
                                                "ParsedPreDirection",
                                                "ParsedStreetName",
                                                "ParsedSuffix",
                                                "ParsedPostDirection",
                                                "ParsedSuiteName",
                                                "ParsedSuiteRange",
                                                "ParsedGarbage",
                                                "AddressErrorCode",
                                                "AddressStatusCode",
                                                "AddressErrorString",
                                                "AddressDatabaseDate",
                                                "AddressBuilderNumber",
                                                "Latitude",
                                                "Longitude",
                                                "CensusTract",
                                                "CensusBlock",
                                                "GeocodeErrorCode",
                                                "GeocodeStatusCode",
                                                "GeocodeDatabaseDate"};
// The phone elements that follow Phone itself. RequestFor writes XMLPhone and Phone before them
// and PhoneDatabaseDate after them.
const std::vector<std::string> kPhoneValues = {
    "PhoneAreaCode",    "PhonePrefix",     "PhoneSuffix",     "PhoneExtension", "PhoneDistance",
    "PhoneNewAreaCode", "PhoneErrorCode",  "PhoneStatusCode", "PhoneTimeZone",  "PhoneTimeZoneCode",
    "PhoneCountyName",  "PhoneCountyFips", "PhoneLatitude",   "PhoneLongitude", "PhoneMsa",
    "PhoneCity",        "PhonePmsa",       "PhoneState",      "PhoneCountry"};
const std::vector<std::string> kNameGroup = {"FullName", "FirstName",      "MiddleName",
                                             "LastName", "NamePrefix",     "NameSuffix",
                                             "Gender",   "NameStatusCode", "NameDatabaseDate"};

// An empty street, phone or name leaves its whole group out of the request.
struct Contact {
  std::string street, city, state, zip, phone, name;
};

// The value is inserted as is, with no escaping, so callers pass text without markup characters.
std::string Element(const std::string& name, const std::string& value = {}) {
  return "<" + name + ">" + value + "</" + name + ">";
}

// A request as the service client builds it: groups only for the filled parts.
std::string RequestFor(const Contact& contact, const std::string& customer = kCustomerId) {
  // Suite, Plus4, Urbanization and the split name parts are sent as one blank. Every other element
  // of a group not listed here is sent empty.
  const std::map<std::string, std::string> values = {
      {"Address", contact.street}, {"Suite", " "},           {"City", contact.city},
      {"State", contact.state},    {"Zip", contact.zip},     {"Plus4", " "},
      {"Urbanization", " "},       {"Phone", contact.phone}, {"FullName", contact.name},
      {"FirstName", " "},          {"MiddleName", " "},      {"LastName", " "}};
  // Writes the elements of `names` in their order, each with its mapped value or empty.
  auto group = [&values](const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
      const auto value = values.find(name);
      out += Element(name, value != values.end() ? value->second : "");
    }
    return out;
  };
  std::string record = "<Record>";
  if (!contact.street.empty()) record += group(kAddressGroup);
  // CustRecNo is always present, between the address and phone groups.
  record += Element("CustRecNo");
  if (!contact.phone.empty()) {
    record += Element("XMLPhone", "PhoneVerifyWithAddress") + Element("Phone", contact.phone) +
              group(kPhoneValues) + Element("PhoneDatabaseDate");
  }
  if (!contact.name.empty()) record += group(kNameGroup);
  record += "</Record>";
  // A phone adds a second record that checks it with the Zip alone, so such a contact gets two
  // answer Records.
  if (!contact.phone.empty()) {
    record += "<Record>" + Element("XMLPhone", "PhoneVerifyWithNOAddress") +
              Element("Zip", contact.zip) + Element("Phone", contact.phone) + group(kPhoneValues) +
              "</Record>";
  }
  // The XML declaration names no encoding. `customer` lets the refused-identifier case send a
  // different identifier.
  return "<?xml version=\"1.0\"?><RecordSet>" + Element("CustomerID", customer) + record +
         "</RecordSet>";
}

// Loaded once, on first use, from the path the build defines; every test shares the table.
const FixtureTable& Fixtures() {
  static const FixtureTable table = FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
  return table;
}

// The parsed answer: the names and texts of each record's elements in document order, plus the
// texts of the top-level CustomerID and ErrorString.
struct Answer {
  std::vector<std::vector<std::pair<std::string, std::string>>> records;
  std::string customer_id;
  std::string error_string;

  // Returns the first element with that name, or "(none)" so that a missing element differs from
  // an empty one. at() throws when the record index is out of range.
  std::string Value(std::size_t record, std::string_view name) const {
    for (const auto& [element, text] : records.at(record)) {
      if (element == name) return text;
    }
    return "(none)";
  }
  std::vector<std::string> Names(std::size_t record) const {
    std::vector<std::string> names;
    for (const auto& element : records.at(record)) names.push_back(element.first);
    return names;
  }
};

// Reads an answer as the service client's parser does; fails the test when it does not load.
Answer Read(const std::string& utf8) {
  Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  document.SetPreserveWhiteSpace(true);
  Answer answer;
  // The answer is converted to ANSI before parsing, just as AnswerRequest converts requests, so
  // non-ASCII text passes through both conversions.
  if (!document.LoadXml(platform::text::Utf8ToAnsi(utf8))) {
    ADD_FAILURE() << "answer does not parse: " << document.LastParseError().reason;
    return answer;
  }
  EXPECT_EQ(document.DocumentElement().NodeName(), "RecordSet");
  for (const Node& child : document.DocumentElement().ChildElements()) {
    // Compares NodeName rather than BaseName, so only unprefixed elements are recognised here.
    if (child.NodeName() == "CustomerID") answer.customer_id = child.Text();
    if (child.NodeName() == "ErrorString") answer.error_string = child.Text();
    if (child.NodeName() != "Record") continue;
    auto& record = answer.records.emplace_back();
    for (const Node& element : child.ChildElements()) {
      record.emplace_back(element.NodeName(), element.Text());
    }
  }
  return answer;
}

// For each contact, checks the first record's element order and its seven codes, and checks that
// the second record repeats the phone codes.
TEST(Service, EveryFixtureCaseAnswersTheElementsTheClientReads) {
  // The codes each case gives: address status and error, geocode status and error, phone
  // status and error (of both records), name status.
  struct Case {
    Contact contact;
    const char* codes;
  };
  // Each codes string holds seven fields joined by "|" in the order the comment above gives. An
  // empty field means the element is absent or empty; a single blank is a blank value.
  const Case cases[] = {
      {{"100 Main Street", "Springfield", "IL", "62701-", "217-555-0100", "John A Smith"},
       "9| |9| | |S|"},
      {{"200 OAK AVE", "CHICAGO", "IL", "60601-", "217-555-0111", "Mary Jones"}, "9||D|||A|"},
      {{"300 PINE RD", "PEORIA", "IL", "61602-", "217-555-0122", "Pat Taylor"}, "7||7|||M|"},
      {{"400 ELM ST", "DECATUR", "IL", "62523-", "217-555-0133", "Dr Lee Chan Jr"}, "5||5|||B|"},
      {{"500 LAKE SHORE DR", "CHICAGO", "IL", "60611-", "217-555-0144", "Heck Darnit"},
       "S||X|||E|V"},
      {{"600 OLD MILL RD", "URBANA", "IL", "61801-", "217-555-0155", "Cher"}, "E|||||P|X"},
      {{"700 RIVER RD", "NAPERVILLE", "IL", "60540-", "217-555-0166", ". ."}, "9||A|||Z|#"},
      {{"800 QUIET LN", "JOLIET", "IL", "60431-", "312-555-0177", "Jane Q Public"}, "||9||C||"},
      {{"24 SUSSEX DR", "OTTAWA", "ON", "K1M 1M4", "630-555-0188", ""}, "X|C|||U||"},
      {{"1 YONGE ST", "TORONTO", "ON", "M5E 1E5", "217-555-0199", ""}, "6||||X|A|"},
      {{"9 NOWHERE RD", "TORONTO", "ON", "M4C 1B5", "n/a", ""}, "X|C|||#||"},
      {{"9 NOWHERE RD", "SPRINGFIELD", "IL", "62702-", "999-555-0000", ""}, "X|N|X|N|X|B|"},
      {{"9 NOWHERE RD", "SPRINGFIELD", "IL", "", "", ""}, "X|Z|D|Z|||"},
      {{"", "", "", "", "", "Mary Jones"}, "||||||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contact.street + " / " + c.contact.phone + " / " + c.contact.name);
    const Answer answer = Read(AnswerRequest(RequestFor(c.contact), kCustomerId, Fixtures()));
    EXPECT_EQ(answer.customer_id, kCustomerId);
    // A phone adds the second, phone-only record.
    ASSERT_EQ(answer.records.size(), c.contact.phone.empty() ? 1u : 2u);

    // The expected order is the request's own order, with Address2 inserted after Address and
    // TimeToProcess appended at the end, as AnswerRecord writes them.
    std::vector<std::string> expected;
    if (!c.contact.street.empty()) {
      for (const std::string& name : kAddressGroup) {
        expected.push_back(name);
        if (name == "Address") expected.push_back("Address2");
      }
    }
    expected.push_back("CustRecNo");
    if (!c.contact.phone.empty()) {
      expected.insert(expected.end(), {"XMLPhone", "Phone"});
      expected.insert(expected.end(), kPhoneValues.begin(), kPhoneValues.end());
      expected.push_back("PhoneDatabaseDate");
    }
    if (!c.contact.name.empty()) {
      expected.insert(expected.end(), kNameGroup.begin(), kNameGroup.end());
    }
    expected.push_back("TimeToProcess");
    EXPECT_EQ(answer.Names(0), expected);

    auto code = [&answer](std::size_t record, const char* name) {
      // A missing record or element reads as empty, so a contact without a phone gets empty phone
      // fields.
      const std::string value = answer.records.size() > record ? answer.Value(record, name) : "";
      return value == "(none)" ? std::string() : value;
    };
    const std::string codes = code(0, "AddressStatusCode") + "|" + code(0, "AddressErrorCode") +
                              "|" + code(0, "GeocodeStatusCode") + "|" +
                              code(0, "GeocodeErrorCode") + "|" + code(0, "PhoneStatusCode") + "|" +
                              code(0, "PhoneErrorCode") + "|" + code(0, "NameStatusCode");
    EXPECT_EQ(codes, c.codes);
    if (!c.contact.phone.empty()) {
      std::vector<std::string> second = {"XMLPhone", "Zip", "Phone"};
      second.insert(second.end(), kPhoneValues.begin(), kPhoneValues.end());
      second.push_back("TimeToProcess");
      EXPECT_EQ(answer.Names(1), second);
      // The phone-only record must report the same phone codes as the full record.
      EXPECT_EQ(code(1, "PhoneStatusCode"), code(0, "PhoneStatusCode"));
      EXPECT_EQ(code(1, "PhoneErrorCode"), code(0, "PhoneErrorCode"));
    }
  }
}

TEST(Service, AnswerCarriesStandardisedFormsDefaultsAndWhatWasSent) {
  // \xFC is the ANSI ü. It is sent as UTF-8 and must come back unchanged after the service's
  // conversion and Read's conversion.
  const std::string request = platform::text::AnsiToUtf8(RequestFor(
      {"100 Main Street", "Springfield", "IL", "62701-", "217-555-0100", "Hans M\xFCller"}));
  const Answer answer = Read(AnswerRequest(request, kCustomerId, Fixtures()));
  ASSERT_EQ(answer.records.size(), 2u);
  EXPECT_EQ(answer.Value(0, "Address"), "100 MAIN ST");
  EXPECT_EQ(answer.Value(0, "Plus4"), "1304");
  EXPECT_EQ(answer.Value(0, "Suite"), " ");  // as sent: one blank
  // The trailing blank belongs to the value; Read keeps it because it preserves white space.
  EXPECT_EQ(answer.Value(0, "PhoneCity"), "SPRINGFIELD ");
  EXPECT_EQ(answer.Value(0, "PhoneDatabaseDate"), "10/15/2026");
  EXPECT_EQ(answer.Value(0, "FullName"), "Hans M\xFCller");
  EXPECT_EQ(answer.Value(0, "Gender"), "U");
  // The phone-only record echoes the Zip exactly as sent, trailing hyphen included.
  EXPECT_EQ(answer.Value(1, "Zip"), "62701-");

  // A contact that the fixture data does not know gets the numeric forms of the defaults.
  const Answer unknown = Read(
      AnswerRequest(RequestFor({"9 NOWHERE RD", "SPRINGFIELD", "IL", "62702-", "999-555-0000", ""}),
                    kCustomerId, Fixtures()));
  EXPECT_EQ(unknown.Value(0, "AreaCodeOfZip"), "0");
  EXPECT_EQ(unknown.Value(0, "Latitude"), "0.0");
  EXPECT_EQ(unknown.Value(0, "PhoneDistance"), "9999");
  EXPECT_EQ(unknown.Value(0, "PhoneLatitude"), "0.000000");
}

// Each refused request must yield only an ErrorString, with no Record and no copy of the
// identifier anywhere in the answer text.
TEST(Service, RefusedRequestsAreAnsweredWithAnErrorString) {
  const Contact contact{"100 MAIN ST", "SPRINGFIELD", "IL", "62701-", "", ""};
  struct Case {
    std::string request;
    const char* error_string;
  };
  // The cases cover a truncated body, an empty body, a wrong root, a wrong CustomerID, a missing
  // CustomerID and a request with no Record.
  const Case cases[] = {
      {"<RecordSet><CustomerID>", "The request is not well-formed XML."},
      {"", "The request is not well-formed XML."},
      {"<Records><CustomerID>123456789</CustomerID><Record/></Records>",
       "The request is not a RecordSet document."},
      {RequestFor(contact, "000000000"), "The customer identifier is not valid."},
      {"<RecordSet><Record><CustRecNo/></Record></RecordSet>",
       "The customer identifier is not valid."},
      {"<RecordSet><CustomerID>123456789</CustomerID></RecordSet>", "The request holds no Record."},
  };
  for (const Case& c : cases) {
    const std::string text = AnswerRequest(c.request, kCustomerId, Fixtures());
    const Answer answer = Read(text);
    EXPECT_EQ(answer.error_string, c.error_string) << c.request;
    EXPECT_TRUE(answer.records.empty());
    // This also holds in the no-Record case, whose built answer with the echoed CustomerID is
    // replaced by the error.
    EXPECT_EQ(text.find(kCustomerId), std::string::npos) << "the identifier is never echoed";
  }
}

}  // namespace
}  // namespace verification_server
