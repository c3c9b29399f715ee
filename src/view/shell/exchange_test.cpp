// An exchange through the whole control, with the verification service stand-in on 127.0.0.1 or
// with requests answered by fakes: what the poller hands on, and the run it continues.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/timer.h"
#include "view/service/fake_service_request.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using ExchangeTest = ServiceTest;

TEST_F(ExchangeTest, TheDetailedReportOfAnAnswerHoldsNoRequestMessage) {
  Start(KnownContact());

  Click("cmdVerify");
  ASSERT_NE(Pane(0).Text().find("Verification requested..."), std::string::npos);
  DriveUntilIdle();

  ASSERT_EQ(Box("txtStatus", 0).Text().rfind("AC|", 0), 0u) << Box("txtStatus", 0).Text();
  const std::string& report = Pane(1).Text();
  EXPECT_EQ(report.find("Verification requested..."), std::string::npos) << report;
  EXPECT_EQ(report.rfind("A01-Address:", 0), 0u) << report;  // the report's first section
}

// The control's request factory: a send goes through the request it makes, and the poller
// collects that request's answer, with no server involved.
TEST_F(ControlTest, SendsThroughTheRequestFactoryAndCollectsItsAnswer) {
  Start(TwoContacts());
  std::vector<std::string> sent;
  requests_.MakeWith(FakeRequests([&sent](std::string_view, std::string_view body) {
    sent.emplace_back(body);
    return FakeAnswer{"<RecordSet><Record><Address>1 MAIN ST</Address></Record></RecordSet>"};
  }));

  Click("cmdVerify");
  ASSERT_TRUE(requests_.Held());
  Control().Form().Get<ui::Timer>("Timer1").Fire();

  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("<Address>1 Main St</Address>"), std::string::npos) << sent[0];
  EXPECT_FALSE(requests_.Held());
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "1 MAIN ST");
  EXPECT_NE(Box("txtStatus", 0).Text().find('|'), std::string::npos);  // a status record
}

// During a batch each answer shows the Address Status Report once, with the processing time.
TEST_F(ControlTest, EachAnswerOfABatchShowsTheAddressStatusReportOnce) {
  Start(TwoContacts());
  requests_.MakeWith(FakeRequests([](std::string_view, std::string_view) {
    return FakeAnswer{"<RecordSet><Record><Address>1 MAIN ST</Address></Record></RecordSet>"};
  }));
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText("2");
  Click("cmdVerify");
  const int refreshed = Pane(2).RefreshCount();

  // The first contact's answer; the second contact is sent.
  Control().Form().Get<ui::Timer>("Timer1").Fire();

  ASSERT_EQ(requests_.Made(), 2u);
  ASSERT_TRUE(requests_.Held());
  EXPECT_EQ(Pane(2).RefreshCount() - refreshed, 1);
  EXPECT_NE(Pane(2).Text().find("Processing time"), std::string::npos) << Pane(2).Text();
}

}  // namespace
}  // namespace pellumar::testing_control
