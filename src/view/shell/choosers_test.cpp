// The status-field and lookup-type choosers of a started control, and the choosers' selections
// of a saved entry (start-up selects the status fields a My Record file names).

#include "view/shell/choosers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/act/fields.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/panel.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace field = platform::act::field;
namespace ui = platform::ui;

// Starts the whole control on one contact whose Address2 and User10 fields hold different status
// records, so the status box shows which field the business chooser names.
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
  // The chooser's list entries in order, read one by one through List.
  std::vector<std::string> Items(ui::ComboBox& chooser) {
    std::vector<std::string> items;
    for (int i = 0; i < chooser.ListCount(); ++i) items.push_back(chooser.List(i));
    return items;
  }
};

// Twenty status fields exist, but the choosers list only the first nineteen, Address2 to User14;
// User15 is kept in the tables alone.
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
    // Setting the list index fires the chooser's click, which mirrors the chosen entry's code;
    // entry 18 is User14, the last one offered, and lookup entry 0 mirrors the empty code.
    Chooser(c.chooser, c.index).SetListIndex(c.entry);
    EXPECT_EQ(Box(c.code_box, c.index).Text(), c.code) << c.chooser << c.entry;
  }
}

TEST_F(ChoosersTest, TheChosenStatusFieldIsTheOneTheReloadReads) {
  // Before any choice the status record comes from User10, field 59, the business default; after
  // choosing Address2 the reload reads field 28 instead.
  EXPECT_EQ(Box("txtStatus", 0).Text(), "AE|in user 10");
  Chooser("ComboActStatusField", 0).SetListIndex(0);  // "Address2"
  Click("cmdContact");
  EXPECT_EQ(Box("txtStatus", 0).Text(), "AC|in address 2");
}

// The choosers on a panel of their own, filled as start-up fills them, each chooser's click
// handed to them as the control hands it.
class ChooserSelectionTest : public ::testing::Test {
 protected:
  // Wires each status-field chooser's click to the choosers by hand, as the control does; the
  // lookup chooser gets no handler here.
  ChooserSelectionTest() {
    for (std::int16_t i : {0, 1}) {
      panel_.ComboActStatusField[i].on_click = [this, i] {
        choosers_.ComboActStatusField_Click(i);
      };
    }
    choosers_.InitBusinessStatusFieldCombo();
    choosers_.InitPersonalStatusFieldCombo();
    choosers_.InitLookupTypeCombo();
  }
  ui::ComboBox& Chooser(std::string_view name, int index) {
    return form_->Get<ui::ComboBox>(name, index);
  }
  ui::TextBox& Box(std::string_view name, int index) {
    return form_->Get<ui::TextBox>(name, index);
  }

  // Members are built in declaration order: the clock before the loop, the form on that loop, the
  // panel on the form and the choosers on the panel, each built from the one before.
  ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  std::shared_ptr<ui::Form> form_ = std::make_shared<ui::Form>("Pellumar", loop_);
  Panel panel_{*form_};
  Choosers choosers_{panel_};
};

TEST_F(ChooserSelectionTest, SelectingASavedFieldShowsItUnlessTheListLacksIt) {
  choosers_.SelectPersonalStatusField(0);
  EXPECT_EQ(Chooser("ComboActStatusField", 1).Text(), "Address2");
  EXPECT_EQ(Chooser("ComboActStatusField", 1).ListIndex(), 0);
  EXPECT_EQ(Box("txtComboActStatusField", 1).Text(), "28");

  // "User15" (64) is in the tables but not offered: the choice stays.
  for (std::int16_t index : {19, -1}) {
    // Index 19 is User15, in the tables but not in the list, and -1 is no entry; setting the
    // list's top to either raises before text or code change.
    choosers_.SelectBusinessStatusField(index);
    EXPECT_EQ(Chooser("ComboActStatusField", 0).Text(), "User10") << index;
    EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "59") << index;
  }
  // Both failures are caught inside the choosers, so no message box is recorded.
  EXPECT_TRUE(boxes_.Shown().empty());
}

// The line each chooser's list opens at follows its default, the saved entry selected and the
// user's choice; 19 status fields, 8 rows a page: no further than entry 11.
TEST_F(ChooserSelectionTest, EachListOpensAtTheEntryShownAsFarAsItsLastPage) {
  ui::ComboBox& business = Chooser("ComboActStatusField", 0);
  ui::ComboBox& personal = Chooser("ComboActStatusField", 1);
  // Both defaults lie past entry 11, so their lists open at the last page rather than at the entry
  // itself.
  EXPECT_EQ(business.TopIndex(), 11);  // "User10", entry 14
  EXPECT_EQ(personal.TopIndex(), 11);  // "User11", entry 15
  EXPECT_EQ(Chooser("ComboLookupType", 0).TopIndex(), 0);
  // Dropping the list down keeps that page and highlights the shown entry.
  business.SetDroppedDown(true);
  EXPECT_EQ(business.TopIndex(), 11);
  EXPECT_EQ(business.HighlightedIndex(), 14);
  business.SetDroppedDown(false);

  choosers_.SelectBusinessStatusField(3);
  choosers_.SelectPersonalStatusField(9);
  // Entries 3 and 9 are within reach of a full page, so the list opens exactly at them.
  EXPECT_EQ(business.TopIndex(), 3);
  EXPECT_EQ(personal.TopIndex(), 9);
  choosers_.SelectBusinessStatusField(19);  // not offered: nothing changes
  EXPECT_EQ(business.TopIndex(), 3);
  business.SetListIndex(6);  // the user's choice
  // The click handler moves the top to the chosen entry and mirrors User2's number, 51.
  EXPECT_EQ(business.TopIndex(), 6);
  EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "51");
}

TEST_F(ChooserSelectionTest, SelectingALookupTypeShowsItAndAnUnknownOneRaises) {
  choosers_.SelectLookupType(2);
  EXPECT_EQ(Chooser("ComboLookupType", 0).Text(), "INCORRECT");
  EXPECT_EQ(Box("txtLookupType", 0).Text(), "E|");
  // Selecting a lookup type lets errors through; entry 4 is past the four listed, and the code box
  // keeps its code because the raise comes first.
  EXPECT_THROW(choosers_.SelectLookupType(4), platform::text::RuntimeError);
  EXPECT_EQ(Box("txtLookupType", 0).Text(), "E|");
}

}  // namespace
}  // namespace pellumar
