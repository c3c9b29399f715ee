#include "verification-server/request_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/xml/document.h"

namespace verification_server {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::string_literals;

constexpr char kCustomerId[] = "123456789";
constexpr char kOtherCustomer[] = "987654321";

// `text` in UTF-16, little-endian unless `big_endian`, with a byte-order mark when `mark`.
std::string Utf16(std::string_view text, bool big_endian, bool mark) {
  // The mark follows the byte order of the text: FE FF for big-endian, FF FE for little-endian.
  std::string wide = mark ? (big_endian ? "\xFE\xFF"s : "\xFF\xFE"s) : ""s;
  for (const char c : text) {
    // Each character becomes two bytes with a zero high byte, so `text` must be ASCII; "<" becomes
    // 00 3C big-endian or 3C 00 little-endian.
    wide += big_endian ? "\0"s + c : c + "\0"s;
  }
  return wide;
}

// One case: its name for the test output, the request target and body, and the entry
// RequestLogEntry must return for them.
struct LoggedRequest {
  const char* name;
  std::string target;
  std::string body;
  std::string logged;  // the entry
};

// Lets googletest print the case name instead of a byte dump of the struct.
void PrintTo(const LoggedRequest& request, std::ostream* out) { *out << request.name; }

class RequestLogTest : public ::testing::TestWithParam<LoggedRequest> {};

// Neither the stand-in's customer nor another is in the entry, as written or as an XML reader
// reads the body.
TEST_P(RequestLogTest, HoldsNoCustomerIdentifierInAnyForm) {
  const LoggedRequest& request = GetParam();
  // Only the target and body vary, and the method is always POST, so every expected entry starts
  // with "POST ".
  const std::string entry = RequestLogEntry(
      {.method = "POST", .target = request.target, .headers = {}, .body = request.body},
      kCustomerId);
  EXPECT_EQ(entry, request.logged);
  for (const char* identifier : {kCustomerId, kOtherCustomer}) {
    EXPECT_THAT(entry, Not(HasSubstr(identifier)));
    platform::xml::Document document;
    document.SetValidateOnParse(false);
    // The entry's body starts after the first newline. A body that does not load as XML, such as
    // the Path case's plain text, is checked only as raw text.
    if (!document.LoadXml(entry.substr(entry.find('\n') + 1))) continue;
    // "*" selects every element, so text decoded from character references, CDATA and entities is
    // checked in each one.
    for (const auto& element : document.GetElementsByTagName("*")) {
      EXPECT_THAT(element.Text(), Not(HasSubstr(identifier)));
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestLogTest,
    ::testing::Values(
        LoggedRequest{"AsWritten", "/xml.asp", "<RecordSet><CustomerID>123456789</CustomerID>"
                      "<FullName>Ann 123456789</FullName></RecordSet>",
                      "POST /xml.asp\n<RecordSet><CustomerID>000000000</CustomerID>"
                      "<FullName>Ann 000000000</FullName></RecordSet>"},
        LoggedRequest{"CharacterReferences", "/xml.asp",
                      "<R><FullName>&#49;2345&#x36;789</FullName><Note n='1234&#53;6789'/></R>",
                      "POST /xml.asp\n<R><FullName>000000000</FullName><Note n='000000000'/></R>"},
        LoggedRequest{"SplitByMarkup", "/xml.asp",
                      "<R><FullName>123<!-- -->45<![CDATA[67]]><?pi?>89</FullName></R>",
                      "POST /xml.asp\n<R><FullName>000000000<!-- --><![CDATA[]]><?pi?></FullName></R>"},
        LoggedRequest{"Entity", "/xml.asp",
                      "<!DOCTYPE R [<!ENTITY id '&#49;23456789'>]><R><FullName>&id;</FullName></R>",
                      "POST /xml.asp\n<!DOCTYPE R [<!ENTITY id '000000000'>]><R><FullName>000000000</FullName></R>"},
        LoggedRequest{"OtherCustomers", "/xml.asp",
                      "<R><CustomerID>987654321</CustomerID><CustomerID a=\"1\">55 5</CustomerID >"
                      "<CustomerID/><CustomerIDs>kept</CustomerIDs><CustomerID>4444",
                      "POST /xml.asp\n<R><CustomerID>000000000</CustomerID>"
                      "<CustomerID a=\"1\">000000000</CustomerID ><CustomerID/>"
                      "<CustomerIDs>kept</CustomerIDs><CustomerID>000000000"},
        LoggedRequest{"OtherCustomersWrittenOtherwise", "/xml.asp",
                      "<p:RecordSet xmlns:p='urn:x'><p:CustomerID>987654321</p:CustomerID>"
                      "<customerid>987654321</customerid>"
                      "<CUSTOMERID><![CDATA[98765]]>&#52;321</CUSTOMERID></p:RecordSet>",
                      "POST /xml.asp\n<p:RecordSet xmlns:p='urn:x'><p:CustomerID>000000000</p:CustomerID>"
                      "<customerid>000000000</customerid>"
                      "<CUSTOMERID>000000000</CUSTOMERID></p:RecordSet>"},
        LoggedRequest{"Query", "/xml.asp?CustomerID=987654321&id=%3987654321;x;=&123456789=1",
                      "", "POST /xml.asp?CustomerID=000000000&id=000000000;000000000;=&000000000=000000000\n"},
        LoggedRequest{"Path", "/123456789/xml.asp", "id 123456789",
                      "POST /000000000/xml.asp\nid 000000000"},
        LoggedRequest{"Utf16WithMark", "/xml.asp",
                      Utf16("<R><CustomerID>987654321</CustomerID><N>123456789</N></R>", false, true),
                      "POST /xml.asp\n<R><CustomerID>000000000</CustomerID><N>000000000</N></R>"},
        LoggedRequest{"Utf16BigEndian", "/xml.asp",
                      Utf16("<R><N>&#49;23456789</N></R>", true, false),
                      "POST /xml.asp\n<R><N>000000000</N></R>"},
        LoggedRequest{"Utf16Broken", "/xml.asp", "<\0\x3D\xD8"s + "1",
                      "POST /xml.asp\n<\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<LoggedRequest>& request) { return request.param.name; });
// clang-format on

}  // namespace
}  // namespace verification_server
