/*
 * Tests Document and Node as a caller sees them: loading through LoadXml under the validate,
 * resolve-externals and white-space settings, walking the tree, selecting by XPath, building and
 * saving, and the errors each of these reports. A DtdFolder gives a test a temporary DTD and a
 * catalog that maps the system id "form.dtd" to it, so catalog-only loading can be seen to accept
 * a named file and refuse any other id. Two parameterised suites run every rejected and every
 * oversized document through one shared set of checks. The oversized documents run both with
 * entity references expanded during the parse and with them kept as nodes.
 */
#include "platform/xml/document.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace platform::xml {
namespace {

using testing_support::ErrorOf;
using testing_support::TempDir;

// Collects each node's NodeName in the order given, so a whole list can be checked with one
// EXPECT_EQ; an empty list gives an empty vector.
std::vector<std::string> Names(const std::vector<Node>& nodes) {
  std::vector<std::string> names;
  for (const Node& node : nodes) names.push_back(node.NodeName());
  return names;
}

// "id" is #REQUIRED, so a field without it fails validation, and "kind" defaults to "text", which
// KnownDtdValidatesAndSuppliesDefaults reads back from a field that never wrote it.
constexpr const char* kFormDtd =
    "<!ELEMENT form (field*)>\n"
    "<!ELEMENT field (#PCDATA)>\n"
    "<!ATTLIST field id CDATA #REQUIRED kind CDATA \"text\">\n";

// A folder with form.dtd and a catalog naming it as "form.dtd".
struct DtdFolder {
  // Members are built before the constructor body runs, so the temporary folder exists by the time
  // form.dtd is written into it; EXPECT_TRUE is non-fatal, so a failed write is reported but the
  // test goes on.
  DtdFolder() { EXPECT_TRUE(files::WriteWholeFile(dir / "form.dtd", kFormDtd)); }
  // The key is the system id exactly as a DOCTYPE writes it, mapped to the file's full path; any
  // other id, such as "other.dtd" or a URL, is missing from the catalog and so is refused.
  DtdCatalog Catalog() const { return {{"form.dtd", dir / "form.dtd"}}; }
  TempDir dir;
};

// The declared encoding is a single-byte one, so the one non-ASCII byte in the content is one
// character and must come back from Text() as the same single byte after the round trip through
// UTF-8.
TEST(XmlDocumentRead, WalksElementsAttributesChildrenAndTexts) {
  Document doc;
  ASSERT_TRUE(
      doc.LoadXml("<?xml version='1.0' encoding='ISO-8859-1'?>\n"
                  "<ui:root xmlns:ui='urn:ui' b='2' a='1'>\n"
                  "  <part class='x' ui:id='p1'><content>caf\xE9</content></part>\n"
                  "  <!-- note -->\n"
                  "  <part class='y'/>\n"
                  "</ui:root>"));
  // A successful load leaves error code 0, the value the other tests compare against.
  EXPECT_EQ(doc.LastParseError().error_code, 0);
  const Node root = doc.DocumentElement();
  EXPECT_EQ(root.NodeName(), "ui:root");
  // BaseName drops the namespace prefix that NodeName keeps.
  EXPECT_EQ(root.BaseName(), "root");

  // Document order, each element before its children; "*" matches all.
  EXPECT_EQ(Names(doc.GetElementsByTagName("*")),
            (std::vector<std::string>{"ui:root", "part", "content", "part"}));
  // Both part elements match by qualified name; the nested content is not counted.
  EXPECT_EQ(doc.GetElementsByTagName("part").size(), 2u);
  EXPECT_TRUE(doc.GetElementsByTagName("root").empty());  // qualified names are compared

  // Attributes in document order, not sorted; namespace declarations are not attributes.
  const std::vector<Node> attributes = root.Attributes();
  // Two attributes, not three: xmlns:ui is a namespace declaration and is left out, and "b" comes
  // before "a" just as written.
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(attributes[0].NodeName(), "b");
  EXPECT_EQ(attributes[0].Value(), "2");
  EXPECT_EQ(attributes[0].Type(), NodeType::kAttribute);
  const Node first_part = doc.GetElementsByTagName("part")[0];
  // Index 1, because the unprefixed class attribute is written first.
  EXPECT_EQ(first_part.Attributes()[1].NodeName(), "ui:id");
  EXPECT_EQ(first_part.Attributes()[1].BaseName(), "id");
  // HasBaseName compares the whole local name only, so the prefixed form and a shorter string both
  // fail.
  EXPECT_TRUE(root.HasBaseName("root"));
  EXPECT_FALSE(root.HasBaseName("ui:root"));
  EXPECT_FALSE(root.HasBaseName("roo"));
  EXPECT_TRUE(first_part.Attributes()[1].HasBaseName("id"));
  // A name with a byte of 0x80 or above takes IsNamed's code-page comparison rather than the
  // direct byte comparison used for plain ASCII.
  Document accented;
  ASSERT_TRUE(accented.LoadXml("<caf\xE9/>"));
  EXPECT_TRUE(accented.DocumentElement().HasBaseName("caf\xE9"));
  EXPECT_FALSE(accented.DocumentElement().HasBaseName("cafe"));
  // Attributes are looked up by qualified name, so the local name alone finds nothing and gives
  // nullopt rather than an empty text.
  EXPECT_EQ(first_part.GetAttribute("ui:id"), "p1");
  EXPECT_EQ(first_part.GetAttribute("id"), std::nullopt);

  // Blank texts are dropped; the comment stays. ANSI text survives the Unicode round trip.
  EXPECT_EQ(Names(root.ChildNodes()), (std::vector<std::string>{"part", "#comment", "part"}));
  // A comment's value keeps the blanks that stand inside its delimiters.
  EXPECT_EQ(root.ChildNodes()[1].Value(), " note ");
  EXPECT_EQ(Names(root.ChildElements()), (std::vector<std::string>{"part", "part"}));
  EXPECT_EQ(Names(first_part.ChildElements()), (std::vector<std::string>{"content"}));
  EXPECT_TRUE(doc.GetElementsByTagName("content")[0].ChildElements().empty());  // text only
  EXPECT_TRUE(first_part.HasChildNodes());
  // The self-closed second part has no child of any kind, not even a blank text.
  EXPECT_FALSE(doc.GetElementsByTagName("part")[1].HasChildNodes());
  EXPECT_EQ(first_part.Text(), "caf\xE9");
  // On the document node, Text reads the root element; the comment's text is not part of it, so
  // only the content text remains.
  EXPECT_EQ(doc.AsNode().Text(), "caf\xE9");
}

// An element's text joins the texts of all its descendants in document order; a text's, a
// comment's or a CDATA section's is its own.
TEST(XmlDocumentRead, TextJoinsTheTextsOfDescendants) {
  struct Case {
    const char* xml;
    const char* text;
  };
  // The cases cover empty elements, predefined and character references, CDATA, a comment and a
  // processing instruction (which add nothing), nested elements, and an internal entity declared
  // in the DOCTYPE.
  const Case cases[] = {
      {"<e/>", ""},
      {"<e></e>", ""},
      {"<e>caf\xE9</e>", "caf\xE9"},
      {"<e>a&amp;b&#13;c</e>", "a&b\rc"},
      {"<e>a<![CDATA[<b>]]>c</e>", "a<b>c"},
      {"<e>a<!--x-->b<?p q?>c</e>", "abc"},
      {"<e>a<f>b<g>c</g></f>d</e>", "abcd"},
      {"<!DOCTYPE e [<!ENTITY x 'ex'>]><e>a&x;b</e>", "aexb"},
  };
  for (const Case& c : cases) {
    Document doc;  // as the service's answers are read: entity references kept as nodes
    // Validation is off because the internal-subset case declares only an entity and no elements.
    doc.SetValidateOnParse(false);
    // With externals off the reference &x; stays an entity-reference node, yet its replacement
    // text still counts in the element's Text.
    doc.SetResolveExternals(false);
    // White space is kept so that no text node is dropped before it can be compared.
    doc.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(doc.LoadXml(c.xml)) << c.xml;
    EXPECT_EQ(doc.DocumentElement().Text(), c.text) << c.xml;
    // For a text or CDATA child, Text and Value must agree: both answer the node's own content.
    for (const Node& child : doc.DocumentElement().ChildNodes()) {
      if (child.Type() == NodeType::kText || child.Type() == NodeType::kCData) {
        EXPECT_EQ(child.Text(), child.Value()) << c.xml;
      }
    }
  }
}

TEST(XmlDocumentRead, WhiteSpaceSetting) {
  // Two blank-only texts: one before b and one inside c; " x " inside b has content and is not
  // blank.
  const char* text = "<a> <b> x </b><c xml:space='preserve'> </c></a>";
  Document dropped;
  ASSERT_TRUE(dropped.LoadXml(text));
  const Node a = dropped.DocumentElement();
  // By default the blank before b is dropped, leaving only the two elements.
  EXPECT_EQ(Names(a.ChildNodes()), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(a.ChildNodes()[0].Text(), " x ");            // text with content is kept whole
  EXPECT_EQ(a.ChildNodes()[1].ChildNodes().size(), 1u);  // xml:space="preserve" keeps it

  Document kept;
  // With white space preserved, the blank before b becomes a #text node of its own.
  kept.SetPreserveWhiteSpace(true);
  ASSERT_TRUE(kept.LoadXml(text));
  EXPECT_EQ(Names(kept.DocumentElement().ChildNodes()),
            (std::vector<std::string>{"#text", "b", "c"}));
}

// name labels the instantiated test and its failure messages; text is what LoadXml is given.
struct RejectedCase {
  const char* name;
  std::string text;
};

// Lets gtest print a case by its name in test output instead of dumping its bytes.
void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.name; }

class XmlDocumentRejects : public testing::TestWithParam<RejectedCase> {};

TEST_P(XmlDocumentRejects, FailsWithReasonAndLeavesAnEmptyDocument) {
  DtdFolder dtds;
  Document doc;
  doc.SetDtdCatalog(dtds.Catalog());
  // A document is loaded first, so the checks below show that a failed load discards it rather
  // than leaving the previous tree in place.
  ASSERT_TRUE(doc.LoadXml("<previous/>"));
  // Nothing may reach stderr: ErrorCapture replaces libxml2's generic and structured handlers
  // while a load runs.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(doc.LoadXml(GetParam().text));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(doc.LastParseError().error_code, 0);
  EXPECT_FALSE(doc.LastParseError().reason.empty());
  // No root element survives the failure.
  EXPECT_FALSE(doc.DocumentElement());
  // Serialising the emptied document gives the empty text.
  EXPECT_EQ(doc.Xml(), "");
}

// Each case fails for its own reason: no text at all, unbalanced tags, two roots, an undeclared
// prefix, system ids missing from the catalog, content or attributes the DTD forbids, and external
// entities naming local files, which the catalog-only loader refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDocumentRejects,
    testing::Values(
        RejectedCase{"Empty", ""}, RejectedCase{"Unclosed", "<a><b></a>"},
        RejectedCase{"TwoRoots", "<a/><b/>"}, RejectedCase{"UndeclaredPrefix", "<x:a/>"},
        RejectedCase{"UnknownDtd", "<!DOCTYPE form SYSTEM \"other.dtd\"><form/>"},
        RejectedCase{"NetworkDtd", "<!DOCTYPE form SYSTEM \"http://127.0.0.1:9/form.dtd\"><form/>"},
        RejectedCase{"InvalidElement", "<!DOCTYPE form SYSTEM \"form.dtd\"><form><other/></form>"},
        RejectedCase{"MissingRequiredAttribute",
                     "<!DOCTYPE form SYSTEM \"form.dtd\"><form><field/></form>"},
        RejectedCase{"InvalidAgainstInternalSubset",
                     "<!DOCTYPE a [<!ELEMENT a EMPTY>]><a>text</a>"},
        RejectedCase{"LocalFileEntity",
                     "<!DOCTYPE a [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>"
                     "<a>&secret;</a>"},
        RejectedCase{"LocalFileParameterEntity",
                     "<!DOCTYPE a [<!ENTITY % p SYSTEM \"/etc/hostname\"> %p;]><a/>"}),
    [](const testing::TestParamInfo<RejectedCase>& test) { return test.param.name; });

// Documents whose text, once their entities are expanded and their attribute defaults added,
// passes kMaxDocumentBytes: built to grow (one entity of 100,000 characters referenced 10,000
// times is a text of 10^9 characters), or too large as they stand. Each fails to load at once,
// whether entity references are expanded during the parse or kept as nodes. Each case makes its
// text when it runs.
struct OversizeCase {
  const char* name;
  // A plain function pointer, which the capture-less lambdas below convert to.
  std::string (*text)();
};

void PrintTo(const OversizeCase& c, std::ostream* out) { *out << c.name; }

// Appends `part` `times` times; reserving first avoids regrowing for the 10,000-fold repeats, and
// zero times gives the empty text.
std::string Repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// The DOCTYPE of `root` declaring `a` as 100,000 x's, then `rest`.
std::string WithEntityA(std::string_view root, std::string_view rest) {
  // The internal subset is left open, so `rest` must add any further declarations and then close
  // it with "]>".
  return "<!DOCTYPE " + std::string(root) + " [<!ENTITY a '" + std::string(100'000, 'x') + "'>" +
         std::string(rest);
}

// Every case is combined with both values of the bool, which is passed to SetResolveExternals.
class XmlDocumentOversize : public testing::TestWithParam<std::tuple<OversizeCase, bool>> {};

TEST_P(XmlDocumentOversize, FailsToLoadAndSaysWhy) {
  const auto& [c, resolve_externals] = GetParam();
  Document doc;
  doc.SetValidateOnParse(false);
  // The bound has to hold both when references are expanded during the parse and when they are
  // kept as nodes.
  doc.SetResolveExternals(resolve_externals);
  doc.SetPreserveWhiteSpace(true);
  EXPECT_FALSE(doc.LoadXml(c.text()));
  // The reason must name the bound as "8 MiB", whichever way the growth happened.
  EXPECT_NE(doc.LastParseError().reason.find("8 MiB"), std::string::npos)
      << doc.LastParseError().reason;
  EXPECT_FALSE(doc.DocumentElement());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDocumentOversize,
    testing::Combine(
        testing::Values(
            OversizeCase{"OneEntityReferencedManyTimes",
                         [] {
                           // The text as written is only about 130,000 characters (100,000 x's
                           // plus 10,000 three-character references); only the expansion passes
                           // the bound.
                           return WithEntityA(
                               "R", "]><R><City>" + Repeated("&a;", 10'000) + "</City></R>");
                         }},
            OversizeCase{"NestedEntities",
                         [] {
                           // Entity b holds 40 references to a, so each &b; stands for 4,000,000
                           // characters, and 100 of them for 400,000,000.
                           return WithEntityA("R", "<!ENTITY b '" + Repeated("&a;", 40) +
                                                       "'>]><R>" + Repeated("&b;", 100) + "</R>");
                         }},
            OversizeCase{
                "EntityInAnAttribute",
                [] { return WithEntityA("R", "]><R v='" + Repeated("&a;", 10'000) + "'/>"); }},
            OversizeCase{"TextPastTheBound",
                         [] { return "<R>" + std::string(kMaxDocumentBytes, 'x') + "</R>"; }}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<OversizeCase, bool>>& test) {
      // Test names join the case name to the setting, for example NestedEntitiesKeptAsNodes.
      return std::string(std::get<0>(test.param).name) +
             (std::get<1>(test.param) ? "Expanded" : "KeptAsNodes");
    });

// Attribute defaults of the DTD, added to every element with resolve-externals on, count too.
TEST(XmlDocumentRead, AttributeDefaultsCountTowardsTheBound) {
  // Each of the 10,000 e elements gets v defaulted to &a;, 100,000 characters each and 10^9 in
  // all, while the text itself stays small.
  const std::string text =
      WithEntityA("R", "<!ATTLIST e v CDATA '&a;'>]><R>" + Repeated("<e/>", 10'000) + "</R>");
  Document doc;
  doc.SetValidateOnParse(false);
  // Resolve-externals is left as the Document is constructed, so the defaults are added and the
  // load fails.
  EXPECT_FALSE(doc.LoadXml(text));
  EXPECT_NE(doc.LastParseError().reason.find("8 MiB"), std::string::npos)
      << doc.LastParseError().reason;

  // The same Document is reused: a setting change carries over to the next LoadXml.
  doc.SetResolveExternals(false);  // no defaults added: the document stays small
  ASSERT_TRUE(doc.LoadXml(text));
  // With no default added, the attribute is absent, not empty.
  EXPECT_EQ(doc.GetElementsByTagName("e")[0].GetAttribute("v"), std::nullopt);
}

// Up to the bound a document loads whole, entities and all.
TEST(XmlDocumentRead, LoadsADocumentThatExpandsToJustUnderTheBound) {
  // A 1 MiB entity; the references number kMaxDocumentBytes / entity.size() - 2, so the expanded
  // text sits two entity sizes under the bound.
  const std::string entity(1024 * 1024, 'x');
  const std::string text = "<!DOCTYPE R [<!ENTITY m '" + entity + "'>]><R>" +
                           Repeated("&m;", kMaxDocumentBytes / entity.size() - 2) + "</R>";
  for (const bool resolve_externals : {false, true}) {
    Document doc;
    doc.SetValidateOnParse(false);
    doc.SetResolveExternals(resolve_externals);
    ASSERT_TRUE(doc.LoadXml(text)) << doc.LastParseError().reason;
    EXPECT_EQ(doc.DocumentElement().Text().size(), kMaxDocumentBytes - 2 * entity.size());
  }
  // A plain document of exactly kMaxDocumentBytes bytes, markup included, still loads: reaching
  // the bound is allowed, passing it is not.
  Document plain;
  const std::string open = "<R>", close = "</R>";
  EXPECT_TRUE(plain.LoadXml(
      open + std::string(kMaxDocumentBytes - open.size() - close.size(), 'x') + close));
}

// The DOCTYPE's system id is in the catalog, so the DTD is read, the document is validated, and
// the field's missing kind attribute is filled from its default.
TEST(XmlDocumentRead, KnownDtdValidatesAndSuppliesDefaults) {
  DtdFolder dtds;
  Document doc;
  doc.SetDtdCatalog(dtds.Catalog());
  ASSERT_TRUE(
      doc.LoadXml("<!DOCTYPE form SYSTEM \"form.dtd\">\n"
                  "<form>\n  <field id=\"f1\">x</field>\n</form>"))
      << doc.LastParseError().reason;
  EXPECT_EQ(doc.GetElementsByTagName("field")[0].GetAttribute("kind"), "text");
}

TEST(XmlDocumentRead, ReportsAnErrorTheParserRecoveredFrom) {
  DtdFolder dtds;
  Document doc;
  doc.SetDtdCatalog(dtds.Catalog());
  // An undeclared entity is an error the parser goes on past: LoadXml answers true, yet
  // LastParseError keeps the error and the tree is kept.
  EXPECT_TRUE(doc.LoadXml("<!DOCTYPE form SYSTEM \"form.dtd\"><form>&undeclared;</form>"));
  EXPECT_NE(doc.LastParseError().error_code, 0);
  EXPECT_NE(doc.LastParseError().reason.find("undeclared"), std::string::npos);
  EXPECT_TRUE(doc.DocumentElement());
}

TEST(XmlDocumentRead, ValidationSettingsAndDocumentsWithoutDtd) {
  DtdFolder dtds;
  const std::string invalid = "<!DOCTYPE form SYSTEM \"form.dtd\"><form><other/></form>";
  Document doc;
  doc.SetDtdCatalog(dtds.Catalog());
  EXPECT_TRUE(doc.LoadXml("<form><anything/></form>"));  // nothing to validate against
  doc.SetValidateOnParse(false);
  // With validation off the DTD is not enforced, so the undeclared element is accepted.
  EXPECT_TRUE(doc.LoadXml(invalid));
  // With externals off the unknown DTD is never requested, so even with validation back on the
  // catalog miss raises no error.
  doc.SetResolveExternals(false);
  doc.SetValidateOnParse(true);
  EXPECT_TRUE(doc.LoadXml("<!DOCTYPE form SYSTEM \"unknown.dtd\"><form/>"));  // never read
}

TEST(XmlDocumentRead, ASuccessfulLoadClearsTheLastError) {
  Document doc;
  EXPECT_FALSE(doc.LoadXml("<a>"));
  // A later success resets both the code and the reason, not only the result.
  EXPECT_TRUE(doc.LoadXml("<a/>"));
  EXPECT_EQ(doc.LastParseError().error_code, 0);
  EXPECT_EQ(doc.LastParseError().reason, "");
}

TEST(XmlDocumentSelect, SelectsByXPathFromTheContextNode) {
  Document doc;
  ASSERT_TRUE(
      doc.LoadXml("<xmlURLValues><xmlURL num='1'>A</xmlURL>"
                  "<xmlURL num='2'>B</xmlURL></xmlURLValues>"));
  // An absolute path is evaluated from the document root, whatever the context node.
  const std::vector<Node> urls = doc.SelectNodes("/xmlURLValues/xmlURL");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[1].Text(), "B");
  EXPECT_EQ(doc.SelectSingleNode("//xmlURL[@num='2']").Text(), "B");
  EXPECT_EQ(doc.SelectSingleNode("/xmlURLValues/xmlURL/@num").Value(), "1");
  // A relative axis starts at the context node: the first xmlURL's following sibling is the
  // second.
  EXPECT_EQ(urls[0].SelectSingleNode("following-sibling::xmlURL").Text(), "B");
  // A selection that finds nothing gives an empty Node and an empty list rather than an error.
  EXPECT_FALSE(doc.SelectSingleNode("/none"));
  EXPECT_TRUE(doc.SelectNodes("/none").empty());
}

TEST(XmlDocumentSelect, RejectsExpressionsThatSelectNoNodes) {
  Document doc;
  ASSERT_TRUE(doc.LoadXml("<a/>"));
  testing::internal::CaptureStderr();
  // A malformed expression, one that yields a number, and the empty expression all throw
  // kInvalidCall, and none may print to stderr.
  for (const char* expression : {"/a[", "count(/a)", ""}) {
    EXPECT_EQ(ErrorOf([&] { doc.SelectNodes(expression); }), text::kInvalidCall) << expression;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(XmlDocumentBuild, BuildsAndSavesWithoutDeclaration) {
  TempDir dir;
  Document doc;
  // A comment placed before the root is kept in the output, followed by a line break.
  doc.AsNode().AppendChild(doc.CreateComment("Generated"));
  Node root = doc.AsNode().AppendChild(doc.CreateElement("uiml"));
  Node part = root.AppendChild(doc.CreateElement("part"));
  part.SetAttribute("class", "VB.Label");
  part.SetAttributeNode(doc.CreateAttribute("id", "a&b"));
  part.SetAttributeNode(doc.CreateAttribute("id", "lbl"));  // replaces the first
  // The '<' in the text is escaped as "&lt;" on output.
  part.AppendChild(doc.CreateTextNode("x < y"));
  part.AppendChild(doc.CreateTextNode("\xE9"));
  EXPECT_EQ(part.ChildNodes().size(), 2u);  // adjacent texts stay separate nodes
  doc.CreateElement("unused");              // never placed; freed with the document

  // The single ANSI byte of the second text is written as two UTF-8 bytes; there is no XML
  // declaration, and each top-level node ends with a line break.
  const std::string expected =
      "<!--Generated-->\n<uiml><part class=\"VB.Label\" id=\"lbl\">x &lt; y\xC3\xA9</part>"
      "</uiml>\n";
  EXPECT_EQ(doc.Xml(), expected);
  ASSERT_TRUE(doc.Save(dir / "out.xml"));
  EXPECT_EQ(files::ReadWholeFile(dir / "out.xml"), expected);
  // Saving into a folder that does not exist reports failure rather than creating the folder.
  EXPECT_FALSE(doc.Save(dir / "missing-folder/out.xml"));

  // A loaded document is saved without its declaration.
  ASSERT_TRUE(doc.LoadXml("<?xml version='1.0'?><a b='1'/>"));
  // Attribute values come out between double quotes whatever quotes the input used.
  EXPECT_EQ(doc.Xml(), "<a b=\"1\"/>\n");
}

TEST(XmlDocumentBuild, RefusesMisplacedNodes) {
  Document doc;
  Node root = doc.AsNode().AppendChild(doc.CreateElement("a"));
  Node child = root.AppendChild(doc.CreateElement("b"));
  Document other;
  // In order: a second root, a top-level text, a cycle, a node of another document, an attribute
  // as a child, two invalid names, a value set on an element, and a child under a text.
  const std::vector<std::function<void()>> misuses = {
      [&] { doc.AsNode().AppendChild(doc.CreateElement("second")); },
      [&] { doc.AsNode().AppendChild(doc.CreateTextNode("top")); },
      [&] { child.AppendChild(root); },
      [&] { root.AppendChild(other.CreateElement("foreign")); },
      [&] { root.AppendChild(doc.CreateAttribute("x")); },
      [&] { doc.CreateElement("not a name"); },
      [&] { root.SetAttribute("1x", "v"); },
      [&] { root.SetValue("v"); },
      [&] { doc.CreateTextNode("t").AppendChild(doc.CreateElement("c")); },
  };
  for (std::size_t i = 0; i < misuses.size(); ++i) {
    EXPECT_THROW(misuses[i](), text::RuntimeError) << "misuse " << i;
  }
  // None of the refused calls changed the tree; created nodes that were never placed do not
  // appear.
  EXPECT_EQ(doc.Xml(), "<a><b/></a>\n");
}

}  // namespace
}  // namespace platform::xml
