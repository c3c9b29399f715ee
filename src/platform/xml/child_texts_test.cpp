/*
 * Checks ReadChildTexts against a table of documents, each paired with the records it must yield
 * or nullopt when it must not load, and checks the size bound both for a text that is too large as
 * it stands and for one that grows only through entity expansion. operator== and PrintTo let gtest
 * compare and print NamedText values, and the case name labels each instance.
 */
#include "platform/xml/child_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/xml/document.h"

namespace platform::xml {

// Declared in the library's namespace so that argument-dependent lookup finds it when EXPECT_EQ
// compares the nested vectors.
bool operator==(const NamedText& a, const NamedText& b) {
  return a.name == b.name && a.text == b.text;
}

void PrintTo(const NamedText& t, std::ostream* os) { *os << t.name << "=\"" << t.text << '"'; }

namespace {

struct Case {
  const char* name;
  std::string xml;
  std::optional<std::vector<ChildTexts>> records;  // nullopt: the document does not load
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// "&a;" `times` times.
std::string RepeatedReference(std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += "&a;";
  return text;
}

class ReadChildTextsTest : public testing::TestWithParam<Case> {};

TEST_P(ReadChildTextsTest, AnswersWhatTheTreeHolds) {
  // Every case asks for the parent name "Record", so RecordSet and Recording must not count as
  // records.
  EXPECT_EQ(ReadChildTexts(GetParam().xml, "Record"), GetParam().records);
}

// Note the shapes of the expectations: {{}} is a document that loads with no records, unlike
// nullopt. Elements outside any Record, such as CustomerID, are ignored; an empty child gives "";
// comments and processing instructions add nothing, while CDATA, character references and a nested
// element's text all join the child's text. A Record nested in a child is listed after its owner,
// and a Record that is itself a child counts both as a child and as a record.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReadChildTextsTest,
    testing::Values(Case{"Records",
                         "<?xml version=\"1.0\"?><RecordSet><CustomerID>1</CustomerID>"
                         "<Record><A>x</A><B/><C>y&amp;z&#13;</C></Record><Record><A> </A></Record>"
                         "</RecordSet>",
                         {{{{"A", "x"}, {"B", ""}, {"C", "y&z\r"}}, {{"A", " "}}}}},
                    Case{"NoRecord", "<RecordSet><Recording/></RecordSet>", {{}}},
                    Case{"NamespacePrefixesAreNotPartOfTheName",
                         "<s:Set xmlns:s='urn:s'><s:Record><s:A>1</s:A><B>2</B></s:Record></s:Set>",
                         {{{{"A", "1"}, {"B", "2"}}}}},
                    Case{"TextOfEveryShapeIsJoined",
                         "<Record><A> <![CDATA[<c>]]><!--n--><?p q?>&#233;<b>x</b>\n</A></Record>",
                         {{{{"A", " <c>\xE9x\n"}}}}},
                    Case{"RecordInsideAChildComesAfterItsOwner",
                         "<Record><A>a<Record><B>b</B></Record>c</A><C>d</C></Record>",
                         {{{{"A", "abc"}, {"C", "d"}}, {{"B", "b"}}}}},
                    Case{"RecordAsAChild",
                         "<Record><Record><X>1</X></Record><Y>2</Y></Record>",
                         {{{{"Record", "1"}, {"Y", "2"}}, {{"X", "1"}}}}},
                    Case{"NamesAndTextsBeyondAscii",
                         "<Record><Stra\xDF"
                         "e>K\xF6ln</Stra\xDF"
                         "e></Record>",
                         {{{{"Stra\xDF"
                             "e",
                             "K\xF6ln"}}}}},
                    Case{"EntityDeclaredInTheDoctype",
                         "<!DOCTYPE Record [<!ENTITY e 'ent'>]><Record><A>x&e;y</A></Record>",
                         {{{{"A", "xenty"}}}}},
                    Case{"Unclosed", "<Record><A>1</Record>", std::nullopt},
                    Case{"Empty", "", std::nullopt},
                    Case{"UnboundPrefix", "<p:Record/>", std::nullopt},
                    Case{"UndeclaredEntity", "<Record><A>&e;</A></Record>", std::nullopt},
                    Case{"DoctypeAndUnclosed", "<!DOCTYPE Record><Record><A></Record>",
                         std::nullopt}),
    [](const testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

// A document past the bound, as it stands or once its entity is expanded, does not load.
TEST(ReadChildTexts, RefusesADocumentPastTheBound) {
  // The text itself is about 130,000 bytes, well under the bound, but 10,000 references to a
  // 100,000-character entity would expand to about 1,000,000,000 bytes, so only the count kept
  // during expansion can refuse it.
  const std::string expanding = "<!DOCTYPE Record [<!ENTITY a '" + std::string(100'000, 'x') +
                                "'>]><Record><City>" + RepeatedReference(10'000) +
                                "</City></Record>";
  // The content alone already fills kMaxDocumentBytes, so the tags push it past the bound before
  // any parsing.
  const std::string large = "<Record><A>" + std::string(kMaxDocumentBytes, 'x') + "</A></Record>";
  EXPECT_FALSE(ReadChildTexts(expanding, "Record").has_value());
  EXPECT_FALSE(ReadChildTexts(large, "Record").has_value());
}

}  // namespace
}  // namespace platform::xml
