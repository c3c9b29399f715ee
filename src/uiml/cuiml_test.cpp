/*
 * Tests CUIML through its own members and through UimlReader, whose Read hands a document text to
 * a CUIML set up in a temporary folder. The first tests use a bare object: its empty answers, its
 * count properties, interface lookup and Splitter. The rest read documents and check the counts
 * and the by-position values that reading fills in. They also check what is kept when a file
 * cannot be read or its text is rejected, and how the meta classes and the DTD beside the document
 * take part. Positions are zero-based, and any position outside a list raises
 * kSubscriptOutOfRange.
 */
#include "uiml/cuiml.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/shell/message_box.h"
#include "uiml/uiml_test_support.h"

namespace pellumar {
namespace {

using platform::text::kSubscriptOutOfRange;
using testing_uiml::ErrorOf;
using testing_uiml::Text;
using testing_uiml::UimlReader;

// A document with two labels, a tool-tip and a structure part.
constexpr char kSmallForm[] =
    "<uiml><structure>"
    "<part class='StructurePart' id='Name'/>"
    "<part class='VB.Label' id='lblName'><content><constant id='c' value='Name:'/></content></part>"
    "<part class='VB.ToolTipText' id='txtName'><content><constant value='Full name'/></content>"
    "</part>"
    "<part class='VB.Label' id='lblCity'><content><constant value='City:'/></content></part>"
    "</structure></uiml>";

TEST(CuimlObject, ANewObjectHasNothing) {
  CUIML cuiml;
  EXPECT_EQ(cuiml.get_longBoxesCount(), 0);
  EXPECT_EQ(cuiml.get_PROJECTPATH(), "");
  EXPECT_EQ(cuiml.get_SAVECONFIGNAME(), "");
  EXPECT_EQ(cuiml.get_strUIML(), "");
  // Each accessor is wrapped in a lambda so that ErrorOf can run it and capture the runtime error
  // it raises. The index printed on failure tells which accessor broke the rule.
  const std::vector<std::function<void()>> by_position = {
      [&] { cuiml.BoxTypes(0); },
      [&] { cuiml.ComboBoxTypesID(0); },
      [&] { cuiml.ComboBoxTypesIDC(0); },
      [&] { cuiml.LabelsValueID(0); },
      [&] { cuiml.FieldsValueID(0); },
      [&] { cuiml.TypesValueID(0); },
      [&] { cuiml.ListBoxValuesID(0); },
      [&] { cuiml.ListBoxValuesIDC(0); },
      [&] { cuiml.TextBoxesValueID(0); },
      [&] { cuiml.ToolTipTextValueID(0); },
      [&] { cuiml.StructurePartsValueID(0); },
      [&] { cuiml.MapFieldsValueID(0); },
  };
  for (std::size_t i = 0; i < by_position.size(); ++i) {
    EXPECT_EQ(ErrorOf(by_position[i]), kSubscriptOutOfRange) << "accessor " << i;
  }
  EXPECT_TRUE(cuiml.LabelsValueArray().empty());
  EXPECT_TRUE(cuiml.BoxTypesArray().empty());
  EXPECT_TRUE(cuiml.ComboBoxTypesIDArray().empty());
}

// The put_long... members drop their value, and only put_mlng... writes. Both getters read the
// same count, so a put_longLabelsCount(7) leaves 0, while put_mlngLabelsCount(7) makes both
// getters answer 7.
TEST(CuimlObject, CountsArePutThroughTheirVariablesOnly) {
  CUIML cuiml;
  cuiml.put_longLabelsCount(7);
  EXPECT_EQ(cuiml.get_longLabelsCount(), 0);
  cuiml.put_mlngLabelsCount(7);
  EXPECT_EQ(cuiml.get_longLabelsCount(), 7);
  EXPECT_EQ(cuiml.get_mlngLabelsCount(), 7);
  cuiml.put_mlngStructurePartsCount(3);
  EXPECT_EQ(cuiml.get_longStructurePartsCount(), 3);
  cuiml.put_longStructurePartsCount(9);
  EXPECT_EQ(cuiml.get_longStructurePartsCount(), 3);
}

// The current identifier and the earlier kIidCUIMLv0 must both give back the same ICUIML pointer.
// An interface the class does not answer gives nullptr.
TEST(CuimlObject, AnswersItsInterfaceByBothIdentifiers) {
  CUIML cuiml;
  EXPECT_EQ(cuiml.QueryInterface(ICUIML::kIid), static_cast<ICUIML*>(&cuiml));
  EXPECT_EQ(cuiml.QueryInterface(kIidCUIMLv0), static_cast<ICUIML*>(&cuiml));
  EXPECT_EQ(cuiml.QueryInterface(platform::com::kIidIDispatch), nullptr);
}

// Splitter takes its text by reference and appends the separator to it, so "a,,b" becomes "a,,b,".
// Its pieces are numbered from 1, and the empty piece between the two commas is not among them, so
// UBound is 2.
TEST(CuimlObject, SplitterAppendsTheSeparatorToTheCallersText) {
  CUIML cuiml;
  std::string text = "a,,b";
  std::string comma = ",";
  const PieceList pieces = cuiml.Splitter(text, comma);
  ASSERT_EQ(pieces.UBound(), 2);
  EXPECT_EQ(pieces.Item(1), "a");
  EXPECT_EQ(pieces.Item(2), "b");
  EXPECT_EQ(text, "a,,b,");
}

// kSmallForm has four parts, so there are 4 boxes: one structure part, two labels and one
// tool-tip. Positions -1 and 2 fall outside the two labels. BoxTypesArray keeps the class words in
// document order, so word 2 is the tool-tip's class.
TEST(CuimlRead, ReadsCountsAndValuesByPosition) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read(kSmallForm));
  CUIML& cuiml = reader.cuiml;
  EXPECT_EQ(cuiml.get_longBoxesCount(), 4);
  EXPECT_EQ(cuiml.get_longLabelsCount(), 2);
  EXPECT_EQ(cuiml.get_longToolTipTextCount(), 1);
  EXPECT_EQ(cuiml.get_longStructurePartsCount(), 1);
  EXPECT_EQ(Text(cuiml.StructurePartsValueID(0)), "Name");
  EXPECT_EQ(Text(cuiml.LabelsValueID(0)), "Name:");
  EXPECT_EQ(Text(cuiml.LabelsValueID(1)), "City:");
  EXPECT_EQ(Text(cuiml.ToolTipTextValueID(0)), "Full name");
  EXPECT_EQ(ErrorOf([&] { cuiml.LabelsValueID(-1); }), kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { cuiml.LabelsValueID(2); }), kSubscriptOutOfRange);
  EXPECT_EQ(cuiml.LabelsValueArray().size(), 2u);
  const ValueList words = cuiml.BoxTypesArray();
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(Text(words[0]), "StructurePart");
  EXPECT_EQ(Text(words[2]), "VB.ToolTipText");

  // The same document again gives the same answers.
  ASSERT_TRUE(cuiml.GetUIML());
  // A second GetUIML over the same file replaces the counts instead of adding to them, so the
  // count stays 4 and does not become 8.
  EXPECT_EQ(cuiml.get_longBoxesCount(), 4);
  EXPECT_EQ(Text(cuiml.LabelsValueID(1)), "City:");
}

// The document path is PROJECTPATH joined directly to SAVECONFIGNAME. The third case joins the
// folder to the file name without a separator, so it names a file that does not exist. In every
// case GetUIML answers false and leaves the counts and strUIML as the earlier read left them.
TEST(CuimlRead, FileThatCannotBeReadAnswersFalseAndChangesNothing) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read(kSmallForm));
  CUIML& cuiml = reader.cuiml;
  const std::string log = cuiml.get_strUIML();
  // A missing file; a folder; a folder without its trailing separator.
  for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
           {reader.dir.path() + "/", "missing.xml"},
           {reader.dir.path() + "/", ""},
           {reader.dir.path(), UimlReader::kFileName}}) {
    cuiml.put_PROJECTPATH(path);
    cuiml.put_SAVECONFIGNAME(name);
    EXPECT_FALSE(cuiml.GetUIML()) << path << name;
    EXPECT_EQ(cuiml.get_longBoxesCount(), 4);
    EXPECT_EQ(cuiml.get_strUIML(), log);
  }
}

// The name labels each case in test output, through PrintTo and the suite's name generator,
// instead of printing the document text.
struct RejectedDocument {
  const char* name;
  std::string text;
};

void PrintTo(const RejectedDocument& document, std::ostream* out) { *out << document.name; }

class CuimlRejects : public testing::TestWithParam<RejectedDocument> {};

// A document the parser will not take still makes GetUIML answer true, unlike an unreadable file,
// but no walk runs. A fresh object stays at zero boxes with an empty strUIML, and a used object
// keeps its 4 boxes and its earlier log.
TEST_P(CuimlRejects, AnswersTrueAndKeepsWhatItHeld) {
  UimlReader fresh;
  // This is the DTD that the InvalidAgainstDtd case names. It declares part as EMPTY, so a part
  // holding a content child fails validation.
  platform::files::WriteWholeFile(fresh.dir / "PellumarUIML.dtd",
                                  "<!ELEMENT uiml (part*)><!ELEMENT part EMPTY>"
                                  "<!ATTLIST part class CDATA #REQUIRED id CDATA #IMPLIED>");
  EXPECT_TRUE(fresh.Read(GetParam().text));
  EXPECT_EQ(fresh.cuiml.get_longBoxesCount(), 0);
  EXPECT_EQ(fresh.cuiml.get_strUIML(), "");

  UimlReader used;
  ASSERT_TRUE(used.Read(kSmallForm));
  const std::string log = used.cuiml.get_strUIML();
  EXPECT_TRUE(used.Read(GetParam().text));
  EXPECT_EQ(used.cuiml.get_longBoxesCount(), 4);
  EXPECT_EQ(used.cuiml.get_strUIML(), log);
}

// The cases are an unclosed part, an empty text, a DOCTYPE naming a DTD outside kUimlDtdFiles, a
// system id whose file is absent from the folder, and a document that breaks the DTD beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CuimlRejects,
    testing::Values(RejectedDocument{"Malformed", "<uiml><part class='VB.Label'></uiml>"},
                    RejectedDocument{"Empty", ""},
                    RejectedDocument{"UnknownDtd",
                                     "<!DOCTYPE uiml SYSTEM \"other.dtd\">"
                                     "<uiml><part class='VB.Label'/></uiml>"},
                    RejectedDocument{
                        "GeneratedDocumentsDtdMissing",
                        "<!DOCTYPE uiml SYSTEM \"C:\\Program Files\\Common Files\\Quenlor\\"
                        "ostVeldrane\\ostSurveyUIML2.dtd\"><uiml/>"},
                    RejectedDocument{"InvalidAgainstDtd",
                                     "<!DOCTYPE uiml SYSTEM \"PellumarUIML.dtd\">"
                                     "<uiml><part class='VB.Label'><content/></part></uiml>"}),
    [](const testing::TestParamInfo<RejectedDocument>& test) { return test.param.name; });

// When the named DTD sits beside the document and the document is valid, the walk runs, and the
// part's id becomes its structure-part value.
TEST(CuimlRead, ValidatesAgainstTheDtdBesideTheDocument) {
  UimlReader reader;
  platform::files::WriteWholeFile(reader.dir / "PellumarUIML.dtd",
                                  "<!ELEMENT uiml (part*)><!ELEMENT part EMPTY>"
                                  "<!ATTLIST part class CDATA #REQUIRED id CDATA #IMPLIED>");
  ASSERT_TRUE(
      reader.Read("<!DOCTYPE uiml SYSTEM \"PellumarUIML.dtd\">"
                  "<uiml><part class='StructurePart' id='Zip'/></uiml>"));
  EXPECT_EQ(reader.cuiml.get_longStructurePartsCount(), 1);
  EXPECT_EQ(Text(reader.cuiml.StructurePartsValueID(0)), "Zip");
}

// The folder is given as the system's text: a letter of the code page beyond ASCII names the
// folder the disk holds, for the document, the DTD beside it and the files generated there.
TEST(CuimlRead, AFolderNamedWithAnAccentedLetterIsReadAndWrittenThere) {
  // The test checks that the folder handed to InitMe reaches on_disk even though its bytes differ.
  // Reading, the DTD lookup and both generated files must all land in that folder.
  testing_support::TempDir dir;
  const std::string on_disk = dir / "caf\xC3\xA9";
  ASSERT_TRUE(platform::files::CreateFolder(on_disk));
  platform::files::WriteWholeFile(on_disk + "/PellumarUIML.dtd",
                                  "<!ELEMENT uiml (part*)><!ELEMENT part EMPTY>"
                                  "<!ATTLIST part class CDATA #REQUIRED id CDATA #IMPLIED>");
  platform::files::WriteWholeFile(on_disk + "/form.xml",
                                  "<!DOCTYPE uiml SYSTEM \"PellumarUIML.dtd\">"
                                  "<uiml><part class='StructurePart' id='Zip'/></uiml>");
  platform::ui::RecordingMessageBoxSink boxes;
  CUIML cuiml;
  cuiml.InitMe(dir.path() + "/caf\xE9/", "form.xml", "Business", "Personal");

  ASSERT_TRUE(cuiml.GetUIML());
  EXPECT_EQ(cuiml.get_longStructurePartsCount(), 1);
  // No message box was recorded, so loading reported no error.
  EXPECT_TRUE(boxes.Shown().empty());  // the DTD was found and read
  cuiml.UIMLXMLAdd("VB.TextBox", "Notes", "txtNotes", "a", "lblNotes", "Notes:");
  cuiml.UIMLXMLGenerate();
  cuiml.UIMLPHPGenerate();
  // The generated files take the document's path with "_new.xml" and "_new.php" appended.
  EXPECT_TRUE(platform::files::FileExists(on_disk + "/form.xml_new.xml"));
  EXPECT_TRUE(platform::files::FileExists(on_disk + "/form.xml_new.php"));
}

// If the text from the previous read were parsed again, the walk would recount the boxes and
// overwrite the marker 99. The marker survives, so the empty file parsed as a document with
// nothing in it.
TEST(CuimlRead, AnEmptyFileIsAnEmptyDocumentNotThePreviousText) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read(kSmallForm));
  reader.cuiml.put_mlngBoxesCount(99);  // a parse of the old text would reset this
  ASSERT_TRUE(reader.Read(""));
  EXPECT_EQ(reader.cuiml.get_longBoxesCount(), 99);
}

// Only the label under the first structure element is counted. The log's last line records
// Personal, which shows where the walk stopped. Its line endings appear exactly as written, with
// no doubled carriage return.
TEST(CuimlRead, MetaClassesSkipTheFirstAndEndAtTheSecond) {
  UimlReader reader;
  ASSERT_TRUE(
      reader.Read("<uiml><structure id='Business'>"
                  "<part class='VB.Label' id='a'><content><constant value='A'/></content></part>"
                  "</structure><structure id='Personal'>"
                  "<part class='VB.Label' id='b'><content><constant value='B'/></content></part>"
                  "</structure></uiml>"));
  EXPECT_EQ(reader.cuiml.get_longLabelsCount(), 1);
  EXPECT_EQ(Text(reader.cuiml.LabelsValueID(0)), "A");
  const std::string log = reader.cuiml.get_strUIML();
  const std::string last_line = "atrib.Value=Personal\r\n";
  ASSERT_GE(log.size(), last_line.size());
  EXPECT_EQ(log.substr(log.size() - last_line.size()), last_line);
  EXPECT_EQ(log.find("\r\r\n"), std::string::npos);  // answered as written
}

// The repeated id Name does not merge its parts. Both structure parts count, and the label and
// tool-tip values keep document order, so "Second" sits at position 1.
TEST(CuimlRead, ANameMetTwiceKeepsBothPairsInOrder) {
  // Start-up takes the pairs by position, so the later one wins there.
  UimlReader reader;
  std::string text = "<uiml>";
  for (const char* caption : {"First", "Second"}) {
    text += std::string("<part class='StructurePart' id='Name'/>") +
            "<part class='VB.Label' id='l'><content><constant value='" + caption +
            "'/></content></part>" +
            "<part class='VB.ToolTipText' id='t'><content><constant value='" + caption +
            " tip'/></content></part>";
  }
  ASSERT_TRUE(reader.Read(text + "</uiml>"));
  CUIML& cuiml = reader.cuiml;
  ASSERT_EQ(cuiml.get_longStructurePartsCount(), 2);
  EXPECT_EQ(Text(cuiml.StructurePartsValueID(1)), "Name");
  EXPECT_EQ(Text(cuiml.LabelsValueID(0)), "First");
  EXPECT_EQ(Text(cuiml.LabelsValueID(1)), "Second");
  EXPECT_EQ(Text(cuiml.ToolTipTextValueID(1)), "Second tip");
}

// Class words must match exactly, including case and trailing spaces. "vb.label" and "VB.Label "
// are neither labels nor boxes, so only the StructurePart counts and there is 1 box.
TEST(CuimlRead, ClassWordsAreComparedExactly) {
  UimlReader reader;
  ASSERT_TRUE(
      reader.Read("<uiml><part class='vb.label' id='a'/><part class='VB.Label ' id='b'/>"
                  "<part class='StructurePart' id='name'/></uiml>"));
  EXPECT_EQ(reader.cuiml.get_longLabelsCount(), 0);
  EXPECT_EQ(reader.cuiml.get_longBoxesCount(), 1);
  EXPECT_EQ(Text(reader.cuiml.StructurePartsValueID(0)), "name");
}

// Without InitMe the file is still read and GetUIML answers true, but no part is recognised, so no
// boxes are counted.
TEST(CuimlRead, WithoutInitMeNothingIsRecognised) {
  UimlReader reader;
  platform::files::WriteWholeFile(reader.dir / "form.xml", kSmallForm);
  reader.cuiml.put_PROJECTPATH(reader.dir.path() + "/");
  reader.cuiml.put_SAVECONFIGNAME("form.xml");
  ASSERT_TRUE(reader.cuiml.GetUIML());
  EXPECT_EQ(reader.cuiml.get_longBoxesCount(), 0);
}

// The 4 labels are the three VB.Label parts plus the constant whose class is VB.Label. Class words
// run a, b, c, t, y at 0 to 4, then the constant's VB.Label at 5 and ACT.Field at 6. The type y
// takes its value "L" from that constant.
TEST(CuimlRead, LabelValuesFollowTheirParts) {
  UimlReader reader;
  // Two constants: the later wins. A label without children counts without a value. A constant
  // carrying a class word counts as a part of that kind too.
  ASSERT_TRUE(reader.Read(
      "<uiml>"
      "<part class='VB.Label' id='a'><content><constant value='A'/><constant value='B'/>"
      "</content></part>"
      "<part class='VB.Label' id='b'/>"
      "<part class='VB.Label' id='c'><content><constant value='C'/></content></part>"
      "<part class='VB.TextBox' id='t'><content><constant value='T'/></content></part>"
      "<part class='VB.Type' id='y'><content><constant class='VB.Label' value='L'/>"
      "</content></part>"
      "<part class='ACT.Field' id='m'><content><constant value='User10'/></content></part>"
      "</uiml>"));
  CUIML& cuiml = reader.cuiml;
  EXPECT_EQ(cuiml.get_longLabelsCount(), 4);
  EXPECT_EQ(Text(cuiml.LabelsValueID(0)), "B");
  EXPECT_EQ(cuiml.LabelsValueID(1), Variant());  // no value: Empty
  EXPECT_EQ(Text(cuiml.LabelsValueID(2)), "C");
  // The list ends at the last label that had a value.
  EXPECT_EQ(ErrorOf([&] { cuiml.LabelsValueID(3); }), kSubscriptOutOfRange);
  EXPECT_EQ(Text(cuiml.TextBoxesValueID(0)), "T");
  EXPECT_EQ(Text(cuiml.TypesValueID(0)), "L");
  EXPECT_EQ(Text(cuiml.MapFieldsValueID(0)), "User10");
  EXPECT_EQ(Text(cuiml.BoxTypes(5)), "VB.Label");
  EXPECT_EQ(Text(cuiml.BoxTypes(6)), "ACT.Field");
}

// The DTD allows text inside uiml, so the undeclared entity is an error the parser recovers from.
// It is reported once, in a box titled "Formweave" whose prompt names the entity, and the
// structure part after it is still counted.
TEST(CuimlRead, ARecoveredParseErrorIsShownThroughTheMessageBox) {
  UimlReader reader;
  platform::files::WriteWholeFile(reader.dir / "PellumarUIML.dtd",
                                  "<!ELEMENT uiml (#PCDATA | part)*><!ELEMENT part EMPTY>"
                                  "<!ATTLIST part class CDATA #REQUIRED id CDATA #IMPLIED>");
  platform::ui::RecordingMessageBoxSink boxes;
  ASSERT_TRUE(
      reader.Read("<!DOCTYPE uiml SYSTEM \"PellumarUIML.dtd\">"
                  "<uiml>&undeclared;<part class='StructurePart' id='Zip'/></uiml>"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].prompt.rfind("You have error ", 0), 0u);
  EXPECT_NE(boxes.Shown()[0].prompt.find("undeclared"), std::string::npos);
  EXPECT_EQ(boxes.Shown()[0].title, "Formweave");
  EXPECT_EQ(reader.cuiml.get_longStructurePartsCount(), 1);  // the load goes on
}

}  // namespace
}  // namespace pellumar
