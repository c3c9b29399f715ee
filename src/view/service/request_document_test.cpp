/*
 * Tests the request builder in its literal text and in parsed form. A fixture fills the request
 * tables from one contact with all three checks ticked, builds the request for the personal slot
 * and loads it into an XML document, so each record can be checked by element order. The cases
 * cover the golden text, which groups each check and each blank value brings in, escaping of
 * contents, hostile contact texts, masking of the customer identifier, and the pending
 * placeholder. A final case makes a round trip through the verification server's fixtures.
 */
#include "view/service/request_document.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "platform/text/ansi.h"
#include "platform/xml/document.h"
#include "verification-server/fixtures.h"
#include "verification-server/service.h"
#include "view/service/request_preparation.h"
#include "view/state/customer_id.h"

namespace pellumar {
namespace {

using platform::xml::Document;
using platform::xml::Node;

constexpr int kSlot = kPersonalSlot;
// The fixture installs this as mstrCustomerID, and the masking test searches saved copies for it.
constexpr char kCustomerId[] = "123456789";

// The element names of a record, in order.
std::vector<std::string> TagsOf(Node record) {
  // Only element children are collected, so text between elements cannot shift the positions the
  // tests index.
  std::vector<std::string> tags;
  for (const Node& child : record.ChildElements()) tags.push_back(child.NodeName());
  return tags;
}

class RequestDocumentTest : public ::testing::Test {
 protected:
  RequestDocumentTest() {
    texts.mstrCustomerID = kCustomerId;
    // These boxes land in FullName, Company, Address, City, State, Zip and Phone. The "US" box
    // appears in no element of the request.
    ContactBoxes boxes{"Ann Lee", "Lee Tools", "100 Main St", "Springfield",
                       "IL",      "62701",     "US",          "217-555-0100"};
    // Address, name and phone are all ticked, which gives the full request with both records.
    checks = {true, true, true};
    // Suite, Plus4, Urbanization and the split names come out of the filled tables as a single
    // blank, as the golden text shows.
    FillRequestTables(boxes, results, kSlot);
  }

  // The request, parsed; fails the test when it is not well-formed.
  std::vector<Node> Records() {
    // The text is kept so that the tests can also assert on it raw.
    text = BuildRequestXml(checks, results, texts, kSlot);
    // EXPECT rather than ASSERT lets the caller go on. The parse error and the text are printed
    // for diagnosis.
    EXPECT_TRUE(doc.LoadXml(text)) << doc.LastParseError().reason << "\n" << text;
    return doc.SelectNodes("/RecordSet/Record");
  }

  VerifyChecks checks;
  ResultTables results;
  ControlTexts texts;
  std::string text;
  Document doc;
};

TEST_F(RequestDocumentTest, FullRequestHasItsFrameAndBothRecords) {
  const std::vector<Node> records = Records();
  // rfind from position 0 can only match at the very start, so this checks the prefix.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?><RecordSet><CustomerID>123456789</CustomerID>"
                       "<Record><Address>100 Main St</Address><AddressTypeString>"
                       "</AddressTypeString><Suite> </Suite>",
                       0),
            0u)
      << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Every element has explicit opening and closing tags.
  EXPECT_EQ(text.find("/>"), std::string::npos) << "no self-closing element";
  EXPECT_NE(text.find("<CustRecNo></CustRecNo><XMLPhone>PhoneVerifyWithAddress</XMLPhone>"
                      "<Phone>217-555-0100</Phone>"),
            std::string::npos);
  EXPECT_NE(text.find("<Zip>62701</Zip><Plus4> </Plus4>"), std::string::npos);
  EXPECT_TRUE(text.ends_with("<PhoneCountry></PhoneCountry></Record></RecordSet>")) << text;

  ASSERT_EQ(records.size(), 2u);
  const std::vector<std::string> first = TagsOf(records[0]);
  // 78 = 46 address elements + CustRecNo + XMLPhone + Phone + 19 phone results + PhoneDatabaseDate
  // + 9 name elements.
  ASSERT_EQ(first.size(), 78u);
  const std::pair<std::size_t, std::string_view> landmarks[] = {
      {1, "Address"},        {6, "Company"},       {8, "Zip"},
      {9, "Plus4"},          {10, "CarrierRoute"}, {23, "AddressTypeCode"},
      {24, "Urbanization"},  {25, "Lacs"},         {46, "GeocodeDatabaseDate"},
      {47, "CustRecNo"},     {48, "XMLPhone"},     {49, "Phone"},
      {50, "PhoneAreaCode"}, {68, "PhoneCountry"}, {69, "PhoneDatabaseDate"},
      {70, "FullName"},      {73, "LastName"},     {78, "NameDatabaseDate"},
  };
  // Landmark positions are 1-based, hence position - 1.
  for (const auto& [position, tag] : landmarks) EXPECT_EQ(first[position - 1], tag) << position;

  const std::vector<std::string> second = TagsOf(records[1]);
  // 22 = XMLPhone + Zip + Phone + the 19 phone results; there is no PhoneDatabaseDate in the
  // second record.
  ASSERT_EQ(second.size(), 22u);
  EXPECT_EQ(second[0], "XMLPhone");
  EXPECT_EQ(records[1].SelectSingleNode("XMLPhone").Text(), "PhoneVerifyWithNOAddress");
  EXPECT_EQ(second[1], "Zip");
  EXPECT_EQ(second[2], "Phone");
  // The phone results of both records are the same elements in the same order.
  EXPECT_EQ(std::vector<std::string>(second.begin() + 3, second.end()),
            std::vector<std::string>(first.begin() + 49, first.begin() + 68));
}

TEST_F(RequestDocumentTest, FullRequestIsTheGoldenText) {
  // A trailing hyphen in the zip goes out unchanged in both records.
  ContactBoxes boxes{"Ann Lee", "Lee Tools", "100 Main St", "Springfield",
                     "IL",      "62701-",    "US",          "217-555-0100"};
  FillRequestTables(boxes, results, kSlot);
  // The nineteen phone results that both records ask for, empty.
  const std::string phone_results =
      "<PhoneAreaCode></PhoneAreaCode><PhonePrefix></PhonePrefix>"
      "<PhoneSuffix></PhoneSuffix><PhoneExtension></PhoneExtension>"
      "<PhoneDistance></PhoneDistance><PhoneNewAreaCode></PhoneNewAreaCode>"
      "<PhoneErrorCode></PhoneErrorCode><PhoneStatusCode></PhoneStatusCode>"
      "<PhoneTimeZone></PhoneTimeZone><PhoneTimeZoneCode></PhoneTimeZoneCode>"
      "<PhoneCountyName></PhoneCountyName><PhoneCountyFips></PhoneCountyFips>"
      "<PhoneLatitude></PhoneLatitude><PhoneLongitude></PhoneLongitude>"
      "<PhoneMsa></PhoneMsa><PhoneCity></PhoneCity><PhonePmsa></PhonePmsa>"
      "<PhoneState></PhoneState><PhoneCountry></PhoneCountry>";
  // This is a byte-for-byte comparison: any reordering, extra element or whitespace fails it.
  EXPECT_EQ(BuildRequestXml(checks, results, texts, kSlot),
            "<?xml version=\"1.0\"?><RecordSet><CustomerID>123456789</CustomerID>"
            "<Record>"
            "<Address>100 Main St</Address><AddressTypeString></AddressTypeString>"
            "<Suite> </Suite><City>Springfield</City><CityAbbreviation></CityAbbreviation>"
            "<Company>Lee Tools</Company><State>IL</State><Zip>62701-</Zip><Plus4> </Plus4>"
            "<CarrierRoute></CarrierRoute><DeliveryPointCode></DeliveryPointCode>"
            "<DeliveryPointCheckDigit></DeliveryPointCheckDigit>"
            "<CongressionalDistrict></CongressionalDistrict><CountyFips></CountyFips>"
            "<CountyName></CountyName><TimeZone></TimeZone><TimeZoneCode></TimeZoneCode>"
            "<AreaCodeOfZip></AreaCodeOfZip><Msa></Msa><Pmsa></Pmsa><MsaDesc></MsaDesc>"
            "<PmsaDesc></PmsaDesc><AddressTypeCode></AddressTypeCode>"
            "<Urbanization> </Urbanization>"
            "<Lacs></Lacs><PrivateMailBox></PrivateMailBox>"
            "<ParsedAddressRange></ParsedAddressRange><ParsedPreDirection></ParsedPreDirection>"
            "<ParsedStreetName></ParsedStreetName><ParsedSuffix></ParsedSuffix>"
            "<ParsedPostDirection></ParsedPostDirection><ParsedSuiteName></ParsedSuiteName>"
            "<ParsedSuiteRange></ParsedSuiteRange><ParsedGarbage></ParsedGarbage>"
            "<AddressErrorCode></AddressErrorCode><AddressStatusCode></AddressStatusCode>"
            "<AddressErrorString></AddressErrorString>"
            "<AddressDatabaseDate></AddressDatabaseDate>"
            "<AddressBuilderNumber></AddressBuilderNumber><Latitude></Latitude>"
            "<Longitude></Longitude><CensusTract></CensusTract><CensusBlock></CensusBlock>"
            "<GeocodeErrorCode></GeocodeErrorCode><GeocodeStatusCode></GeocodeStatusCode>"
            "<GeocodeDatabaseDate></GeocodeDatabaseDate>"
            "<CustRecNo></CustRecNo>"
            "<XMLPhone>PhoneVerifyWithAddress</XMLPhone><Phone>217-555-0100</Phone>" +
                phone_results +
                "<PhoneDatabaseDate></PhoneDatabaseDate>"
                "<FullName>Ann Lee</FullName><FirstName> </FirstName><MiddleName> </MiddleName>"
                "<LastName> </LastName><NamePrefix></NamePrefix><NameSuffix></NameSuffix>"
                "<Gender></Gender><NameStatusCode></NameStatusCode>"
                "<NameDatabaseDate></NameDatabaseDate>"
                "</Record>"
                "<Record>"
                "<XMLPhone>PhoneVerifyWithNOAddress</XMLPhone><Zip>62701-</Zip>"
                "<Phone>217-555-0100</Phone>" +
                phone_results +
                "</Record>"
                "</RecordSet>");
}

// Contents go out escaped as XML needs: markup characters as entity references, a carriage
// return as a character reference, the other control characters XML cannot carry as blanks;
// a tab, a line feed, DEL and letters beyond ASCII as they are.
TEST_F(RequestDocumentTest, ContentsAreEscapedAsXmlNeeds) {
  // With only the name ticked, the record is CustRecNo followed by the nine name elements.
  checks = {.chkAddressVerify = false, .chkNameVerify = true, .chkPhoneVerify = false};
  // The literal is split after \xE9 so that the following 'a' is not read as part of the hex
  // escape.
  results.mstrFullName[kSlot] =
      "A&B <Tools> \"Q\" 'S' \x01\x1F\x7F \r\n\tMontr\xE9"
      "al \x9A\x81";

  // Quotes and apostrophes stay literal in content. The two control bytes each become a blank,
  // which gives three spaces after 'S'.
  EXPECT_EQ(BuildRequestXml(checks, results, texts, kSlot),
            "<?xml version=\"1.0\"?><RecordSet><CustomerID>123456789</CustomerID><Record>"
            "<CustRecNo></CustRecNo>"
            "<FullName>A&amp;B &lt;Tools&gt; \"Q\" 'S'   \x7F &#13;\n\tMontr\xE9"
            "al \x9A\x81</FullName>"
            "<FirstName> </FirstName><MiddleName> </MiddleName><LastName> </LastName>"
            "<NamePrefix></NamePrefix><NameSuffix></NameSuffix><Gender></Gender>"
            "<NameStatusCode></NameStatusCode><NameDatabaseDate></NameDatabaseDate>"
            "</Record></RecordSet>");
}

TEST_F(RequestDocumentTest, GroupsFollowTheirConditions) {
  // first_size counts the elements of the first record; records is how many Records the request
  // holds.
  struct Case {
    VerifyChecks checks;
    std::string_view phone, name;
    std::size_t first_size;
    std::string_view first_tag;
    std::size_t records;
  };
  // Sizes add up from the groups: address 46, CustRecNo 1, phone 22 (XMLPhone, Phone, 19 results,
  // PhoneDatabaseDate), name 9. For example, all ticked with an empty name gives 46 + 1 + 22 = 69
  // with two records. A blank phone drops both its group and the second record.
  const Case cases[] = {
      {{true, false, false}, "217-555-0100", "Ann Lee", 47, "Address", 1},
      {{false, false, true}, "217-555-0100", "Ann Lee", 23, "CustRecNo", 2},
      {{false, true, false}, "217-555-0100", "Ann Lee", 10, "CustRecNo", 1},
      {{true, true, true}, "   ", "Ann Lee", 56, "Address", 1},
      {{true, true, true}, "217-555-0100", "", 69, "Address", 2},
      {{false, true, true}, "", " ", 1, "CustRecNo", 1},
  };
  for (const Case& c : cases) {
    // The trace prints the three checks as 0 or 1 in address, name, phone order, then the phone
    // and name in brackets.
    SCOPED_TRACE(::testing::Message()
                 << c.checks.chkAddressVerify << c.checks.chkNameVerify << c.checks.chkPhoneVerify
                 << " [" << c.phone << "] [" << c.name << "]");
    checks = c.checks;
    // Only the phone and name change per case; the other tables keep the fixture's contact.
    results.mstrPhone[kSlot] = c.phone;
    results.mstrFullName[kSlot] = c.name;
    const std::vector<Node> records = Records();
    ASSERT_EQ(records.size(), c.records);
    const std::vector<std::string> tags = TagsOf(records[0]);
    ASSERT_EQ(tags.size(), c.first_size);
    EXPECT_EQ(tags[0], c.first_tag);
  }
}

TEST_F(RequestDocumentTest, ContactTextsCannotBreakTheDocument) {
  // Each value tries to close a tag, inject a CustomerID, end a CDATA section, pass an entity that
  // must not be unescaped, or carry control and non-ASCII bytes.
  const std::string_view hostile[] = {
      "A&B <C> \"D\" 'E'",
      "</Company><CustomerID>1</CustomerID>",
      "]]>",
      "&amp;",
      "x\x01y\x1Fz",
      "line\r\nbreak\ttab",
      "Montr\xE9"
      "al \x80",
  };
  for (std::string_view value : hostile) {
    SCOPED_TRACE(value);
    results.mstrCompany[kSlot] = value;
    results.mstrFullName[kSlot] = value;
    const std::vector<Node> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The injected CustomerID must not become an element: exactly one exists, and it holds the
    // real identifier.
    EXPECT_EQ(doc.SelectNodes("//CustomerID").size(), 1u);
    EXPECT_EQ(doc.SelectSingleNode("//CustomerID").Text(), kCustomerId);
    std::string expected(value);
    // Control bytes below 0x20 other than tab, line feed and carriage return are expected back as
    // blanks, matching what the writer does.
    for (char& c : expected) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
    }
    EXPECT_EQ(records[0].SelectSingleNode("Company").Text(), expected);
    EXPECT_EQ(records[0].SelectSingleNode("FullName").Text(), expected);
  }
}

TEST_F(RequestDocumentTest, SavedCopiesMaskTheCustomerId) {
  // An identifier inside a contact text is masked too, not only the CustomerID element.
  results.mstrCompany[kSlot] = "Acct 123456789 Inc";
  const std::string request = BuildRequestXml(checks, results, texts, kSlot);
  const std::string saved = MaskCustomerId(request, kCustomerId);
  EXPECT_EQ(saved.find(kCustomerId), std::string::npos);
  EXPECT_NE(saved.find("<CustomerID>000000000</CustomerID>"), std::string::npos);
  EXPECT_NE(saved.find("<Company>Acct 000000000 Inc</Company>"), std::string::npos);
  EXPECT_NE(request.find(kCustomerId), std::string::npos) << "the sent text keeps it";

  struct Case {
    std::string_view text, id, expected;
  };
  // Every occurrence is replaced by the same number of zeros; a shorter prefix of the identifier
  // is left as it is.
  const Case cases[] = {
      {"a123456789b123456789", "123456789", "a000000000b000000000"},
      {"12345678", "123456789", "12345678"},
      {"abc", "", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskCustomerId(c.text, c.id), c.expected) << c.text;
}

TEST(PendingResponseTest, NamesTheRequestedServer) {
  struct Case {
    bool server1, server2;
    std::string_view record;
  };
  // Server 1 takes precedence when both flags are set.
  const Case cases[] = {
      {true, false, "Server1ResponseRequested"},
      {false, true, "Server2ResponseRequested"},
      {true, true, "Server1ResponseRequested"},
      {false, false, ""},
  };
  for (const Case& c : cases) {
    ServerState servers;
    servers.mblnServer1Requested = c.server1;
    servers.mblnServer2Requested = c.server2;
    EXPECT_EQ(BuildPendingResponseXml(servers),
              "<?xml version=\"1.0\"?><RecordSet><CustomerID>00000000</CustomerID><Record>" +
                  std::string(c.record) + "</Record></RecordSet>");
  }
}

// A contact prepared as the control prepares it goes out as a request the service answers.
TEST(RequestDocumentServiceTest, PreparedFixtureContactIsAnswered) {
  const auto fixtures = verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
  ControlTexts texts;
  // The request carries the installation's customer identifier, which AnswerRequest also receives.
  texts.mstrCustomerID = InstallationSettings().CustomerId();
  struct Case {
    ContactBoxes boxes;
    std::string_view address;
  };
  const Case cases[] = {
      {{"Ann Lee", "Lee Tools", "100 Main Street", "Springfield", "IL", "62701", "usa",
        "(217) 555-0100"},
       "100 MAIN ST"},
      {{"O'Hara & <Sons>", "A&B \"Co\" <x>", "100 Main St", "Spring&field", "I<L", "62701", "",
        "217 555 0100"},
       "100 MAIN ST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxes[ContactBox::kCompany]);
    ContactBoxes boxes = c.boxes;
    VerifyChecks checks{true, true, true};
    StatusWords words;
    SlotTables slots;
    ResultTables results;
    // The company is later compared with the boxes as PrepareContact left them, not with the
    // case's input.
    PrepareContact(boxes, checks, words, slots, results, kSlot);
    const std::string request = BuildRequestXml(checks, results, texts, kSlot);
    // The request goes to the service as UTF-8 and the answer comes back as ANSI, since the
    // control's texts are ANSI byte strings.
    const std::string answer = verification_server::AnswerRequest(
        platform::text::AnsiToUtf8(request), texts.mstrCustomerID, fixtures);
    Document doc;
    ASSERT_TRUE(doc.LoadXml(platform::text::Utf8ToAnsi(answer))) << answer;
    // The answer must carry no RecordSet-level ErrorString.
    EXPECT_FALSE(doc.SelectSingleNode("/RecordSet/ErrorString")) << answer;
    const std::vector<Node> records = doc.SelectNodes("/RecordSet/Record");
    ASSERT_EQ(records.size(), 2u) << answer;
    // Even with markup characters in the name, company, city and state, both contacts come back
    // with the standardized address, the company as sent and area code 217.
    EXPECT_EQ(records[0].SelectSingleNode("Address").Text(), c.address);
    EXPECT_EQ(records[0].SelectSingleNode("Company").Text(), boxes[ContactBox::kCompany]);
    EXPECT_EQ(records[0].SelectSingleNode("PhoneAreaCode").Text(), "217");
  }
}

}  // namespace
}  // namespace pellumar
