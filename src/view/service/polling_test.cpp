// Polling on the service client with requests answered by fakes: an accepted answer, a refused
// one and a held one, and what each asks of the rest of the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/timer.h"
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

  // Whether message pane 0 holds plain text: one format throughout, not bold.
  bool PlainMessage() {
    const auto& runs = control_.display.Form().Get<ui::RichTextBox>("rtbStatus", 0).Runs();
    return runs.size() == 1 && !runs.front().format.bold;
  }
  bool Shows(std::string_view indicator, int element) {
    return control_.display.Form().Get<ui::Image>(indicator).GetPicture() ==
           control_.display.Form().Get<ui::Image>("imgNet", element).GetPicture();
  }
};

TEST_F(PollingTest, AnAcceptedAnswerIsSavedMaskedAndTheRunGoesOn) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer{kAcceptedAnswer}; };
  Send();

  control_.client.Timer1_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "AnswerArrived(contact)"));
  EXPECT_FALSE(control_.state.run.cursor.mblnRequestPending());
  EXPECT_FALSE(control_.client.servers.mobjXMLHTTP);
  EXPECT_EQ(control_.display.Form().Get<ui::Timer>("Timer1").Interval(), 0);
  EXPECT_EQ(control_.state.words.mstrAddressCode, "AC");
  EXPECT_EQ(control_.state.results.mstrAddress[0], "100 MAIN ST");
  const std::string saved = DataFile("PellumarResponse.xml");
  EXPECT_THAT(saved, HasSubstr("<CustomerID>000000000</CustomerID>"));
  EXPECT_THAT(saved, Not(HasSubstr(kCustomerId)));
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), "<missing>");
  EXPECT_TRUE(Shows("imgNet1", 0));  // answered; the end of the run shows it in use
  EXPECT_EQ(control_.client.servers.mintAttempt, 1);
}

TEST_F(PollingTest, MyRecordsAnswerIsKeptForMyRecord) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer{kAcceptedAnswer}; };
  control_.state.run.Advance(RunEvent::kMyRecordChosen);
  Send();

  control_.client.Timer1_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "AnswerArrived(My Record)"));
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), DataFile("PellumarResponse.xml"));
}

TEST_F(PollingTest, ARefusedAnswerFailsOverToTheOtherServerAndSendsAgain) {
  answer_ = [](std::string_view, std::string_view) {
    return FakeAnswer{.response_text = "", .status_text = "Internal Server Error"};
  };
  Send();

  control_.client.Timer1_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "SendAgain(contact)"));
  EXPECT_EQ(control_.client.servers.mstrCurrentURL, kUrl2);
  EXPECT_EQ(control_.client.servers.mintAttempt, 2);
  EXPECT_EQ(control_.state.results.mstrAddressMessage[0], "Internal Server Error");
  EXPECT_EQ(Pane(0), "ERROR:Internal Server Error .Trying again with next server...");
  EXPECT_TRUE(PlainMessage());
  EXPECT_EQ(ReadServerList(memory_.Get(), control_.client.servers, control_.state.texts), kUrl2);
  EXPECT_TRUE(Shows("imgNet1", 4));  // not usable
  EXPECT_THAT(boxes_.Prompts(), IsEmpty());
}

TEST_F(PollingTest, AHeldAnswerTimesOutAndTheLastAttemptGivesUp) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer::Held(); };
  control_.display.Form().Get<ui::Slider>("SliderRequestsAttempts").SetValue(1);
  control_.client.servers.mintAttempt = 2;
  Send();
  control_.client.Timer1_Timer();  // still under way
  ASSERT_TRUE(control_.state.run.cursor.mblnRequestPending());

  clock_.Advance(std::chrono::seconds(control_.client.servers.mintTimeOutSecs));
  control_.client.TimeTimer_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "ServersGaveUp"));
  EXPECT_EQ(control_.client.servers.mintAttempt, 1);
  EXPECT_EQ(control_.client.servers.mstrCurrentURL, kUrl2);
  EXPECT_EQ(Pane(0),
            "ERROR:Time out, Communication ERROR .All Servers are not available, Please Try Later "
            "or Contact Customer Support 1-800-555-0142");
  EXPECT_TRUE(PlainMessage());
  EXPECT_EQ(sent_.size(), 1u);
}

}  // namespace
}  // namespace pellumar::testing_service
