/*
 * Tests the order in which a sheet drives a PropertyPage. SelectControls raises SelectionChanged.
 * Apply raises ApplyChanges only while the page is Changed, and it clears the flag only when that
 * event succeeds. The fixture's handlers log each event into events_, so a test can check their
 * order and count. NoProperties gives targets with no properties, because only the size of the
 * selection matters here.
 */
#include "platform/ui/dialogs/property_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// A target with no properties; these tests need only something to select.
class NoProperties final : public PropertyTarget {
 public:
  bool HasProperty(std::string_view) const override { return false; }
  com::Variant GetProperty(std::string_view) const override { return {}; }
  void SetProperty(std::string_view, const com::Variant&) override {}
};

class PropertyPageTest : public ::testing::Test {
 protected:
  PropertyPageTest() {
    page_.on_selection_changed = [this] {
      events_.push_back("SelectionChanged " + std::to_string(page_.SelectedControls().size()));
    };
    page_.on_apply_changes = [this] { events_.push_back("ApplyChanges"); };
  }

  // Declared in construction order: the loop needs the clock and the page needs the loop.
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  PropertyPage page_{"Settings", loop_};
  std::vector<std::string> events_;
};

TEST_F(PropertyPageTest, TheSheetSelectsAndAppliesOnlyWhatChanged) {
  // Logs "SelectionChanged 2". The first Apply returns early, the second raises ApplyChanges and
  // clears Changed, and the third returns early again, so ApplyChanges is logged exactly once.
  page_.SelectControls({std::make_shared<NoProperties>(), std::make_shared<NoProperties>()});
  page_.Apply();  // nothing edited: nothing to write
  page_.SetChanged(true);
  page_.Apply();
  EXPECT_FALSE(page_.Changed());
  page_.Apply();
  EXPECT_THAT(events_, ElementsAre("SelectionChanged 2", "ApplyChanges"));
}

TEST_F(PropertyPageTest, AFailedEventIsShownAndAFailedApplyLeavesThePageChanged) {
  // The failing events' errors are shown as message boxes, and this sink records their prompts.
  RecordingMessageBoxSink boxes;
  page_.on_selection_changed = [] { throw text::RuntimeError(text::kSubscriptOutOfRange); };
  page_.on_apply_changes = [] { throw text::RuntimeError(text::kTypeMismatch); };
  page_.SelectControls({std::make_shared<NoProperties>()});
  page_.SetChanged(true);
  // ApplyChanges throws, so RaiseEvent reports failure and Apply returns before clearing changed_.
  page_.Apply();
  EXPECT_TRUE(page_.Changed());
  EXPECT_THAT(boxes.Prompts(), ElementsAre("Subscript out of range", "Type mismatch"));
}

}  // namespace
}  // namespace platform::ui
