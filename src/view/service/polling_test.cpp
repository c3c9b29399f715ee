// Collecting an answer through the real control against the verification service stand-in on
// 127.0.0.1: what the poller hands to the parser's report.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "common/settings.h"
#include "support/temp_dir.h"
#include "verification-server/verification_server.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using namespace std::chrono_literals;
using verification_server::FixtureTable;
using verification_server::VerificationServer;

// Safety bound of every wait on the server; never reached when the code works.
constexpr auto kBound = 30s;

class PollingTest : public ControlTest {
 protected:
  // Polls the pending request as Timer1 does until no request is pending.
  void DriveUntilIdle() {
    const auto give_up = std::chrono::steady_clock::now() + kBound;
    while (control_.servers.mblnRequestPending && std::chrono::steady_clock::now() < give_up) {
      if (control_.servers.mobjXMLHTTP) control_.servers.mobjXMLHTTP->WaitForActivity(50ms);
      control_.Timer1_Timer();
    }
    ASSERT_FALSE(control_.servers.mblnRequestPending);
  }

  std::unique_ptr<VerificationServer> server_ = [] {
    auto server = std::make_unique<VerificationServer>(
        CustomerId(), FixtureTable::Load(VERIFICATION_SERVER_FIXTURES), kBound);
    server->Start();
    return server;
  }();
  const std::string host_ = "127.0.0.1:" + std::to_string(server_->port());
  testing_support::ScopedEnv host1_{"PELLUMAR_SERVER1_HOST", host_};
  testing_support::ScopedEnv host2_{"PELLUMAR_SERVER2_HOST", host_};
};

TEST_F(PollingTest, TheDetailedReportOfAnAnswerHoldsNoRequestMessage) {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                 "Springfield", "IL", "62701", "USA",
                                                 "2175550100"));
  Start(fixture);

  control_.cmdVerify_Click();
  ASSERT_NE(control_.texts.mstrReport.find("Verification requested..."), std::string::npos);
  DriveUntilIdle();

  ASSERT_EQ(control_.words.mstrAddressCode, "AC");
  const std::string& report = control_.texts.mstrReport;
  EXPECT_EQ(report.find("Verification requested..."), std::string::npos) << report;
  EXPECT_EQ(report.rfind("<br>", 0), 0u) << report;  // every report line starts with "<br>"
}

}  // namespace
}  // namespace pellumar::testing_control
