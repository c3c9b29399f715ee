// The status-field and lookup-type choosers of a started control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/act/fields.h"
#include "platform/ui/controls/combo_box.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace field = platform::act::field;
namespace ui = platform::ui;

class ChoosersTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    act::fixtures::ContactFixture fixture;
    fixture.Contact({{field::kContact, "Ann Archer"},
                     {field::kAddress2, "AC|in address 2"},
                     {field::kUser10, "AE|in user 10"}});
    Start(fixture);
  }
  ui::ComboBox& Chooser(std::string_view name, int index) {
    return control_.Form().Get<ui::ComboBox>(name, index);
  }
  std::vector<std::string> Items(ui::ComboBox& chooser) {
    std::vector<std::string> items;
    for (int i = 0; i < chooser.ListCount(); ++i) items.push_back(chooser.List(i));
    return items;
  }
};

TEST_F(ChoosersTest, AFreshStartShowsTheDefaultsAndOffersAllStatusFieldsButTheLast) {
  struct Case {
    const char* chooser;
    const char* code_box;
    int index;
    const char* text;
    const char* code;
  };
  for (const Case& c :
       std::vector<Case>{{"ComboActStatusField", "txtComboActStatusField", 0, "User10", "59"},
                         {"ComboActStatusField", "txtComboActStatusField", 1, "User11", "60"},
                         {"ComboLookupType", "txtLookupType", 0, "_", ""}}) {
    EXPECT_EQ(Chooser(c.chooser, c.index).Text(), c.text) << c.chooser << c.index;
    EXPECT_EQ(Box(c.code_box, c.index).Text(), c.code) << c.chooser << c.index;
  }
  for (int element : {0, 1}) {
    const std::vector<std::string> items = Items(Chooser("ComboActStatusField", element));
    ASSERT_EQ(items.size(), 19u);
    EXPECT_EQ(items.front(), "Address2");
    EXPECT_EQ(items.back(), "User14");
  }
  EXPECT_THAT(Items(Chooser("ComboLookupType", 0)),
              ::testing::ElementsAre("_", "CORRECT", "INCORRECT", "NO US/CA ADDRESS"));
}

TEST_F(ChoosersTest, ClickingAnEntryMirrorsItsCode) {
  struct Case {
    const char* chooser;
    const char* code_box;
    int index;
    int entry;
    const char* code;
  };
  for (const Case& c :
       std::vector<Case>{{"ComboActStatusField", "txtComboActStatusField", 0, 0, "28"},
                         {"ComboActStatusField", "txtComboActStatusField", 1, 18, "63"},
                         {"ComboLookupType", "txtLookupType", 0, 1, "C|"},
                         {"ComboLookupType", "txtLookupType", 0, 3, "#|"},
                         {"ComboLookupType", "txtLookupType", 0, 0, ""}}) {
    Chooser(c.chooser, c.index).SetListIndex(c.entry);
    EXPECT_EQ(Box(c.code_box, c.index).Text(), c.code) << c.chooser << c.entry;
  }
}

TEST_F(ChoosersTest, TheChosenStatusFieldIsTheOneTheReloadReads) {
  EXPECT_EQ(Box("txtStatus", 0).Text(), "AE|in user 10");
  Chooser("ComboActStatusField", 0).SetListIndex(0);  // "Address2"
  Click("cmdContact");
  EXPECT_EQ(Box("txtStatus", 0).Text(), "AC|in address 2");
}

TEST_F(ChoosersTest, SelectingASavedFieldShowsItUnlessTheListLacksIt) {
  control_.choosers.SelectPersonalStatusField(0);
  EXPECT_EQ(Chooser("ComboActStatusField", 1).Text(), "Address2");
  EXPECT_EQ(Chooser("ComboActStatusField", 1).ListIndex(), 0);
  EXPECT_EQ(Box("txtComboActStatusField", 1).Text(), "28");

  // "User15" (64) is in the tables but not offered: the choice stays.
  for (std::int16_t index : {19, -1}) {
    control_.choosers.SelectBusinessStatusField(index);
    EXPECT_EQ(Chooser("ComboActStatusField", 0).Text(), "User10") << index;
    EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "59") << index;
  }
  EXPECT_TRUE(boxes_.Shown().empty());
}

// The line each chooser's list opens at follows its default, the saved entry selected and the
// user's choice; 19 status fields, 8 rows a page: no further than entry 11.
TEST_F(ChoosersTest, EachListOpensAtTheEntryShownAsFarAsItsLastPage) {
  ui::ComboBox& business = Chooser("ComboActStatusField", 0);
  ui::ComboBox& personal = Chooser("ComboActStatusField", 1);
  EXPECT_EQ(business.TopIndex(), 11);  // "User10", entry 14
  EXPECT_EQ(personal.TopIndex(), 11);  // "User11", entry 15
  EXPECT_EQ(Chooser("ComboLookupType", 0).TopIndex(), 0);
  business.SetDroppedDown(true);
  EXPECT_EQ(business.TopIndex(), 11);
  EXPECT_EQ(business.HighlightedIndex(), 14);
  business.SetDroppedDown(false);

  control_.choosers.SelectBusinessStatusField(3);
  control_.choosers.SelectPersonalStatusField(9);
  EXPECT_EQ(business.TopIndex(), 3);
  EXPECT_EQ(personal.TopIndex(), 9);
  control_.choosers.SelectBusinessStatusField(19);  // not offered: nothing changes
  EXPECT_EQ(business.TopIndex(), 3);
  business.SetListIndex(6);  // the user's choice
  EXPECT_EQ(business.TopIndex(), 6);
  EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "51");
}

TEST_F(ChoosersTest, SelectingALookupTypeShowsItAndAnUnknownOneRaises) {
  control_.choosers.SelectLookupType(2);
  EXPECT_EQ(Chooser("ComboLookupType", 0).Text(), "INCORRECT");
  EXPECT_EQ(Box("txtLookupType", 0).Text(), "E|");
  EXPECT_THROW(control_.choosers.SelectLookupType(4), platform::text::RuntimeError);
  EXPECT_EQ(Box("txtLookupType", 0).Text(), "E|");
}

}  // namespace
}  // namespace pellumar
