#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/act/fields.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace files = platform::files;
namespace ui = platform::ui;
using ::testing::ElementsAre;
using testing_control::TwoContacts;

class ActEventsTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Start(TwoContacts());
    ASSERT_THAT(boxes_.Prompts(), ElementsAre());
    first_id_ = session_->CurrentRecordId();
  }

  std::string ShownName() { return Box("txtCF_Name", 0).Text(); }

  std::string first_id_;
};

TEST_F(ActEventsTest, UserMovesReloadTheContact) {
  session_->UserNext();
  EXPECT_EQ(ShownName(), "Bob Baker");
  EXPECT_EQ(control_.act.mstrLastContactID, session_->CurrentRecordId());
  session_->UserPrevious();
  EXPECT_EQ(ShownName(), "Ann Archer");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
}

TEST_F(ActEventsTest, RecordChangeDoesNotReloadDuringWriteBack) {
  control_.act.mblnUpdating = true;
  session_->WriteField(act::field::kContact, "Ann Written");
  EXPECT_EQ(ShownName(), "Ann Archer");

  control_.act.mblnUpdating = false;
  session_->WriteField(act::field::kContact, "Ann Rewritten");
  EXPECT_EQ(ShownName(), "Ann Rewritten");
}

TEST_F(ActEventsTest, PositionChangeDoesNotReloadDuringABatch) {
  control_.state.run.Advance(RunEvent::kBatchChosen);
  session_->GoToNext();
  EXPECT_EQ(ShownName(), "Ann Archer");

  control_.state.run.Advance(RunEvent::kEnded);
  session_->GoToFirst();
  EXPECT_EQ(ShownName(), "Ann Archer");
  EXPECT_EQ(control_.act.mstrLastContactID, first_id_);
}

TEST_F(ActEventsTest, ViewChangeGoesBackToTheContactLastShown) {
  // The view moves on while the control does not follow.
  control_.state.run.Advance(RunEvent::kBatchChosen);
  session_->GoToNext();
  control_.state.run.Advance(RunEvent::kEnded);

  session_->UserSwitchView("Task List");
  EXPECT_EQ(session_->CurrentRecordId(), first_id_);
  EXPECT_EQ(ShownName(), "Ann Archer");
}

TEST_F(ActEventsTest, ViewChangeBeforeAnyContactWasShownOnlyReloads) {
  control_.state.run.Advance(RunEvent::kBatchChosen);
  session_->GoToNext();
  control_.state.run.Advance(RunEvent::kEnded);
  control_.act.mstrLastContactID.clear();

  session_->UserSwitchView("Task List");
  EXPECT_NE(session_->CurrentRecordId(), first_id_);
  EXPECT_EQ(ShownName(), "Bob Baker");
}

TEST_F(ActEventsTest, ClosingFirstUnregistersThenDropsActsObjects) {
  control_.AppClosing(true);
  EXPECT_FALSE(events_->IsRegistered());
  EXPECT_NE(control_.act.objApp, nullptr);
  EXPECT_NE(control_.act.objView, nullptr);
  EXPECT_EQ(session_->DetachCount(), 0);

  control_.AppClosing(false);
  EXPECT_EQ(session_->DetachCount(), 1);
  EXPECT_EQ(control_.act.objApp, nullptr);
  EXPECT_EQ(control_.act.objViews, nullptr);
  EXPECT_EQ(control_.act.objView, nullptr);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
}

TEST_F(ActEventsTest, ActClosingReachesTheControl) {
  session_->Close();
  EXPECT_EQ(session_->DetachCount(), 1);
  EXPECT_EQ(control_.act.objApp, nullptr);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
}

TEST_F(ActEventsTest, AHandlerFailureShowsItsDescription) {
  control_.AppClosing(false);
  control_.ViewChanged("Contacts");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre("Object variable or With block variable not set"));
}

}  // namespace
}  // namespace pellumar
