// ACT! moving to another contact, or the user changing the contact, while a verification's answer
// is out, met by the real control with the verification service stand-ins as its servers: the
// answer is used only for the contact as it was asked for. ACT!'s contact database is read back
// afterwards.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/act/contact_database.h"
#include "platform/act/fields.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/form/control.h"
#include "verification-server/verification_server.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using verification_server::FaultKind;
namespace field = platform::act::field;

// The fields of every contact, by record identifier.
using Contents = std::map<std::string, std::vector<std::string>>;

class ActMovesTest : public ServiceTest {
 protected:
  // Four contacts the service knows, from a database file: "Acme" (its answer corrects its
  // street, city and ZIP), "Lakeside Co" (its answer corrects its street), "Oak Co", "River Co".
  void StartOnFourContacts() {
    act::fixtures::ContactFixture fixture;
    fixture
        .Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                "Springfield", "IL", "62701", "USA", "2175550100"))
        .Contact(act::fixtures::BusinessContact("Lakeside Co", "Heck Darnit", "500 Lake Shore Dr",
                                                "Chicago", "IL", "60611", "USA", "3125550144"))
        .Contact(act::fixtures::BusinessContact("Oak Co", "Mary Jones", "200 Oak Ave", "Chicago",
                                                "IL", "60601", "USA", ""))
        .Contact(act::fixtures::BusinessContact("River Co", "Pat Taylor", "700 River Rd",
                                                "Naperville", "IL", "60540", "USA", ""));
    fixture.BuildFile(database_);
    Start(act::ContactDatabase::Open(database_));
    Box("txtAutomaticUpdate").SetText("Y");
  }

  // What ACT!'s database file holds.
  Contents Stored() const {
    const auto database = act::ContactDatabase::Open(database_);
    Contents contents;
    for (const act::ContactKey contact : database.Contacts()) {
      std::vector<std::string>& fields = contents[database.RecordId(contact)];
      for (const act::FieldDefinition& definition : act::StandardFields()) {
        fields.push_back(database.ReadField(contact, definition.number));
      }
    }
    return contents;
  }

  // The value of `number` among the fields Stored() lists for a contact.
  static std::string& FieldOf(std::vector<std::string>& fields, act::FieldNumber number) {
    const auto& definitions = act::StandardFields();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      if (definitions[i].number == number) return fields[i];
    }
    throw std::out_of_range("no such field");
  }

  // Waits until server 1 holds back the answer to the request it has now.
  void AnswerHeldBack() { ASSERT_TRUE(server1_.Http().WaitUntilPaused(kServerBound)); }

  const std::string database_ = dir_ / "contacts.db";
};

// What the user does while the answer is held back.
enum class UserDoes {
  kNext,            // ACT!'s next contact
  kPrevious,        // ACT!'s previous contact
  kLookUpRiverCo,   // a lookup in ACT! that holds "River Co" only
  kSwitchView,      // the user switches ACT!'s view
  kChoosePersonal,  // a click on the Personal address type
};

struct MoveCase {
  const char* name;
  const char* start;  // the contact Verify is clicked on
  bool batch;         // a batch of 3 records, its second answer held back; else one verification
  UserDoes user;
  const char* shown_company;  // the contact the panel shows afterwards
  // What status pane 2 says at once; empty when the run goes on and takes its answer.
  std::string stopped_message;
  // The ZIP Code "Acme" holds with its own answer afterwards; nullptr: it holds no answer. Every
  // other contact is as it was.
  const char* acme_zip;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class UserMoveTest : public ActMovesTest, public ::testing::WithParamInterface<MoveCase> {
 protected:
  void Do(UserDoes user) {
    switch (user) {
      case UserDoes::kNext: session_->UserNext(); break;
      case UserDoes::kPrevious: session_->UserPrevious(); break;
      case UserDoes::kLookUpRiverCo:
        ASSERT_TRUE(session_->UserLookup(field::kCompany, "River"));
        break;
      case UserDoes::kSwitchView: session_->UserSwitchView("Groups"); break;
      case UserDoes::kChoosePersonal:
        ui::PostClick(Form().Get<ui::Control>("OpAddress", 1));
        loop_.DoEvents();
        break;
    }
  }
};

TEST_P(UserMoveTest, AnAnswerIsUsedOnlyForItsOwnContact) {
  const MoveCase& c = GetParam();
  StartOnFourContacts();
  Contents expected = Stored();
  session_->UserGoTo(c.start);
  if (c.batch) {
    Box("txtBatch").SetText("Y");
    Box("txtRecordsNumber").SetText("3");
  } else {
    server1_.Script({FaultKind::kPauseBeforeStatusLine});
  }

  Click("cmdVerify");
  if (c.batch) {
    ASSERT_EQ(Exchanges(server1_, 1), 1u);
    server1_.Script({FaultKind::kPauseBeforeStatusLine});
    // Until the batch has moved ACT! on to its second contact and sent for it.
    DriveWhile([this, &c] { return session_->CurrentRecordId() == c.start; });
  }
  AnswerHeldBack();
  Do(c.user);
  const bool stopped = !c.stopped_message.empty();
  EXPECT_EQ(control_.IsBusy(), !stopped);
  EXPECT_EQ(Locked(), !stopped);
  if (stopped) {
    EXPECT_EQ(Pane(2).Text(), c.stopped_message);
  }
  server1_.Http().EndPause();
  const std::size_t sent = c.batch ? 2 : 1;
  ASSERT_EQ(Exchanges(server1_, sent), sent);
  DriveUntilIdle();
  Form().Get<ui::Timer>("Timer1").Fire();  // a late answer is not read

  EXPECT_EQ(Exchanges(server1_, sent), sent);
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), c.shown_company);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(boxes_.Prompts().empty());
  Contents stored = Stored();
  const std::string& acme_status = FieldOf(stored["C000001"], field::kUser10);
  EXPECT_EQ(acme_status.rfind("AC|", 0) == 0, c.acme_zip != nullptr) << acme_status;
  if (c.acme_zip != nullptr) {
    std::vector<std::string>& acme = expected["C000001"];
    FieldOf(acme, field::kAddress1) = "100 MAIN ST";
    FieldOf(acme, field::kCity) = "SPRINGFIELD";
    FieldOf(acme, field::kZip) = c.acme_zip;
    FieldOf(acme, field::kUser10) = acme_status;
  }
  EXPECT_EQ(stored, expected);
}

const std::string kSingleStopped =
    "Verification stopped: ACT! moved to another contact before the answer for Heck Darnit "
    "came, so the answer is not used.";
const std::string kBatchStopped =
    "Batch stopped after 1 contact(s): ACT! moved to another contact before the answer for "
    "Heck Darnit came, so the answer is not used.";

// clang-format off
const MoveCase kMoves[] = {
    {"Next",               "C000002", false, UserDoes::kNext,           "Oak Co",   kSingleStopped, nullptr},
    {"Previous",           "C000002", false, UserDoes::kPrevious,       "Acme",     kSingleStopped, nullptr},
    {"LookUpAnother",      "C000002", false, UserDoes::kLookUpRiverCo,  "River Co", kSingleStopped, nullptr},
    {"SwitchView",         "C000001", false, UserDoes::kSwitchView,     "Acme",     "",             "62701-1304"},
    {"ChoosePersonal",     "C000001", false, UserDoes::kChoosePersonal, "Acme",     "",             "62701-1304"},
    {"BatchNext",          "C000001", true,  UserDoes::kNext,           "Oak Co",   kBatchStopped,  "62701-1304"},
    {"BatchLookUpAnother", "C000001", true,  UserDoes::kLookUpRiverCo,  "River Co", kBatchStopped,  "62701-1304"},
    {"BatchSwitchView",    "C000001", true,  UserDoes::kSwitchView,     "Acme",     kBatchStopped,  "62701-1304"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Moves, UserMoveTest, ::testing::ValuesIn(kMoves),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The user writes a field of "Acme" in ACT! while its answer is held back.
struct EditCase {
  const char* name;
  bool personal;  // the Personal address is verified, else the Business one
  act::FieldNumber field;
  const char* value;
  bool automatic_update;  // else the user clicks Update after the answer
  // What status pane 2 says at once; empty when the answer is used.
  std::string stopped_message;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class UserEditTest : public ActMovesTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UserEditTest, WhatTheUserWritesIsNeverUndoneByTheAnswer) {
  const EditCase& c = GetParam();
  StartOnFourContacts();
  if (!c.automatic_update) Box("txtAutomaticUpdate").SetText("N");
  Contents expected = Stored();
  session_->UserGoTo("C000001");
  if (c.personal) Form().Get<ui::OptionButton>("OpAddress", 1).SetValue(true);
  server1_.Script({FaultKind::kPauseBeforeStatusLine});

  Click("cmdVerify");
  AnswerHeldBack();
  session_->WriteField(c.field, c.value);
  const bool stopped = !c.stopped_message.empty();
  EXPECT_EQ(control_.IsBusy(), !stopped);
  if (stopped) {
    EXPECT_EQ(Pane(2).Text(), c.stopped_message);
  }
  server1_.Http().EndPause();
  ASSERT_EQ(Exchanges(server1_, 1), 1u);
  DriveUntilIdle();
  Form().Get<ui::Timer>("Timer1").Fire();  // a late answer is not read
  if (!c.automatic_update) Click("cmdUpdate");

  EXPECT_FALSE(Locked());
  EXPECT_TRUE(boxes_.Prompts().empty());
  Contents stored = Stored();
  std::vector<std::string>& acme = expected["C000001"];
  FieldOf(acme, c.field) = c.value;
  if (!stopped) {
    FieldOf(acme, field::kAddress1) = "100 MAIN ST";
    FieldOf(acme, field::kCity) = "SPRINGFIELD";
    FieldOf(acme, field::kZip) = "62701-1304";
    const std::string& status = FieldOf(stored["C000001"], field::kUser10);
    EXPECT_EQ(status.rfind("AC|", 0), 0u) << status;
    FieldOf(acme, field::kUser10) = status;
  }
  EXPECT_EQ(stored, expected);
}

// clang-format off
const EditCase kEdits[] = {
    {"Company",              false, field::kCompany,     "Renamed Inc", true,
     "Verification stopped: Company changed in ACT! before the answer for John A Smith came, so "
     "the answer is not used."},
    {"City",                 false, field::kCity,        "Evanston",    true,
     "Verification stopped: City changed in ACT! before the answer for John A Smith came, so the "
     "answer is not used."},
    {"CompanyThenUpdate",    false, field::kCompany,     "Renamed Inc", false,
     "Verification stopped: Company changed in ACT! before the answer for John A Smith came, so "
     "the answer is not used."},
    {"CityThenUpdate",       false, field::kCity,        "Evanston",    false,
     "Verification stopped: City changed in ACT! before the answer for John A Smith came, so the "
     "answer is not used."},
    {"StatusField",          false, field::kUser10,      "Call first",  true,
     "Verification stopped: Status field changed in ACT! before the answer for John A Smith came, "
     "so the answer is not used."},
    {"Zip",                  false, field::kZip,         "62702",       true,
     "Verification stopped: Zip changed in ACT! before the answer for John A Smith came, so the "
     "answer is not used."},
    // The personal name is written into a field of its own.
    {"PersonalName",         true,  field::kHomeName,    "Johnny",      true,
     "Verification stopped: Name changed in ACT! before the answer for John A Smith came, so the "
     "answer is not used."},
    // A field the answer does not concern: the answer is used whole.
    {"OtherField",           false, field::kLastResults, "Called",      true,  ""},
    {"OtherFieldThenUpdate", false, field::kLastResults, "Called",      false, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Edits, UserEditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ActMovesTest, MyRecordsAnswerStaysMyRecordsWhenActMoves) {
  WriteMyRecordKey({{"Name", "Mia Owner"},
                    {"Address 1", "400 Elm St"},
                    {"City", "Decatur"},
                    {"State", "IL"},
                    {"Zip", "62523"}});
  server1_.Script({FaultKind::kPauseBeforeStatusLine});
  StartOnFourContacts();  // start-up sends My Record
  // My Record's request is out: its name is in the request file.
  ASSERT_NE(DataFile("PellumarRequest.xml").find("Mia Owner"), std::string::npos);
  const Contents expected = Stored();
  AnswerHeldBack();

  session_->UserNext();
  // My Record is no contact of ACT!'s.
  EXPECT_TRUE(control_.IsBusy());
  server1_.Http().EndPause();
  DriveUntilIdle();

  const std::string my_record = DataFile("PellumarMyRecord.xml");
  EXPECT_NE(my_record.find("<Name>Mia Owner</Name>"), std::string::npos) << my_record;
  EXPECT_NE(my_record.find("<City>DECATUR</City>"), std::string::npos) << my_record;
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "Lakeside Co");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Stored(), expected);
}

}  // namespace
}  // namespace pellumar::testing_control
