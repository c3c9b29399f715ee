// The tag change on documents that CUIML generated.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "uiml/uiml_generate_test_support.h"

namespace pellumar {
namespace {

using testing_uiml::FormGenerator;
using testing_uiml::Text;

// One control of the list.
struct Control {
  // The six texts handed to UIMLXMLAdd in this order; values holds a combo box's items split at
  // "," or a list box's split at "|", as the cases below give them.
  const char* class_word;
  const char* field;
  const char* name;
  const char* values;
  const char* label_name;
  const char* label;
};

// A generated document of `controls` with its DTD beside it.
class GeneratedForm : public FormGenerator {
 public:
  // Generate writes the document first and AddGeneratedDtd then puts its DTD beside it; without
  // that DTD the document cannot be loaded and the change answers false.
  explicit GeneratedForm(const std::vector<Control>& controls) {
    Generate(controls);
    AddGeneratedDtd();
  }

  void Generate(const std::vector<Control>& controls) {
    cuiml.UIMLXMLClear();
    for (const Control& c : controls) {
      cuiml.UIMLXMLAdd(c.class_word, c.field, c.name, c.values, c.label_name, c.label);
    }
    cuiml.UIMLXMLGenerate();
  }

  // ChangeUIMLTag on the "part" elements; `value` gains what the call appends to it.
  bool Change(std::string tag_type, std::string name, std::string& value) {
    // Only elements named "part" are walked.
    std::string tag_class = "part";
    return cuiml.ChangeUIMLTag(tag_class, tag_type, name, value);
  }

  std::string Document() const { return Content(XmlPath()); }

  // The document of `controls` as the tag change saves it: generated, then written in the
  // parser's own form, which ends the document-type line with LF and adds no last CR LF.
  static std::string Saved(const std::vector<Control>& controls) {
    // A second generator writes into its own folder, so building the expectation leaves this
    // form's file as the change left it.
    FormGenerator other;
    for (const Control& c : controls) {
      other.cuiml.UIMLXMLAdd(c.class_word, c.field, c.name, c.values, c.label_name, c.label);
    }
    other.cuiml.UIMLXMLGenerate();
    std::string text = Content(other.XmlPath());
    // Drops the CR of the first CR LF, the document-type line's end, so "...>\r\n" becomes
    // "...>\n".
    text.erase(text.find("\r\n"), 1);
    // Drops the last two characters, the CR LF that ends the generated text.
    text.resize(text.size() - 2);
    return text;
  }
};

// The log as the tag change answers it: each line ends CR CR LF.
std::string Log(const std::vector<std::string>& lines) {
  std::string log;
  // Each walk line ends CR LF, and the finished walk writes its LF again as CR LF.
  for (const std::string& line : lines) log += line + "\r\r\n";
  return log;
}

// A combo box of items A, B and C with its label lblState; its generated item data are 0, 1 and 2,
// as the log below reads.
const Control kStateCombo = {"VB.ComboBox", "State", "cboState", "A,B,C", "lblState", "State:"};

// Every attribute value is logged, but only the Field and Label parts get class, id and content
// lines here; the old caption is logged, then the new one marked (Changed).
TEST(UimlTagChange, ChangesALabelCaptionAndLogsTheWalk) {
  GeneratedForm form({kStateCombo});
  std::string value = "Full name";
  // A label takes the new value whole, so "Full name" replaces "State:".
  ASSERT_TRUE(form.Change("VB.Label", "lblState", value));
  EXPECT_EQ(form.Document(), GeneratedForm::Saved({{"VB.ComboBox", "State", "cboState", "A,B,C",
                                                    "lblState", "Full name"}}));
  EXPECT_EQ(form.cuiml.get_strUIML(), Log({"Element=part",
                                           "Attributes=",
                                           "atrib.Value=VB.Form",
                                           "atrib.Value=ostUIML2",
                                           "atrib.Value=VB.Field",
                                           " [class=VB.Field]",
                                           " [id=Field]",
                                           "*content* children:",
                                           "*UIName=Field*\t [id=Field_VALUE]",
                                           "*UIName=Field*\t [value=State]",
                                           "atrib.Value=Field",
                                           "atrib.Value=VB.Type",
                                           "atrib.Value=Type",
                                           "atrib.Value=VB.ComboBox",
                                           "atrib.Value=cboState",
                                           "atrib.Value=VB.Label",
                                           " [class=VB.Label]",
                                           " [id=lblState]",
                                           "*content* children:",
                                           "*UIName=lblState*\t [id=lblState_CAPTION]",
                                           "*UIName=lblState*\t [value=State:]",
                                           "*UIName=lblState*\t [value=Full name](Changed)",
                                           "atrib.Value=lblState"}));
}

TEST(UimlTagChange, ChangesComboBoxItemsAsFarAsBothGo) {
  GeneratedForm form({kStateCombo});
  // Split at "," this gives X and Y, written over the first two of the three items; C has no new
  // piece and stays.
  std::string value = "X,Y";
  ASSERT_TRUE(form.Change("VB.ComboBox", "cboState", value));
  EXPECT_EQ(value, "X,Y,");  // the split appends its separator to the caller's text
  // The item data and the third item stay.
  EXPECT_EQ(
      form.Document(),
      GeneratedForm::Saved({{"VB.ComboBox", "State", "cboState", "X,Y,C", "lblState", "State:"}}));
  // Only the log's tail, from the combo box part to the end, is compared.
  const std::string log = form.cuiml.get_strUIML();
  // The item-data constant keeps 0, 1 and 2, while the list constant already shows X and Y in
  // place of A and B.
  const std::string box_lines = Log({
      "atrib.Value=VB.ComboBox",
      " [class=VB.ComboBox]",
      " [id=cboState]",
      "*content* children:",
      "*UIName=cboState*\t*UIType=cboState_ITEMDATA*  [id=cboState_ITEMDATA]",
      "*UIName=cboState*\t\t [id=cboState_ITEMDATA_1]",
      "*UIName=cboState*\t [value=0]",
      "*UIName=cboState*\t\t [id=cboState_ITEMDATA_2]",
      "*UIName=cboState*\t [value=1]",
      "*UIName=cboState*\t\t [id=cboState_ITEMDATA_3]",
      "*UIName=cboState*\t [value=2]",
      "*UIName=cboState*\t*UIType=cboState_LIST*  [id=cboState_LIST]",
      "*UIName=cboState*\t\t [id=cboState_LIST_1]",
      "*UIName=cboState*\t [value=X]",
      "*UIName=cboState*\t\t [id=cboState_LIST_2]",
      "*UIName=cboState*\t [value=Y]",
      "*UIName=cboState*\t\t [id=cboState_LIST_3]",
      "*UIName=cboState*\t [value=C]",
      "*UIName=cboState*\t [id=cboState_TEXT]",
      // Nothing was ever read into this object's working lists.
      "mintCombos:0",
      "mvarComboBoxTypeID:",
      "mvarComboBoxTypeIDC:",
      "atrib.Value=cboState",
      "atrib.Value=VB.Label",
      "atrib.Value=lblState",
  });
  // Guards the substr below, which would throw on a log shorter than the expected tail.
  ASSERT_GE(log.size(), box_lines.size());
  EXPECT_EQ(log.substr(log.size() - box_lines.size()), box_lines);
}

TEST(UimlTagChange, ChangesTheMatchingPartsOnly) {
  // The controls before the change, the change's arguments, and the controls whose generated,
  // saved document the result must equal.
  struct Case {
    const char* name;
    std::vector<Control> before;
    const char* tag_type;
    const char* tag_name;
    const char* value;
    std::vector<Control> after;
  };
  // List box items are split at "|", so A|B is two items.
  const Control list = {"VB.ListBox", "Colors", "lstColors", "A|B", "lblColors", "Colors:"};
  const Control notes = {"VB.TextBox", "Notes", "txtNotes", "text", "lblNotes", "Notes:"};
  // Two combo boxes, so a change of cbo1 can be checked to leave cbo2 alone.
  const Control first = {"VB.ComboBox", "f1", "cbo1", "A", "lbl1", "One"};
  const Control second = {"VB.ComboBox", "f2", "cbo2", "B,C", "lbl2", "Two"};
  // Z has no item to land on; cbo2 also splits the value but keeps B,C; both labels with id lbl
  // change. The rest leave the document as generated: text boxes, VB.Field, a lowercase class word
  // and an unknown id change nothing, and markup in a caption is saved as text.
  const Case cases[] = {
      {"ListBoxDropsExtraItems",
       {list},
       "VB.ListBox",
       "lstColors",
       "X|Y|Z",
       {{"VB.ListBox", "Colors", "lstColors", "X|Y", "lblColors", "Colors:"}}},
      {"MatchDoesNotCarryOver",
       {first, second},
       "VB.ComboBox",
       "cbo1",
       "X,Y",
       {{"VB.ComboBox", "f1", "cbo1", "X", "lbl1", "One"}, second}},
      {"LabelsOfTheSameIdAllChange",
       {{"VB.TextBox", "a", "t1", "", "lbl", "Old"}, {"VB.TextBox", "b", "t2", "", "lbl", "Old"}},
       "VB.Label",
       "lbl",
       "New",
       {{"VB.TextBox", "a", "t1", "", "lbl", "New"}, {"VB.TextBox", "b", "t2", "", "lbl", "New"}}},
      {"TextBoxesAreNotChanged", {notes}, "VB.TextBox", "txtNotes", "new", {notes}},
      {"OtherClassWordsChangeNothing", {notes}, "VB.Field", "Field", "new", {notes}},
      {"ClassWordsAreComparedExactly", {notes}, "vb.label", "lblNotes", "new", {notes}},
      {"UnknownNameChangesNothing", {notes}, "VB.Label", "lblOther", "new", {notes}},
      {"MarkupInTheNewValueStaysText",
       {notes},
       "VB.Label",
       "lblNotes",
       "<b>&amp;</b>\"",
       {{"VB.TextBox", "Notes", "txtNotes", "text", "lblNotes", "<b>&amp;</b>\""}}},
  };
  for (const Case& c : cases) {
    GeneratedForm form(c.before);
    std::string value = c.value;
    // EXPECT rather than ASSERT lets the loop go on to the remaining cases; the case name tells
    // which failed.
    EXPECT_TRUE(form.Change(c.tag_type, c.tag_name, value)) << c.name;
    EXPECT_EQ(form.Document(), GeneratedForm::Saved(c.after)) << c.name;
  }
}

// Both combo boxes are of the type and each appends "," to the value; the list box is of another
// type and appends nothing.
TEST(UimlTagChange, EveryBoxOfTheTypeSplitsTheCallersValue) {
  GeneratedForm form({{"VB.ComboBox", "f1", "cbo1", "A", "l1", "1"},
                      {"VB.ComboBox", "f2", "cbo2", "B", "l2", "2"},
                      {"VB.ListBox", "f3", "lst3", "C", "l3", "3"}});
  std::string value = "X";
  ASSERT_TRUE(form.Change("VB.ComboBox", "cbo2", value));
  // X plus one "," per combo box met, cbo1 and cbo2, though only cbo2 has the name.
  EXPECT_EQ(value, "X,,");
}

TEST(UimlTagChange, CountsRestartWhileReadValuesStay) {
  GeneratedForm form({kStateCombo, {"VB.TextBox", "Notes", "txtNotes", "", "lblNotes", "N"}});
  CUIML& cuiml = form.cuiml;
  // Read the generated document first: its working lists then show in the change's summary.
  cuiml.put_SAVECONFIGNAME(std::string(FormGenerator::kFileName) + "_new.xml");
  ASSERT_TRUE(cuiml.GetUIML());
  ASSERT_EQ(cuiml.get_longLabelsCount(), 2);
  // Set by hand to show that the change leaves the tool-tip count as it is.
  cuiml.put_mlngToolTipTextCount(4);
  cuiml.put_SAVECONFIGNAME(FormGenerator::kFileName);

  std::string value = "X";
  ASSERT_TRUE(form.Change("VB.ComboBox", "cboState", value));
  // These four counts read 0 after the change, though the document still holds the parts.
  EXPECT_EQ(cuiml.get_longLabelsCount(), 0);
  EXPECT_EQ(cuiml.get_longBoxesCount(), 0);
  EXPECT_EQ(cuiml.get_longComboBoxesCount(), 0);
  EXPECT_EQ(cuiml.get_longFieldsCount(), 0);
  EXPECT_EQ(cuiml.get_longToolTipTextCount(), 4);
  // Position 1 of the label values still holds N, the second label's caption from the read.
  EXPECT_EQ(Text(cuiml.LabelsValueID(1)), "N");
  EXPECT_EQ(*cuiml.ComboBoxTypesID(0), (ItemTexts{"A", "B", "C"}));
  // The summary shows the reset count 0 beside the lists the read left: A, B, C and 0, 1, 2.
  EXPECT_NE(cuiml.get_strUIML().find(Log({"mintCombos:0", "mvarComboBoxTypeID:", "A", "B", "C",
                                          "mvarComboBoxTypeIDC:", "0", "1", "2"})),
            std::string::npos);
}

// Without InitMe the object lacks the reader words, so the box is met and logged but none of its
// content is read or changed.
TEST(UimlTagChange, WithoutInitMeTheBoxIsWalkedButNothingChanges) {
  GeneratedForm form({kStateCombo});
  CUIML fresh;  // knows the file, but not the reader words of InitMe
  fresh.put_PROJECTPATH(form.dir.path() + "/");
  fresh.put_SAVECONFIGNAME(FormGenerator::kFileName);
  std::string tag_class = "part", type = "VB.ComboBox", name = "cboState", value = "X,Y";
  ASSERT_TRUE(fresh.ChangeUIMLTag(tag_class, type, name, value));
  EXPECT_EQ(value, "X,Y,");  // the box was met, so it split the value
  EXPECT_NE(fresh.get_strUIML().find(Log({" [class=VB.ComboBox]", " [id=cboState]"})),
            std::string::npos)
      << fresh.get_strUIML();
  // No "*content*" line: no child of the part was entered.
  EXPECT_EQ(fresh.get_strUIML().find("*content*"), std::string::npos);
  EXPECT_EQ(form.Document(), GeneratedForm::Saved({kStateCombo}));
}

// Nothing was generated, so no file exists: the change answers false and leaves both the log and
// the value as they were.
TEST(UimlTagChange, AMissingDocumentAnswersFalse) {
  FormGenerator generator;
  std::string tag_class = "part", type = "VB.Label", name = "l", value = "v";
  generator.cuiml.put_strUIML("kept");
  EXPECT_FALSE(generator.cuiml.ChangeUIMLTag(tag_class, type, name, value));
  EXPECT_EQ(generator.cuiml.get_strUIML(), "kept");
  EXPECT_EQ(value, "v");
}

TEST(UimlTagChange, ADocumentThatCannotBeLoadedAnswersFalseAndIsLeftAsItWas) {
  // Without its DTD beside it the generated document cannot be read.
  FormGenerator generator;
  generator.cuiml.UIMLXMLAdd("VB.TextBox", "f", "t", "", "lbl", "Old");
  generator.cuiml.UIMLXMLGenerate();
  const std::string before = FormGenerator::Content(generator.XmlPath());
  std::string tag_class = "part", type = "VB.Label", name = "lbl", value = "New";
  generator.cuiml.put_strUIML("kept");
  // The load fails for lack of the DTD, so the log keeps "kept" and the file keeps its bytes.
  EXPECT_FALSE(generator.cuiml.ChangeUIMLTag(tag_class, type, name, value));
  EXPECT_EQ(generator.cuiml.get_strUIML(), "kept");
  EXPECT_EQ(FormGenerator::Content(generator.XmlPath()), before);
}

// A bell character (7) in the new caption: the change answers true, yet the log is the error's
// description and the file is not rewritten.
TEST(UimlTagChange, AnErrorInTheWalkLeavesTheFileAndAnswersItsDescription) {
  GeneratedForm form({{"VB.TextBox", "f", "t", "", "lbl", "Old"}});
  const std::string before = form.Document();
  std::string value = "bell\a";
  EXPECT_TRUE(form.Change("VB.Label", "lbl", value));
  EXPECT_EQ(form.cuiml.get_strUIML(),
            "The new label text holds the control character 7, which an XML document cannot "
            "carry.");
  EXPECT_EQ(form.Document(), before);
}

}  // namespace
}  // namespace pellumar
