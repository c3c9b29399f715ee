// Polling on the service client with requests answered by fakes: an accepted answer, a refused
// one and a held one, and what each asks of the rest of the control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/text_box.h"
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

// Fixture over ServiceClientTest. Before each test it sets a support phone, which ends the give-up
// message, and shows a contact in the boxes.
class PollingTest : public ServiceClientTest {
 protected:
  PollingTest() {
    memory_.settings = memory_.settings.With(settings::kSupportPhone, "1-800-555-0142");
    ShowContact();
  }

  // Whether message pane 0 holds plain text: one format throughout, not bold.
  bool PlainMessage() {
    // More than one run, or a bold run, means the pane is not plain text.
    const auto& runs = control_.display.Form().Get<ui::RichTextBox>("rtbStatus", 0).Runs();
    return runs.size() == 1 && !runs.front().format.bold;
  }
  // Compares the indicator's picture with element `element` of the imgNet image array, which tells
  // which picture index it shows.
  bool Shows(std::string_view indicator, int element) {
    return control_.display.Form().Get<ui::Image>(indicator).GetPicture() ==
           control_.display.Form().Get<ui::Image>("imgNet", element).GetPicture();
  }
};

TEST_F(PollingTest, AnAcceptedAnswerIsSavedMaskedAndTheRunGoesOn) {
  // The fake answers every request with kAcceptedAnswer.
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer{kAcceptedAnswer}; };
  Send();

  control_.client.Timer1_Timer();

  // Only the start and the arrival reach the rest of the control: no SendAgain and no give-up.
  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "AnswerArrived(contact)"));
  EXPECT_FALSE(control_.state.run.Cursor().mblnRequestPending());
  EXPECT_FALSE(control_.client.PendingRequest());
  // CollectAnswer stops polling by setting Timer1's interval to 0.
  EXPECT_EQ(control_.display.Form().Get<ui::Timer>("Timer1").Interval(), 0);
  EXPECT_EQ(control_.state.words.mstrAddressCode, "AC");
  EXPECT_EQ(control_.state.results.mstrAddress[0], "100 MAIN ST");
  const std::string saved = DataFile("PellumarResponse.xml");
  // The saved file is the masked copy: the identifier appears as nine zeros, and the real one
  // appears nowhere.
  EXPECT_THAT(saved, HasSubstr("<CustomerID>000000000</CustomerID>"));
  EXPECT_THAT(saved, Not(HasSubstr(kCustomerId)));
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), "<missing>");
  EXPECT_TRUE(Shows("imgNet1", 0));  // answered; the end of the run shows it in use
  // There was no fail-over, so the attempt count stays at 1.
  EXPECT_EQ(control_.client.ServerStatus().mintAttempt, 1);
}

TEST_F(PollingTest, MyRecordsAnswerIsKeptForMyRecord) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer{kAcceptedAnswer}; };
  // Choosing My Record as the run's subject before sending is what makes Timer1 keep the answer.
  control_.state.run.Advance(RunEvent::kMyRecordChosen);
  Send();

  control_.client.Timer1_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "AnswerArrived(My Record)"));
  // My Record stores it with its other files, once it has shown the answer.
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), "<missing>");
  // The file holds the kept answer plus CRLF, the line ending added when it is written.
  EXPECT_EQ(control_.client.TakeMyRecordAnswer() + "\r\n", DataFile("PellumarResponse.xml"));
  EXPECT_EQ(control_.client.TakeMyRecordAnswer(), "");  // handed over once
}

TEST_F(PollingTest, ARefusedMyRecordAnswerIsNotKept) {
  answer_ = [](std::string_view, std::string_view) {
    // A bare RecordSet is refused, so nothing is kept for My Record.
    return FakeAnswer{.response_text = "<RecordSet>"};
  };
  control_.state.run.Advance(RunEvent::kMyRecordChosen);
  Send();

  control_.client.Timer1_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "SendAgain(My Record)"));
  // A refused answer is still saved, with its line ending.
  EXPECT_EQ(DataFile("PellumarResponse.xml"), "<RecordSet>\r\n");
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml"), "<missing>");
  EXPECT_EQ(control_.client.TakeMyRecordAnswer(), "");
}

// An error status with an empty body is refused, and the status text becomes the slot's message.
TEST_F(PollingTest, ARefusedAnswerFailsOverToTheOtherServerAndSendsAgain) {
  answer_ = [](std::string_view, std::string_view) {
    return FakeAnswer{.response_text = "", .status_text = "Internal Server Error"};
  };
  Send();

  control_.client.Timer1_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "SendAgain(contact)"));
  // DecideFailOver moved to the second URL and counted a second attempt.
  EXPECT_EQ(control_.client.ServerStatus().mstrCurrentURL, kUrl2);
  EXPECT_EQ(control_.client.ServerStatus().mintAttempt, 2);
  EXPECT_EQ(control_.state.results.mstrAddressMessage[0], "Internal Server Error");
  // The pane shows the cause after "ERROR:", followed by the retry notice, all in one plain
  // format.
  EXPECT_EQ(Pane(0), "ERROR:Internal Server Error .Trying again with next server...");
  EXPECT_TRUE(PlainMessage());
  Servers reader;  // reads the file with a cipher of its own
  // The switch is stored: reading the server list back gives the second URL.
  EXPECT_EQ(ReadServerList(memory_.Get(), reader, control_.state.texts), kUrl2);
  EXPECT_TRUE(Shows("imgNet1", 4));  // not usable
  // No message box was raised on the way.
  EXPECT_THAT(boxes_.Prompts(), IsEmpty());
}

TEST_F(PollingTest, AHeldAnswerTimesOutAndTheLastAttemptGivesUp) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer::Held(); };
  // Only one attempt is allowed and attempt 2 is already reached, so the time-out cannot retry.
  control_.display.Form().Get<ui::Slider>("SliderRequestsAttempts").SetValue(1);
  control_.client.SetAttempt(2);
  Send();
  // A held answer never reaches done, so this tick only moves the indicator and the request stays
  // pending.
  control_.client.Timer1_Timer();  // still under way
  ASSERT_TRUE(control_.state.run.Cursor().mblnRequestPending());

  // Advancing exactly the time-out makes the elapsed seconds reach it, so the >= check fires on
  // the next tick.
  clock_.Advance(std::chrono::seconds(control_.client.ServerStatus().mintTimeOutSecs));
  control_.client.TimeTimer_Timer();

  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting", "ServersGaveUp"));
  // Giving up sets the attempt back to 1 and leaves the second URL current, with nothing re-sent.
  EXPECT_EQ(control_.client.ServerStatus().mintAttempt, 1);
  EXPECT_EQ(control_.client.ServerStatus().mstrCurrentURL, kUrl2);
  EXPECT_EQ(Pane(0),
            "ERROR:Time out, Communication ERROR .All Servers are not available, Please Try Later "
            "or Contact Customer Support 1-800-555-0142");
  EXPECT_TRUE(PlainMessage());
  // Only the first request was ever posted.
  EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(PollingTest, TheAskedServersIndicatorMovesWhileTheRequestIsUnderWay) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer::Held(); };
  Send();
  // After the post the indicator shows picture 3. The opened case of the waiting pictures then
  // gives 1, 0, 1.
  ASSERT_TRUE(Shows("imgNet1", 3));  // posted

  // Opened, nothing received: the indicator swings between pictures 1 and 0.
  for (const int shown : {1, 0, 1}) {
    control_.client.Timer1_Timer();
    EXPECT_TRUE(Shows("imgNet1", shown)) << shown;
  }
  EXPECT_TRUE(Shows("imgNet2", 0));  // usable, not in use
  EXPECT_THAT(control_.calls, ElementsAre("ExchangeStarting"));
}

TEST_F(PollingTest, TheCountDownHidesTheProgressOutsideABatch) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer::Held(); };
  // With a 9-second time-out and 4 seconds passed, the caption shows 9 - 4 = 5.
  control_.display.Form().Get<ui::Slider>("SliderTimerTimeOut").SetValue(9);
  auto& bar = control_.display.Form().Get<ui::ProgressBar>("PrBarRunnning");
  bar.SetVisible(true);
  Send();
  clock_.Advance(4s);

  control_.client.TimeTimer_Timer();

  EXPECT_EQ(control_.display.Form().Get<ui::Label>("lblTimeOut").Caption(), "Time Out: 5 secs");
  // Outside a batch run, the bar is hidden even though it was set visible.
  EXPECT_FALSE(bar.Visible());
}

TEST_F(PollingTest, ARecordsBoxWithoutANumberLeavesTheBatchProgressAsItStands) {
  answer_ = [](std::string_view, std::string_view) { return FakeAnswer::Held(); };
  // A batch run makes TimeTimer take the batch progress branch.
  control_.state.run.Advance(RunEvent::kBatchChosen);
  // With a non-numeric records count, the bar and its label stay as they were and no prompt
  // appears.
  control_.display.Form().Get<ui::TextBox>("txtRecordsNumber").SetText("many");
  auto& bar = control_.display.Form().Get<ui::ProgressBar>("PrBarRunnning");
  auto& label = control_.display.Form().Get<ui::Label>("lblPrBarRunnning");
  label.SetCaption("before");
  Send();

  control_.client.TimeTimer_Timer();

  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(label.Caption(), "before");
  EXPECT_THAT(boxes_.Prompts(), IsEmpty());
}

}  // namespace
}  // namespace pellumar::testing_service
