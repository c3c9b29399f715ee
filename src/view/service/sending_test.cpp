// Sending a request on the service client: what goes out, through the request factory, what is
// saved of it and what the client asks of the rest of the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/timer.h"
#include "view/display/control_helpers.h"
#include "view/service/service_client_test_fixture.h"

namespace pellumar::testing_service {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using SendingTest = ServiceClientTest;

TEST_F(SendingTest, PostsThePreparedContactToTheServerInUseAndSavesAMaskedCopy) {
  ShowContact();
  control_.display.Form().Get<ui::Slider>("SliderTimerTimeOut").SetValue(9);
  auto& phone = control_.display.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0);
  phone.SetBackColor(0xD5E6E0);  // the Business look
  SetFontBold(phone, true);

  Send();

  // Preparing the request resets the phone box to white, not bold, whatever its look.
  EXPECT_EQ(phone.BackColor(), 0xFFFFFFu);
  EXPECT_FALSE(phone.Font().bold);

  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].url, kUrl1);
  EXPECT_THAT(sent_[0].body, HasSubstr("<CustomerID>123456789</CustomerID>"));
  EXPECT_THAT(sent_[0].body, HasSubstr("<Address>100 Main St</Address>"));
  EXPECT_THAT(sent_[0].body, HasSubstr("<Phone>217-555-0100</Phone>"));
  // The saved request has the customer identifier masked; the placeholder names the server.
  const std::string saved = DataFile("PellumarRequest.xml");
  EXPECT_THAT(saved, HasSubstr("<CustomerID>000000000</CustomerID>"));
  EXPECT_THAT(saved, Not(HasSubstr(kCustomerId)));
  EXPECT_THAT(DataFile("PellumarResponse.xml"), HasSubstr("Server1ResponseRequested"));
  EXPECT_EQ(Box("txtStatus").Text(), "Ending Address check request...");

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting"));
  EXPECT_TRUE(control_.state.run.Cursor().mblnRequestPending());
  EXPECT_EQ(control_.client.ServerStatus().mintTimeOutSecs, 9);
  EXPECT_EQ(control_.client.ServerStatus().mdtRequestStart, clock_.WallNow());
  EXPECT_EQ(control_.display.Form().Get<ui::Timer>("Timer1").Interval(), 600);
  EXPECT_TRUE(control_.client.ServerStatus().mblnServer1Requested);
  // Server 1's indicator shows the posted request.
  EXPECT_EQ(control_.display.Form().Get<ui::Image>("imgNet1").GetPicture(),
            control_.display.Form().Get<ui::Image>("imgNet", 3).GetPicture());
  EXPECT_THAT(boxes_.Prompts(), IsEmpty());
}

TEST_F(SendingTest, AContactWithNothingToVerifyGoesOnWithTheRunUnsent) {
  // No name, no phone and an address abroad: nothing can go out.
  Box("txtCF_Address1").SetText("1 Hauptstrasse");
  Box("txtCF_City").SetText("Berlin");
  Box("txtCF_Country").SetText("Germany");

  Send();

  EXPECT_THAT(sent_, IsEmpty());
  EXPECT_THAT(control_.calls, ElementsAre("NothingToSend"));
  EXPECT_FALSE(control_.state.run.Cursor().mblnRequestPending());
  EXPECT_EQ(DataFile("PellumarRequest.xml"), "<missing>");
}

TEST_F(SendingTest, NoVerificationTickedSendsAndResetsNothing) {
  ShowContact();
  for (const char* check : {"chkAddressVerify", "chkNameVerify", "chkPhoneVerify"}) {
    control_.display.Form().Get<ui::CheckBox>(check).SetValue(ui::vbUnchecked);
  }

  Send();

  EXPECT_THAT(sent_, IsEmpty());
  EXPECT_THAT(control_.calls, IsEmpty());
  EXPECT_EQ(Box("txtCF_Name").Text(), "John A Smith");
}

TEST_F(SendingTest, ARequestThatCannotBeMadeEndsTheExchange) {
  ShowContact();
  control_.client.SetRequestFactory([]() -> std::unique_ptr<ServiceRequest> {
    throw platform::text::RuntimeError(platform::text::kInvalidCall);
  });

  Send();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "ExchangeFailed"));
  EXPECT_FALSE(control_.state.run.Cursor().mblnRequestPending());
}

TEST_F(SendingTest, PreparingShowsTheCleanedContactBeforeTheAddressCheckBoxClicks) {
  ShowContact();
  Box("txtCF_Company").SetText("  Acme  ");
  Box("txtCF_Country").SetText("Germany");  // abroad: the address is not verified
  SetFontBold(Box("txtCF_City"), true);
  Box("txtGender").SetText("M");
  auto& address_check = control_.display.Form().Get<ui::CheckBox>("chkAddressVerify");
  ASSERT_EQ(address_check.Value(), ui::vbChecked);
  // What the boxes show when the check box's Click runs.
  std::string company_at_click = "<no click>";
  address_check.on_click = [&] { company_at_click = Box("txtCF_Company").Text(); };

  Send();

  EXPECT_EQ(company_at_click, "Acme");
  EXPECT_EQ(address_check.Value(), ui::vbUnchecked);
  EXPECT_EQ(Box("txtGender").Text(), "_");
  EXPECT_FALSE(Box("txtCF_City").Font().bold);
  ASSERT_EQ(sent_.size(), 1u);  // the name and the phone still go out
}

}  // namespace
}  // namespace pellumar::testing_service
