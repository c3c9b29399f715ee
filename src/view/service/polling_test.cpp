// Collecting an answer through the real control against the verification service stand-in on
// 127.0.0.1: what the poller hands to the parser's report.

#include <gtest/gtest.h>

#include <string>

#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using PollingTest = ServiceTest;

TEST_F(PollingTest, TheDetailedReportOfAnAnswerHoldsNoRequestMessage) {
  Start(KnownContact());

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
