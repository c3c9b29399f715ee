// Polling on the service client with requests answered by fakes: an accepted answer, a refused
// one and a held one, and what each asks of the rest of the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/timer.h"
#include "view/service/server_list.h"
#include "view/service/service_client_test_fixture.h"

namespace pellumar::testing_service {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// An answer that parses, its address fully coded, echoing the customer identifier.
constexpr char kAcceptedAnswer[] =
    "<RecordSet><CustomerID>123456789</CustomerID><Record>"
    "<AddressStatusCode>9</AddressStatusCode><Address>100 MAIN ST</Address>"
    "</Record></RecordSet>";

class PollingTest : public ServiceClientTest {
 protected:
  PollingTest() {
    memory_.settings = memory_.settings.With(settings::kSupportPhone, "1-800-555-0142");
    ShowContact();
  }

  bool Shows(std::string_view indicator, int element) {
    return client_.Form().Get<ui::Image>(indicator).GetPicture() ==
           client_.Form().Get<ui::Image>("imgNet", element).GetPicture();
  }
};

TEST_F(PollingTest, AnAcceptedAnswerIsSavedMaskedAndTheRunGoesOn) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer{kAcceptedAnswer}; };
  Send();

  client_.Timer1_Timer();

  EXPECT_THAT(client_.calls, ElementsAre("ExchangeStarting", "AnswerArrived(contact)"));
  EXPECT_FALSE(client_.run.cursor.mblnRequestPending());
  EXPECT_FALSE(client_.servers.mobjXMLHTTP);
  EXPECT_EQ(client_.Form().Get<ui::Timer>("Timer1").Interval(), 0);
  EXPECT_EQ(client_.words.mstrAddressCode, "AC");
  EXPECT_EQ(client_.results.mstrAddress[0], "100 MAIN ST");
  const std::string saved = DataFile("PellumarResponse.xml");
  EXPECT_THAT(saved, HasSubstr("<CustomerID>000000000</CustomerID>"));
  EXPECT_THAT(saved, Not(HasSubstr(kCustomerId)));
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), "<missing>");
  EXPECT_TRUE(Shows("imgNet1", 0));  // answered; the end of the run shows it in use
  EXPECT_EQ(client_.servers.mintAttempt, 1);
}

TEST_F(PollingTest, MyRecordsAnswerIsKeptForMyRecord) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer{kAcceptedAnswer}; };
  client_.run.Advance(RunEvent::kMyRecordChosen);
  Send();

  client_.Timer1_Timer();

  EXPECT_THAT(client_.calls, ElementsAre("ExchangeStarting", "AnswerArrived(My Record)"));
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), DataFile("PellumarResponse.xml"));
}

TEST_F(PollingTest, ARefusedAnswerFailsOverToTheOtherServerAndSendsAgain) {
  answer_ = [](std::string_view, std::string_view) {
    return FakeAnswer{.response_text = "", .status_text = "Internal Server Error"};
  };
  Send();

  client_.Timer1_Timer();

  EXPECT_THAT(client_.calls, ElementsAre("ExchangeStarting", "SendAgain(contact)"));
  EXPECT_EQ(client_.servers.mstrCurrentURL, kUrl2);
  EXPECT_EQ(client_.servers.mintAttempt, 2);
  EXPECT_EQ(client_.results.mstrAddressMessage[0], "Internal Server Error");
  EXPECT_EQ(Pane(0), "ERROR:Internal Server Error .Trying again with next server...");
  EXPECT_EQ(ReadServerList(client_.environment, client_.servers, client_.texts), kUrl2);
  EXPECT_TRUE(Shows("imgNet1", 4));  // not usable
  EXPECT_THAT(boxes_.Prompts(), IsEmpty());
}

TEST_F(PollingTest, AHeldAnswerTimesOutAndTheLastAttemptGivesUp) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer::Held(); };
  client_.Form().Get<ui::Slider>("SliderRequestsAttempts").SetValue(1);
  client_.servers.mintAttempt = 2;
  Send();
  client_.Timer1_Timer();  // still under way
  ASSERT_TRUE(client_.run.cursor.mblnRequestPending());

  clock_.Advance(std::chrono::seconds(client_.servers.mintTimeOutSecs));
  client_.TimeTimer_Timer();

  EXPECT_THAT(client_.calls, ElementsAre("ExchangeStarting", "ServersGaveUp"));
  EXPECT_EQ(client_.servers.mintAttempt, 1);
  EXPECT_EQ(client_.servers.mstrCurrentURL, kUrl2);
  EXPECT_EQ(Pane(0),
            "ERROR:Time out, Communication ERROR .All Servers are not available, Please Try Later "
            "or Contact Customer Support 1-800-555-0142");
  EXPECT_EQ(sent_.size(), 1u);
}

}  // namespace
}  // namespace pellumar::testing_service
