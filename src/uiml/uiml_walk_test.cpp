/*
 * Tests the walk as CUIML runs it on documents that UimlReader writes and reads: the exact log
 * lines, where box items land by position, the run-time errors that end a walk while keeping
 * earlier values, and the 16-bit limit on element positions. ComboBox builds box parts shaped as
 * the generator writes them, and an empty item list lets a test build a box lacking one constant.
 */
#include "uiml/uiml_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "uiml/uiml_test_support.h"

namespace pellumar {
namespace {

using testing_uiml::ErrorOf;
using testing_uiml::Text;
using testing_uiml::UimlReader;

// A combo box part of name `id` with the given item data and item texts (empty: no constant).
std::string ComboBox(const std::string& id, const std::vector<std::string>& data,
                     const std::vector<std::string>& texts, const std::string& kind = "ComboBox") {
  // An empty values list writes no constant at all, which the error cases use for boxes lacking
  // item data or texts.
  std::string part = "<part class='VB." + kind + "' id='" + id + "'><content>";
  const auto list = [&](const std::string& suffix, const std::vector<std::string>& values) {
    if (values.empty()) return;
    part += "<constant id='" + id + suffix + "'>";
    for (std::size_t i = 0; i < values.size(); ++i) {
      part += "<constant id='" + id + suffix + "_" + std::to_string(i + 1) + "' value='" +
              values[i] + "'/>";
    }
    part += "</constant>";
  };
  list("_ITEMDATA", data);
  list("_LIST", texts);
  // The _TEXT constant has no children, so the walk logs only its id and gathers nothing from it.
  part += "<constant id='" + id + "_TEXT' value='" + id + "'/></content></part>";
  return part;
}

// The reader walks every element ("Element=*"), so after the label part its content and constant
// elements are walked too, logging only their attribute values.
TEST(UimlWalkLog, WritesEveryStepWithDoubledLineEnds) {
  UimlReader reader;
  ASSERT_TRUE(
      reader.Read("<uiml><part class='VB.Label' id='lbl'><content>"
                  "<constant id='lbl_CAPTION' value='Cap'/></content></part></uiml>"));
  EXPECT_EQ(reader.cuiml.get_strUIML(),
            "Element=*\r\r\n"
            "Attributes=\r\r\n"
            "atrib.Value=VB.Label\r\r\n"
            " [class=VB.Label]\r\r\n"
            " [id=lbl]\r\r\n"
            "*content* children:\r\r\n"
            "*UIName=lbl*\t [value=Cap]\r\r\n"
            "atrib.Value=lbl\r\r\n"
            "atrib.Value=lbl_CAPTION\r\r\n"
            "atrib.Value=Cap\r\r\n");
}

// The summary follows the box's last constant: the combo box count, then each working list, one
// item per line.
TEST(UimlWalkLog, WritesTheItemsAndSummaryOfABox) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read("<uiml>" + ComboBox("cb", {"0", "1"}, {"A", "B"}) + "</uiml>"));
  const std::string log = reader.cuiml.get_strUIML();
  const std::string expected_block =
      " [class=VB.ComboBox]\r\r\n"
      " [id=cb]\r\r\n"
      "*content* children:\r\r\n"
      "*UIName=cb*\t*UIType=cb_ITEMDATA*  [id=cb_ITEMDATA]\r\r\n"
      "*UIName=cb*\t\t [id=cb_ITEMDATA_1]\r\r\n"
      "*UIName=cb*\t [value=0]\r\r\n"
      "*UIName=cb*\t\t [id=cb_ITEMDATA_2]\r\r\n"
      "*UIName=cb*\t [value=1]\r\r\n"
      "*UIName=cb*\t*UIType=cb_LIST*  [id=cb_LIST]\r\r\n"
      "*UIName=cb*\t\t [id=cb_LIST_1]\r\r\n"
      "*UIName=cb*\t [value=A]\r\r\n"
      "*UIName=cb*\t\t [id=cb_LIST_2]\r\r\n"
      "*UIName=cb*\t [value=B]\r\r\n"
      "*UIName=cb*\t [id=cb_TEXT]\r\r\n"
      "mintCombos:1\r\r\n"
      "mvarComboBoxTypeID:\r\r\nA\r\r\nB\r\r\n"
      "mvarComboBoxTypeIDC:\r\r\n0\r\r\n1\r\r\n"
      "atrib.Value=cb\r\r\n";
  EXPECT_NE(log.find(expected_block), std::string::npos) << log;
}

// The third label has no id, yet its value line names "first": the childless combo box between
// them is counted but sets no name.
TEST(UimlWalkLog, AChildlessBoxKeepsThePreviousCurrentId) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read(
      "<uiml><part class='VB.Label' id='first'><content><constant value='1'/></content></part>"
      "<part class='VB.ComboBox' id='cb'/>"
      "<part class='VB.Label'><content><constant value='2'/></content></part></uiml>"));
  EXPECT_EQ(reader.cuiml.get_longComboBoxesCount(), 1);
  EXPECT_NE(reader.cuiml.get_strUIML().find("*UIName=first*\t [value=2]"), std::string::npos);
}

TEST(UimlWalkBoxes, ComboBoxItemsByBoxPosition) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read("<uiml>" + ComboBox("cb", {"0", "1"}, {"A", "B"}) + "</uiml>"));
  CUIML& cuiml = reader.cuiml;
  EXPECT_EQ(cuiml.ComboBoxTypesID(0), (ItemTexts{"A", "B"}));
  EXPECT_EQ(cuiml.ComboBoxTypesIDC(0), (ComboItemData{0, 1}));
  // Position 1 exists, since the lists hold count + 1 positions, but nothing was stored there;
  // position 2 is past the end.
  EXPECT_EQ(cuiml.ComboBoxTypesID(1), std::nullopt);
  EXPECT_EQ(cuiml.ComboBoxTypesIDArray().size(), 2u);
  EXPECT_EQ(ErrorOf([&] { cuiml.ComboBoxTypesID(2); }), platform::text::kSubscriptOutOfRange);
}

TEST(UimlWalkBoxes, BoxesWithoutItemsLeaveTheirPositionsEmpty) {
  UimlReader reader;
  ASSERT_TRUE(
      reader.Read("<uiml><part class='VB.ComboBox' id='a'/>"
                  "<part class='VB.ComboBox' id='b'/>" +
                  ComboBox("c", {"0"}, {"X"}) + "</uiml>"));
  CUIML& cuiml = reader.cuiml;
  // Three boxes give four positions; a and b had no content and stay empty, as does the last
  // position.
  EXPECT_EQ(cuiml.get_longComboBoxesCount(), 3);
  ASSERT_EQ(cuiml.ComboBoxTypesIDArray().size(), 4u);
  EXPECT_EQ(cuiml.ComboBoxTypesID(0), std::nullopt);
  EXPECT_EQ(cuiml.ComboBoxTypesID(2), (ItemTexts{"X"}));
  EXPECT_EQ(cuiml.ComboBoxTypesID(3), std::nullopt);
}

// Box b has item data but no texts, so its texts are the working list box a left.
TEST(UimlWalkBoxes, ABoxMissingOneSortTakesThePreviousBoxsItems) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read("<uiml>" + ComboBox("a", {"0", "1"}, {"A", "B"}) +
                          ComboBox("b", {"5"}, {}) + "</uiml>"));
  EXPECT_EQ(reader.cuiml.ComboBoxTypesID(1), (ItemTexts{"A", "B"}));
  EXPECT_EQ(reader.cuiml.ComboBoxTypesIDC(1), (ComboItemData{5}));
}

TEST(UimlWalkBoxes, ListBoxesKeep32BitItemData) {
  UimlReader reader;
  ASSERT_TRUE(
      reader.Read("<uiml>" + ComboBox("lb", {"1", "70000"}, {"x", "y"}, "ListBox") + "</uiml>"));
  // 70000 fits only a 32-bit datum; a list box's summary is headed mintLists instead of
  // mintCombos.
  EXPECT_EQ(reader.cuiml.get_longListBoxesCount(), 1);
  EXPECT_EQ(reader.cuiml.ListBoxValuesID(0), (ItemTexts{"x", "y"}));
  EXPECT_EQ(reader.cuiml.ListBoxValuesIDC(0), (ListItemData{1, 70000}));
  EXPECT_NE(reader.cuiml.get_strUIML().find("mintLists:1\r\r\nmvarListBoxTypeID:"),
            std::string::npos);
}

// Each case puts `parts` between a first label and a last one, late; the error must end the walk
// before late is counted.
struct WalkError {
  const char* name;
  std::string parts;  // after a label "L"
  const char* description;
};

void PrintTo(const WalkError& error, std::ostream* out) { *out << error.name; }

class UimlWalkErrors : public testing::TestWithParam<WalkError> {};

TEST_P(UimlWalkErrors, EndTheWalkWithTheDescriptionAndKeepWhatWasStored) {
  UimlReader reader;
  ASSERT_TRUE(reader.Read(
      "<uiml><part class='VB.Label' id='l'><content><constant value='L'/></content></part>" +
      GetParam().parts + "<part class='VB.Label' id='late'/></uiml>"));
  EXPECT_EQ(reader.cuiml.get_strUIML(), GetParam().description);
  // One label counted: late was never reached, while L, stored before the error, stays.
  EXPECT_EQ(reader.cuiml.get_longLabelsCount(), 1);
  EXPECT_EQ(Text(reader.cuiml.LabelsValueID(0)), "L");
}

// x is no number; 40000 is beyond a 16-bit combo datum; a first box with texts but no data, or
// data but no texts, has an empty working list at its summary.
INSTANTIATE_TEST_SUITE_P(
    Cases, UimlWalkErrors,
    testing::Values(
        WalkError{"ItemDatumNotANumber", ComboBox("c", {"x"}, {"A"}), "Type mismatch"},
        WalkError{"ComboItemDatumBeyond16Bits", ComboBox("c", {"40000"}, {"A"}), "Overflow"},
        WalkError{"TextsButNeverAnyItemData", ComboBox("c", {}, {"A"}), "Subscript out of range"},
        WalkError{"ItemDataButNeverAnyTexts", ComboBox("c", {"1"}, {}, "ListBox"),
                  "Subscript out of range"}),
    [](const testing::TestParamInfo<WalkError>& test) { return test.param.name; });

// A document of `parts` structure parts under one root element.
std::string StructureParts(int parts) {
  // Under "*" the root counts too, so `parts` parts make parts + 1 elements.
  std::string text = "<uiml>";
  for (int i = 0; i < parts; ++i) text += "<part class='StructurePart' id='p'/>";
  return text + "</uiml>";
}

// 32767, 32768 and 32766 parts give 32768, 32769 and 32767 elements with the root.
TEST(UimlWalkLimits, ElementPositionsAre16Bit) {
  UimlReader reader;
  // 32768 elements: the position overflows after the last one, with every part counted.
  ASSERT_TRUE(reader.Read(StructureParts(32767)));
  EXPECT_EQ(reader.cuiml.get_strUIML(), "Overflow");
  EXPECT_EQ(reader.cuiml.get_longStructurePartsCount(), 32767);
  // 32769 elements: it overflows before the first.
  ASSERT_TRUE(reader.Read(StructureParts(32768)));
  EXPECT_EQ(reader.cuiml.get_strUIML(), "Overflow");
  EXPECT_EQ(reader.cuiml.get_longStructurePartsCount(), 0);
  // One element fewer walks to the end.
  ASSERT_TRUE(reader.Read(StructureParts(32766)));
  // 32767 elements put n - 1 at 32766, under both overflow checks.
  EXPECT_EQ(reader.cuiml.get_longStructurePartsCount(), 32766);
  EXPECT_NE(reader.cuiml.get_strUIML(), "Overflow");
}

}  // namespace
}  // namespace pellumar
