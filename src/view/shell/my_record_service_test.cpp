// My Record against the verification service stand-ins: created at start-up from ACT!'s key,
// kept in the data folder's files and brought back by the next start of the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/registry/registry.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "view/shell/my_record.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using ::testing::HasSubstr;

constexpr char kMyRecordKeyPath[] = "HKCU\\Software\\Symantec\\ACT!\\My Record";

class MyRecordServiceTest : public ServiceTest {
 protected:
  void WriteKey(std::string_view name, std::string_view value) {
    ASSERT_EQ(platform::registry::WriteString(kMyRecordKeyPath, name, value),
              platform::registry::kSuccess);
  }
  // ACT!'s My Record: the business the service knows in Springfield.
  void WriteKnownMyRecord() {
    WriteKey("Name", "John A Smith");
    WriteKey("Company", "Acme");
    WriteKey("Address 1", "100 Main St");
    WriteKey("City", "Springfield");
    WriteKey("State", "IL");
    WriteKey("Zip", "62701");
    WriteKey("Country", "United States");
    WriteKey("Phone", "217-555-0100");
  }
  // A data file without the line end its writer puts after the text.
  std::string StoredText(std::string_view name) const {
    std::string text = DataFile(name);
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text;
  }
  void Choose(int address_type) {
    Control().Form().Get<ui::OptionButton>("OpAddress", address_type).SetValue(true);
  }
};

// A contact in Chicago the service knows, 178.27 miles from My Record by the haversine formula.
act::fixtures::ContactFixture ChicagoContact() {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Oak Partners", "Mary Jones", "200 Oak Ave",
                                                 "Chicago", "IL", "60601", "USA",
                                                 "3125550100"));
  return fixture;
}

TEST_F(MyRecordServiceTest, ARestartBringsBackMyRecordsResultsAndTheDistance) {
  WriteKnownMyRecord();
  Start(ChicagoContact());
  DriveUntilIdle();
  const std::string status = StoredText(kMyRecordStatusFileName);
  ASSERT_THAT(status, HasSubstr("|Street|217|C012-004|SPFLD|SANGAMON|6|39.801052|-89.643604|"));
  control_.cmdVerify_Click();
  DriveUntilIdle();
  ASSERT_EQ(Box("txtAddressDistance").Text(), "178.27");
  control_.cmdUpdate_Click();  // the contact's status record goes into its status field

  Restart();
  EXPECT_EQ(Exchanges(server1_, 2) + Exchanges(server2_, 0), 2u);  // nothing sent again
  EXPECT_EQ(Box("txtStatus", kMyRecordSlot).Text(), status);
  EXPECT_EQ(Box("txtAddressDistance").Text(), "178.27");

  // Writing My Record back keeps its stored status record.
  Choose(kMyRecordSlot);
  Control().cmdUpdate_Click();
  EXPECT_EQ(StoredText(kMyRecordStatusFileName), status);
}

TEST_F(MyRecordServiceTest, TheStatusCreatedAtStartUpTellsWhatWasSentAndAnswered) {
  WriteKnownMyRecord();
  Start(ChicagoContact());  // the first contact is shown while My Record is sent
  DriveUntilIdle();
  // Address, name, phone and geocode were sent and answered.
  EXPECT_THAT(StoredText(kMyRecordStatusFileName), ::testing::StartsWith("AC|_|NC|_|PC|S|GC|9|"));
}

TEST_F(MyRecordServiceTest, WhenNoServerAnswersMyRecordTheChosenAddressTypeComesBack) {
  WriteKnownMyRecord();
  server1_.Stop();
  server2_.Stop();
  Start(TwoContacts());
  ASSERT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");  // My Record while it is sent
  DriveUntilIdle();

  EXPECT_EQ(control_.mintSlot, kBusinessSlot);
  EXPECT_FALSE(control_.servers.mblnMyRecordRequest);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
  EXPECT_THAT(Pane(0).Text(), HasSubstr("Contact Customer Support"));  // the give-up message
  session_->UserNext();
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Bob Baker");
  EXPECT_EQ(control_.Form().Get<ui::Frame>("FrAddress", 0).Caption(), "Business Address");
}

}  // namespace
}  // namespace pellumar::testing_control
