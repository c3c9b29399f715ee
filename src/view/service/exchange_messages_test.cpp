// What the service client tells the display about an exchange, on a display that records it:
// the request sent, each refused answer, the time-out, and what the fail-over does next.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "view/service/contact_tables_test_fixture.h"
#include "view/service/fake_exchange_display.h"
#include "view/service/fake_service_request.h"
#include "view/service/service_client.h"
#include "view/service/service_events.h"
#include "view/state/control_state.h"

namespace pellumar::testing_service {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr char kDataFolder[] = "/home/ann/Documents/Pellumar";
constexpr char kSupportPhone[] = "1-800-555-0142";

// The client as start-up leaves it, both servers usable, on a display that records what it is
// told; requests go to `answer_`. What the client tells the rest of the control goes nowhere.
class ExchangeMessagesTest : public ::testing::Test, private ServiceEvents {
 protected:
  ExchangeMessagesTest() {
    memory_.files.CreateFolder(kDataFolder);
    memory_.settings = memory_.settings.With(settings::kSupportPhone, kSupportPhone);
    state_.texts.mstrCPERSONALFOLDER = kDataFolder;
    state_.texts.mstrCustomerID = "123456789";
    display_.contact = SpringfieldContact();
    client_.StartServers("http://127.0.0.1:1/xml.asp", "http://127.0.0.1:2/xml.asp");
    client_.StartServerList(
        [](const platform::text::RuntimeError& error) { ADD_FAILURE() << error.what(); });
  }

  // Prepares and sends the contact, as a run step does; what that told is forgotten.
  void Send() {
    client_.PrepareVerification();
    client_.SendVerificationRequest();
    display_.told.clear();
  }

  testing_support::MemoryEnvironment memory_;
  platform::ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  platform::ui::EventLoop loop_{clock_};
  FakeAnswer answer_;
  ControlState state_;
  FakeExchangeDisplay display_;
  ServiceClient client_{state_, display_,
                        ControlEnvironment{loop_, memory_.Get(),
                                           FakeRequests([this](std::string_view, std::string_view) {
                                             return answer_;
                                           })},
                        *this};

 private:
  void ExchangeStarting() override {}
  void NothingToSend() override {}
  void AnswerArrived(RunSubject) override {}
  void SendAgain(RunSubject) override {}
  void ServersGaveUp() override {}
  void ExchangeFailed() override {}
};

TEST_F(ExchangeMessagesTest, ASentRequestSaysSoAfterThePendingRecord) {
  client_.PrepareVerification();
  client_.SendVerificationRequest();
  EXPECT_THAT(display_.told,
              ElementsAre("SetStatusRecord()", "SetStatusRecord(Ending Address check request...)",
                          "ShowRequestSent"));
}

// An answer the client refuses, and what it tells the display about it.
struct RefusalCase {
  const char* name;
  FakeAnswer answer;
  std::vector<std::string> told;
  const char* address_code;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public ExchangeMessagesTest,
                    public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, SaysWhyThenFailsOverToTheNextServer) {
  answer_ = GetParam().answer;
  Send();

  client_.Timer1_Timer();

  EXPECT_THAT(display_.told, ElementsAreArray(GetParam().told));
  EXPECT_EQ(state_.words.mstrAddressCode, GetParam().address_code);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, RefusalTest, ::testing::Values(
    RefusalCase{"BadStatus", {.response_text = "<RecordSet/>", .status_text = "Not Found"},
                {"SetStatusRecord()", "ShowAnswerRefused(Not Found, both panes)",
                 "ShowCommunicationError(Not Found)", "ShowTryingNextServer(Not Found)"},
                "AE"},
    RefusalCase{"ServerErrorPage", {.response_text = "<html>Server Error in '/'</html>"},
                {"SetStatusRecord(Server Error)", "ShowAnswerRefused(Server Error..., both panes)",
                 "ShowCommunicationError(Server Error...)",
                 "ShowTryingNextServer(Server Error...)"},
                "AE"},
    RefusalCase{"Empty", {.response_text = ""},
                {"SetStatusRecord(Server not available...)",
                 "ShowAnswerRefused(Server not available..., second pane)",
                 "ShowCommunicationError(Server not available...)",
                 "ShowTryingNextServer(Server not available...)"},
                "AE"},
    RefusalCase{"ServicesErrorString",
                {.response_text = "<RecordSet><ErrorString>Invalid customer</ErrorString></RecordSet>"},
                {"SetStatusRecord(Server not available...)",
                 "ShowAnswerRefused(Invalid customer, second pane)",
                 "ShowCommunicationError(Invalid customer)",
                 "ShowTryingNextServer(Invalid customer)"},
                "AE"},
    RefusalCase{"Unparsable", {.response_text = "<RecordSet><Record>"},
                {"SetStatusRecord(AE|)", "ShowUnparsableAnswer(Response cannot be parsed.)",
                 "ShowCommunicationError(Response cannot be parsed.)",
                 "ShowTryingNextServer(Response cannot be parsed.)"},
                "##"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
// clang-format on

TEST_F(ExchangeMessagesTest, AnAcceptedAnswerIsNoFailure) {
  answer_.response_text =
      "<RecordSet><Record><AddressStatusCode>9</AddressStatusCode></Record></RecordSet>";
  Send();
  client_.Timer1_Timer();
  EXPECT_THAT(display_.told, IsEmpty());
}

// A time-out shows the server's error, then fails over for the communication error: to the next
// server, or, on the last attempt, to no server with the support telephone number.
TEST_F(ExchangeMessagesTest, ATimeOutFailsOverForTheCommunicationError) {
  for (const bool last_attempt : {false, true}) {
    SCOPED_TRACE(last_attempt ? "last attempt" : "first attempt");
    answer_ = FakeAnswer::Held();
    display_.attempts = last_attempt ? 1 : 2;
    client_.SetAttempt(last_attempt ? 2 : 1);
    Send();
    client_.Timer1_Timer();  // still under way
    ASSERT_THAT(display_.told, IsEmpty());

    clock_.Advance(std::chrono::seconds(display_.time_out_seconds));
    client_.TimeTimer_Timer();

    const std::string what_follows =
        last_attempt ? "ShowServersUnavailable(Time out, Communication ERROR, " +
                           std::string(kSupportPhone) + ")"
                     : "ShowTryingNextServer(Time out, Communication ERROR)";
    EXPECT_THAT(display_.told,
                ElementsAre("ShowTimedOut(Server Error...)",
                            "ShowCommunicationError(Time out, Communication ERROR)", what_follows));
  }
}

}  // namespace
}  // namespace pellumar::testing_service
