// The lookup of contacts by their stored verification outcome, against ACT!'s contact view.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/act/fields.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/option_button.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace field = platform::act::field;
namespace ui = platform::ui;
using ::testing::ElementsAre;

// The status fields the lookup reads for the business and the personal address type: user field 10
// and the field numbered right after it.
constexpr act::FieldNumber kBusinessStatus = field::kUser10;
constexpr act::FieldNumber kPersonalStatus = field::kUser10 + 1;

// Contacts whose business and personal status fields hold these records.
act::fixtures::ContactFixture StoredStatuses(
    const std::vector<std::pair<std::string, std::string>>& statuses) {
  // Builds one contact per pair, in order. Each is named "Contact n", and because `n` is
  // incremented before use, the numbers start at 1 and match each pair's position.
  act::fixtures::ContactFixture fixture;
  int n = 0;
  for (const auto& [business, personal] : statuses) {
    fixture.Contact({{field::kContact, "Contact " + std::to_string(++n)},
                     {kBusinessStatus, business},
                     {kPersonalStatus, personal}});
  }
  return fixture;
}

class StatusLookupTest : public testing_control::ControlTest {
 protected:
  // Picks a lookup type by its list position in ComboLookupType. Position 0 is the empty type,
  // which only resets the lookup.
  void ChooseLookupType(int entry) {
    control_.Form().Get<ui::ComboBox>("ComboLookupType", 0).SetListIndex(entry);
  }
  // The recorded message boxes are cleared first, so assertions after a lookup see only the boxes
  // that this lookup showed.
  void Lookup() {
    boxes_.Clear();
    Click("cmdLookup0");
  }
  std::string CurrentName() { return session_->ReadField(field::kContact); }
  // The lookup button and the pointer are back to normal.
  void ExpectIdle() {
    EXPECT_TRUE(control_.Form().Get<ui::Control>("cmdLookup0").Enabled());
    EXPECT_EQ(loop_.ScreenMousePointer(), ui::vbDefault);
  }
};

TEST_F(StatusLookupTest, EachLookupTypeSearchesTheShownAddressTypesStatusField) {
  // Business fields hold AC, AE, A# and AW; personal fields hold AE, AC, AC and nothing. So lookup
  // types 1, 2 and 3 each match one business contact, while on the personal side type 1 matches
  // Contacts 2 and 3 and type 2 matches Contact 1.
  Start(StoredStatuses({{"AC|1", "AE|1"}, {"AE|2", "AC|2"}, {"A#|3", "AC|3"}, {"AW|4", ""}}));
  struct Case {
    int address_type;
    int lookup_type;
    int found;
    const char* first;
  };
  // Each case gives the address type, the lookup type, the number of matches and the contact shown
  // first, which is the earliest match in fixture order.
  for (const Case& c : std::vector<Case>{{0, 1, 1, "Contact 1"},
                                         {0, 2, 1, "Contact 2"},
                                         {0, 3, 1, "Contact 3"},
                                         {1, 1, 2, "Contact 2"},
                                         {1, 2, 1, "Contact 1"}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.address_type << " lookup " << c.lookup_type);
    ChooseAddressType(c.address_type);
    ChooseLookupType(c.lookup_type);
    Lookup();
    EXPECT_TRUE(boxes_.Shown().empty());
    // Every lookup starts from all contacts.
    EXPECT_EQ(Pane(2).Text(), std::to_string(c.found) + " record(s) found from 4 total.");
    EXPECT_EQ(session_->RecordCount(), c.found);
    EXPECT_EQ(CurrentName(), c.first);
    ExpectIdle();
  }
}

// Ticking the check box first makes its mirror "Y", so the test shows that the lookup both unticks
// it and sets the mirror back to "N".
TEST_F(StatusLookupTest, ALookupSwitchesAutomaticWriteBackOff) {
  Start(StoredStatuses({{"AC|1", ""}}));
  control_.Form().Get<ui::CheckBox>("chkAutomaticUpdate").SetValue(ui::vbChecked);
  ASSERT_EQ(Box("txtAutomaticUpdate").Text(), "Y");
  Lookup();
  EXPECT_EQ(control_.Form().Get<ui::CheckBox>("chkAutomaticUpdate").Value(), ui::vbUnchecked);
  EXPECT_EQ(Box("txtAutomaticUpdate").Text(), "N");
}

// Lookup type 1 leaves Contacts 2 and 3. Moving to Contact 3 and keeping the pane's text then
// shows that the empty type restores all three, goes back to the first and leaves the summary pane
// as it was.
TEST_F(StatusLookupTest, TheEmptyLookupTypeOnlyResetsTheLookupToItsFirstContact) {
  Start(StoredStatuses({{"AE|1", ""}, {"AC|2", ""}, {"AC|3", ""}}));
  ChooseLookupType(1);
  Lookup();
  ASSERT_EQ(session_->RecordCount(), 2);
  session_->GoToNext();
  ASSERT_EQ(CurrentName(), "Contact 3");
  const std::string pane = Pane(2).Text();

  ChooseLookupType(0);
  Lookup();
  EXPECT_EQ(session_->RecordCount(), 3);
  EXPECT_EQ(CurrentName(), "Contact 1");
  EXPECT_EQ(Pane(2).Text(), pane);
  EXPECT_TRUE(boxes_.Shown().empty());
  ExpectIdle();
}

// The second contact's lowercase "ac" is counted by lookup type 1, so the match ignores case.
// Lookup type 2 finds nothing, and the view still holds both contacts afterwards.
TEST_F(StatusLookupTest, FindingEveryContactCountsThemAndFindingNoneSaysSo) {
  Start(StoredStatuses({{"AC|1", ""}, {"ac|2", ""}}));
  const struct {
    int lookup_type;
    const char* message;
  } cases[] = {{1, "2 record(s) found from 2 total."}, {2, "No records found."}};
  for (const auto& c : cases) {
    ChooseLookupType(c.lookup_type);
    Lookup();
    EXPECT_EQ(Pane(2).Text(), c.message) << c.lookup_type;
    EXPECT_EQ(session_->RecordCount(), 2) << c.lookup_type;
  }
}

TEST_F(StatusLookupTest, TheCountStaysWhileTheUserShowsAllContactsAndMoves) {
  Start(StoredStatuses({{"AC|1", ""}, {"AE|2", ""}, {"AC|3", ""}}));
  ChooseLookupType(1);
  Lookup();
  ASSERT_EQ(Pane(2).Text(), "2 record(s) found from 3 total.");
  // Reloading the contact leaves the summary pane alone: the next verification replaces it.
  session_->UserShowAll();
  // Within the restored view of three contacts, Next then Last reach Contact 3.
  session_->UserNext();
  session_->UserLast();
  EXPECT_EQ(CurrentName(), "Contact 3");
  EXPECT_EQ(Pane(2).Text(), "2 record(s) found from 3 total.");
}

// Address type 2 is My Record: the lookup is refused with a single prompt and the control still
// ends idle.
TEST_F(StatusLookupTest, MyRecordHasNoStatusFieldToLookUpBy) {
  Start(StoredStatuses({{"AC|1", ""}}));
  ChooseAddressType(2);
  ChooseLookupType(1);
  Lookup();
  EXPECT_THAT(boxes_.Prompts(),
              ElementsAre("My Record has no status field to look up: choose the Business or "
                          "Personal address and look up again."));
  ExpectIdle();
}

}  // namespace
}  // namespace pellumar
