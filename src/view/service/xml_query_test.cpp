// QueryXml in its five modes, on the server list and on other documents.

#include "view/service/xml_query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using testing_support::RaisesError;

// A server list of two xmlURL elements, with num attributes 1 and 2 and CRLF line ends, whose URLs
// the cases read back by element, by position and by attribute.
constexpr char kList[] =
    "<?xml version='1.0'?>\r\n<xmlURLValues>\r\n"
    "   <xmlURL num='1'>http://a/xml.asp</xmlURL>\r\n"
    "   <xmlURL num='2'>http://b/xml.asp</xmlURL>\r\n</xmlURLValues>\r\n";
// Three siblings under r (an a, then two b's) so that position and name can disagree; the second b
// keeps its surrounding spaces, and the answer keeps them too.
constexpr char kMixed[] = "<r><a>1</a><b>2</b><b> 3 </b></r>";
constexpr char kUrls[] = "/xmlURLValues/xmlURL";

struct QueryCase {
  const char* xml;
  std::string_view mode;
  const char* selector;
  const char* xpath;
  const char* element;
  const char* answer;
};

TEST(QueryXml, AnswersByModeFromTheSelectedNodes) {
  const QueryCase cases[] = {
      // The default mode: the first selected node of that name.
      {kList, "", "", kUrls, "xmlURL", "http://a/xml.asp"},
      {kMixed, "", "", "/r/*", "b", "2"},
      {kList, "", "", kUrls, "xmlurl", ""},
      {kList, "", "", kUrls, "", ""},
      {kList, "", "", "", "xmlURL", ""},
      // Position among all selected nodes, from 0, compared as decimal text.
      {kList, kQueryChildNodesCounter, "1", kUrls, "xmlURL", "http://b/xml.asp"},
      {kList, kQueryChildNodesCounter, "0", kUrls, "xmlURL", "http://a/xml.asp"},
      {kList, kQueryChildNodesCounter, "2", kUrls, "xmlURL", ""},
      {kList, kQueryChildNodesCounter, "01", kUrls, "xmlURL", ""},
      {kMixed, kQueryChildNodesCounter, "2", "/r/*", "b", " 3 "},
      {kMixed, kQueryChildNodesCounter, "0", "/r/*", "b", ""},
      {kList, kQueryChildNodesCounter, "1", kUrls, "", ""},
      // Counting.
      {kList, kQueryChildNodesCount, "", kUrls, "", "2"},
      {kList, kQueryChildNodesCount, "", "/none", "", "0"},
      {kList, kQueryChildNodesCount, "", "", "", ""},
      // The first selected node, and its attribute by base name.
      {kList, kQuerySelectSingleNode, "", "/xmlURLValues/xmlURL[@num='2']", "", "http://b/xml.asp"},
      {kList, kQuerySelectSingleNode, "", "/none", "", ""},
      {kList, kQuerySelectSingleNodeAttributeValue, "num", kUrls, "", "1"},
      {kList, kQuerySelectSingleNodeAttributeValue, "num", kUrls, "xmlURL", ""},
      {kList, kQuerySelectSingleNodeAttributeValue, "id", kUrls, "", ""},
      {"<r xmlns:p='urn:x'><a p:num='5'/></r>", kQuerySelectSingleNodeAttributeValue, "num", "/r/a",
       "", "5"},
      // Anything else.
      {kList, "#unknown", "", kUrls, "xmlURL", ""},
      {"<r><a>", "", "", "/r/a", "a", ""},
      {"<r><a>", kQueryChildNodesCount, "", "/r/a", "", "0"},
  };
  for (const QueryCase& c : cases) {
    EXPECT_EQ(QueryXml(c.xml, c.mode, c.selector, c.xpath, c.element), c.answer)
        << c.mode << " " << c.xpath << " " << c.element << " " << c.selector;
  }
}

// Only the default mode is given an element name here, and each other mode gets none.
TEST(QueryXml, AnEmptyDocumentAnswersEmptyInEveryMode) {
  for (const std::string_view mode :
       {std::string_view(), kQueryChildNodesCounter, kQueryChildNodesCount, kQuerySelectSingleNode,
        kQuerySelectSingleNodeAttributeValue}) {
    EXPECT_EQ(QueryXml("", mode, "0", kUrls, mode.empty() ? "xmlURL" : ""), "") << mode;
  }
}

TEST(QueryXml, KeepsWhiteSpaceAndReadsNoExternalDocument) {
  // A text node of spaces alone comes back unchanged rather than trimmed.
  EXPECT_EQ(QueryXml("<r><a>  </a></r>", kQuerySelectSingleNode, "", "/r/a", ""), "  ");
  // The external subset is not read, and the undeclared entity &x; adds nothing to the text, which
  // leaves "ok".
  EXPECT_EQ(QueryXml("<!DOCTYPE r SYSTEM 'file:///etc/passwd'><r>&x;ok</r>", kQuerySelectSingleNode,
                     "", "/r", ""),
            "ok");
}

TEST(QueryXml, AnXPathThatDoesNotCompileReachesTheCaller) {
  EXPECT_THAT([] { QueryXml(kList, "", "", "/xmlURLValues[", "xmlURL"); },
              RaisesError(platform::text::kInvalidCall));
  // In the default mode an empty XPath answers empty (see the cases above), but select-single-node
  // raises on it.
  EXPECT_THAT([] { QueryXml(kList, kQuerySelectSingleNode, "", "", ""); },
              RaisesError(platform::text::kInvalidCall));
}

}  // namespace
}  // namespace pellumar
