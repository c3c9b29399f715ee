// A contact verified against the verification service stand-ins and written back into ACT!,
// read back from ACT!'s contact database afterwards.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/act/fields.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/form/control.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

namespace field = platform::act::field;

// Verifications run against the ServiceTest's servers, with their results read back from ACT!'s
// contact database.
class VerifiedWriteBackTest : public ServiceTest {
 protected:
  // One verification of the shown contact, driven to its end.
  void Verify() {
    Click("cmdVerify");
    // Verify returns only once the control is idle, so results and write-backs are complete when
    // it returns.
    DriveUntilIdle();
  }
  // Sets the mirror text directly. Verification switches write-back on only for "Y".
  void SetAutomaticUpdate(bool on) { Box("txtAutomaticUpdate").SetText(on ? "Y" : "N"); }
  // Reads the field from ACT!'s current contact, so the result depends on where the session
  // stands.
  std::string Stored(act::FieldNumber number) const { return session_->ReadField(number); }
};

struct ZipCase {
  const char* name;
  const char* zip;
  const char* phone;
  bool automatic_update;
};
// Gives gtest the case's name when it prints a failing parameter.
void PrintTo(const ZipCase& c, std::ostream* os) { *os << c.name; }

class ZipWriteBackTest : public VerifiedWriteBackTest,
                         public ::testing::WithParamInterface<ZipCase> {};

// Every case ends with the same ZIP+4, even the one whose typed ZIP is "1234", so the shown and
// stored value comes from the answer.
TEST_P(ZipWriteBackTest, TheAnsweredZipPlus4IsShownInBoldAndWritten) {
  const ZipCase& c = GetParam();
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                 "Springfield", "IL", c.zip, "USA", c.phone));
  Start(fixture);
  SetAutomaticUpdate(c.automatic_update);

  Verify();
  EXPECT_EQ(Box("txtCF_Zip", 0).Text(), "62701-1304");
  EXPECT_TRUE(Box("txtCF_Zip", 0).Font().bold);
  // Without automatic write-back, only the Update click writes the answer into ACT!.
  if (!c.automatic_update) Click("cmdUpdate");

  EXPECT_EQ(Stored(field::kZip), "62701-1304");
  EXPECT_TRUE(boxes_.Prompts().empty());
}

// The name generator makes each case's name the test name suffix, so names must stay unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ZipWriteBackTest,
    ::testing::Values(ZipCase{"WithPhone", "62701", "2175550100", false},
                      ZipCase{"WithPhoneAutomaticUpdate", "62701", "2175550100", true},
                      ZipCase{"WithoutPhone", "62701", "", false},
                      ZipCase{"OtherZipWithPhone", "1234", "2175550100", false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// What Update leaves in ACT! after a verification: the contact's own texts wherever the boxes
// hold them only as cleaned for the request, the answer's corrections, and the status record.
struct CleanedContactCase {
  const char* name;
  std::vector<act::FieldValue> contact;  // business fields; the status field holds a record
  bool servers_down;
  std::vector<act::FieldValue> corrected;  // the fields the answer changed, as written
  const char* status;                      // the status field afterwards starts with it
};
void PrintTo(const CleanedContactCase& c, std::ostream* os) { *os << c.name; }

class CleanedContactTest : public VerifiedWriteBackTest,
                           public ::testing::WithParamInterface<CleanedContactCase> {};

TEST_P(CleanedContactTest, UpdateWritesOnlyWhatTheAnswerChanged) {
  const CleanedContactCase& c = GetParam();
  // A prior status record in user field 10; a run without an answer must leave it as it is.
  constexpr char kStoredStatus[] = "AC|stored";
  std::vector<act::FieldValue> contact = c.contact;
  contact.emplace_back(field::kUser10, kStoredStatus);
  act::fixtures::ContactFixture fixture;
  fixture.Contact(contact);
  Start(fixture);
  // Stopping both servers leaves the verification without any answer.
  if (c.servers_down) {
    server1_.Stop();
    server2_.Stop();
  }

  Verify();
  Click("cmdUpdate");

  EXPECT_TRUE(boxes_.Prompts().empty());
  // Each contact field is expected unchanged unless it is listed among the corrections, where the
  // last matching correction wins.
  for (const auto& [number, value] : c.contact) {
    std::string expected = value;
    for (const auto& [corrected, written] : c.corrected) {
      if (corrected == number) expected = written;
    }
    EXPECT_EQ(Stored(number), expected) << "field " << number;
  }
  // rfind at position 0 checks that the stored status starts with the case's prefix.
  EXPECT_EQ(Stored(field::kUser10).rfind(c.status, 0), 0u) << Stored(field::kUser10);
}

// The US address is corrected in street, city and ZIP. The foreign one keeps every field. With the
// servers down, the stored record stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Contacts, CleanedContactTest,
    ::testing::Values(
        CleanedContactCase{
            "AnsweredUsAddress",
            act::fixtures::BusinessContact("Smith-Jones & Co.", "O'Brien, Patrick J.",
                                           "100 Main Street", "Springfield", "IL", "62701", "USA",
                                           "555-0199 x12"),
            false,
            {{field::kAddress1, "100 MAIN ST"},
             {field::kCity, "SPRINGFIELD"},
             {field::kZip, "62701-1304"}},
            "AC|_|"},
        CleanedContactCase{
            "ForeignAddress",
            act::fixtures::BusinessContact("Whitfield & Co.", "Dr. Alan \"Al\" Whitfield",
                                           "Hauptstrasse 1", "Berlin", "", "10115", "Germany",
                                           "+49 89 5550 1234"),
            false,
            {},
            "A#|!|"},
        CleanedContactCase{
            "NoAnswer",
            act::fixtures::BusinessContact("Smith-Jones & Co.", "O'Brien, Patrick J.",
                                           "100 Main St.", "St. Louis", "MO", "63101", "USA",
                                           "555-0199 x12"),
            true,
            {},
            "AC|stored"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Three contacts in one batch with automatic write-back, so each answer is written as the batch
// moves on.
TEST_F(VerifiedWriteBackTest, UpdateStaysLockedWhileABatchRuns) {
  act::fixtures::ContactFixture fixture;
  fixture
      .Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St", "Springfield",
                                              "IL", "62701", "USA", "2175550100"))
      .Contact(act::fixtures::BusinessContact("Oak Co", "Mary Jones", "200 Oak Ave", "Chicago",
                                              "IL", "60601", "USA", ""))
      .Contact(act::fixtures::BusinessContact("River Co", "Pat Taylor", "700 River Rd",
                                              "Naperville", "IL", "60540", "USA", ""));
  Start(fixture);
  control_.Form().Show();
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText("3");
  SetAutomaticUpdate(true);

  Click("cmdVerify");
  // Until the second request is out: ACT! shows the second contact, the batch still runs.
  DriveWhile([this] { return Stored(field::kContact) != "Mary Jones"; });
  // Two exchanges with the first server: one for each contact reached so far.
  ASSERT_EQ(Exchanges(server1_, 2), 2u);
  ASSERT_TRUE(control_.IsBusy());
  // The first contact's automatic write-back left the button locked: a click writes nothing.
  auto& update = control_.Form().Get<ui::Control>("cmdUpdate");
  EXPECT_FALSE(update.IsEnabledEffectively());
  // A city typed and a click posted while the button is locked must leave ACT! untouched.
  Box("txtCF_City", 0).SetText("Typed City");
  ui::PostClick(update);
  loop_.DoEvents();
  EXPECT_EQ(Stored(field::kCity), "Chicago");  // the second contact is ACT!'s current one
  // The second contact's status field is still empty, so nothing has been written for it yet.
  EXPECT_EQ(Stored(field::kUser10), "");

  DriveUntilIdle();
  EXPECT_TRUE(update.IsEnabledEffectively());
  // After the batch, each contact in turn holds its answered ZIP+4 and a status record starting
  // with "AC|".
  session_->GoToFirst();
  for (const char* zip : {"62701-1304", "60601-2204", "60540-5512"}) {
    EXPECT_EQ(Stored(field::kZip), zip);
    EXPECT_EQ(Stored(field::kUser10).rfind("AC|", 0), 0u) << Stored(field::kUser10);
    session_->GoToNext();
  }
}

// The phone lacks an area code. The answered one is shown in the phone pane and then written by
// Update.
TEST_F(VerifiedWriteBackTest, APhoneWithoutAreaCodeTakesTheAnsweredOne) {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                 "Springfield", "IL", "62701", "USA", "555-0100"));
  Start(fixture);

  Verify();
  EXPECT_EQ(control_.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0).Text(), "217-555-0100");
  Click("cmdUpdate");

  EXPECT_EQ(Stored(field::kPhone), "217-555-0100");
}

}  // namespace
}  // namespace pellumar::testing_control
