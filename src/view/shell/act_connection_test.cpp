#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/act/contact_database.h"
#include "platform/act/fields.h"
#include "platform/ui/controls/check_box.h"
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
  const std::string second_id_ = "C000002";  // Bob Baker's
};

TEST_F(ActEventsTest, UserMovesReloadTheContact) {
  session_->UserNext();
  EXPECT_EQ(ShownName(), "Bob Baker");
  EXPECT_EQ(ContactSentBackTo(first_id_), second_id_);
  session_->UserPrevious();
  EXPECT_EQ(ShownName(), "Ann Archer");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
}

TEST_F(ActEventsTest, RecordChangeDoesNotReloadDuringWriteBack) {
  // The write-back writes the changed boxes one after the other; a reload after the first write
  // would show ACT!'s old values in the later boxes, which then would not be written.
  Box("txtCF_Name", 0).SetText("Ann Written");
  Box("txtCF_City", 0).SetText("Salem");
  Click("cmdUpdate");
  EXPECT_EQ(session_->ReadField(act::field::kContact), "Ann Written");
  EXPECT_EQ(session_->ReadField(act::field::kCity), "Salem");
  EXPECT_EQ(ShownName(), "Ann Written");

  // Once the write-back has ended, ACT!'s writes reload the contact.
  session_->WriteField(act::field::kContact, "Ann Rewritten");
  EXPECT_EQ(ShownName(), "Ann Rewritten");
}

TEST_F(ActEventsTest, PositionChangeDoesNotReloadDuringABatch) {
  // A batch with no verification ticked sends nothing and stays under way.
  for (const char* check : {"chkAddressVerify", "chkNameVerify", "chkPhoneVerify"}) {
    control_.Form().Get<ui::CheckBox>(check).SetValue(ui::vbUnchecked);
  }
  Box("txtBatch").SetText("Y");
  Click("cmdVerify");
  ASSERT_TRUE(control_.IsBusy());
  session_->GoToNext();
  EXPECT_EQ(ShownName(), "Ann Archer");

  // An error that escapes a handler ends the batch.
  control_.HandlerFailed(std::runtime_error("Batch ended"));
  ASSERT_FALSE(control_.IsBusy());
  session_->GoToFirst();
  EXPECT_EQ(ShownName(), "Ann Archer");
  EXPECT_EQ(ContactSentBackTo(second_id_), first_id_);
}

TEST_F(ActEventsTest, ViewChangeGoesBackToTheContactLastShown) {
  // The view moves on while the control does not follow.
  GoToUnheard(second_id_);

  session_->UserSwitchView("Task List");
  EXPECT_EQ(session_->CurrentRecordId(), first_id_);
  EXPECT_EQ(ShownName(), "Ann Archer");
}

TEST_F(ActEventsTest, ViewChangeBeforeAnyContactWasShownOnlyReloads) {
  // A control started over ACT! with a database holding no contact has shown none; the two
  // contacts come through another connection, and ACT! moves to the second unheard.
  const std::string database = dir_ / "contacts.db";
  act::fixtures::ContactFixture().BuildFile(database);
  session_ = act::Session::Start(act::ContactDatabase::Open(database));
  publication_.reset();
  publication_.emplace(act::PublishApplication(session_));
  boxes_.Clear();
  Restart();
  ASSERT_EQ(boxes_.Prompts().size(), 1u);  // no contact to show
  const std::vector<std::vector<act::FieldValue>> contacts = {
      act::fixtures::BusinessContact("Alpha Inc", "Ann Archer", "1 Main St", "Boston", "MA",
                                     "02110", "USA", "6175550100"),
      act::fixtures::BusinessContact("Beta LLC", "Bob Baker", "2 Elm St", "Denver", "CO", "80202",
                                     "USA", "3035550100")};
  act::ContactDatabase::Open(database).AddContacts(contacts);
  events_->Unregister();
  session_->ResetLookup();
  session_->GoToNext();
  ASSERT_EQ(events_->Register(0), 1);
  const std::string second_id = session_->CurrentRecordId();

  session_->UserSwitchView("Task List");
  EXPECT_EQ(session_->CurrentRecordId(), second_id);
  EXPECT_EQ(ShownName(), "Bob Baker");
}

// What a view change tells when the control holds no contact view.
constexpr char kNoContactView[] = "Object variable or With block variable not set";

TEST_F(ActEventsTest, ClosingFirstUnregistersThenDropsActsObjects) {
  control_.AppClosing(true);
  EXPECT_FALSE(events_->IsRegistered());
  EXPECT_EQ(session_->DetachCount(), 0);
  // The contact view is still held: a view change sends ACT! back to the contact last shown.
  session_->GoToNext();
  control_.ViewChanged("Contacts");
  EXPECT_EQ(session_->CurrentRecordId(), first_id_);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());

  control_.AppClosing(false);
  EXPECT_EQ(session_->DetachCount(), 1);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  control_.ViewChanged("Contacts");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre(kNoContactView));
}

TEST_F(ActEventsTest, ActClosingReachesTheControl) {
  session_->Close();
  EXPECT_EQ(session_->DetachCount(), 1);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // ACT!'s objects are dropped: the control no longer calls the closed ACT!.
  control_.ViewChanged("Contacts");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre(kNoContactView));
}

TEST_F(ActEventsTest, AHandlerFailureShowsItsDescription) {
  control_.AppClosing(false);
  control_.ViewChanged("Contacts");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre(kNoContactView));
}

}  // namespace
}  // namespace pellumar
