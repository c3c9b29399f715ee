// A contact verified against the verification service stand-ins and written back into ACT!,
// read back from ACT!'s contact database afterwards.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/act/fields.h"
#include "platform/ui/rich_text_box.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

namespace field = platform::act::field;

class VerifiedWriteBackTest : public ServiceTest {
 protected:
  // One verification of the shown contact, driven to its end.
  void Verify() {
    control_.cmdVerify_Click();
    DriveUntilIdle();
  }
  void SetAutomaticUpdate(bool on) { Box("txtAutomaticUpdate").SetText(on ? "Y" : "N"); }
  std::string Stored(act::FieldNumber number) const { return session_->ReadField(number); }
};

struct ZipCase {
  const char* name;
  const char* zip;
  const char* phone;
  bool automatic_update;
};
void PrintTo(const ZipCase& c, std::ostream* os) { *os << c.name; }

class ZipWriteBackTest : public VerifiedWriteBackTest,
                         public ::testing::WithParamInterface<ZipCase> {};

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
  if (!c.automatic_update) control_.cmdUpdate_Click();

  EXPECT_EQ(Stored(field::kZip), "62701-1304");
  EXPECT_TRUE(boxes_.Prompts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ZipWriteBackTest,
    ::testing::Values(ZipCase{"WithPhone", "62701", "2175550100", false},
                      ZipCase{"WithPhoneAutomaticUpdate", "62701", "2175550100", true},
                      ZipCase{"WithoutPhone", "62701", "", false},
                      ZipCase{"OtherZipWithPhone", "1234", "2175550100", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerifiedWriteBackTest, APhoneWithoutAreaCodeTakesTheAnsweredOne) {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                 "Springfield", "IL", "62701", "USA", "555-0100"));
  Start(fixture);

  Verify();
  EXPECT_EQ(control_.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0).Text(), "217-555-0100");
  control_.cmdUpdate_Click();

  EXPECT_EQ(Stored(field::kPhone), "217-555-0100");
}

}  // namespace
}  // namespace pellumar::testing_control
