// Every fault of the verification service, met by the real control with two stand-ins as its
// servers: once (the first server fails, the second answers), always (every server asked fails
// until the attempts are used up) and on the last attempt (the attempts are used up already, so
// the first failure gives up); each with the control's first request to a server going out on a
// new connection, and on one kept open from an earlier answer. Checked: what the user sees, which
// server answered, what ACT! holds afterwards (Auto Update on, and Update clicked at the end) and
// the give-up message.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/settings.h"
#include "platform/act/fields.h"
#include "platform/http/xml_http_request.h"
#include "platform/ui/controls/slider.h"
#include "verification-server/verification_server.h"
#include "view/service/fake_service_request.h"
#include "view/service/service_request.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::Not;
using verification_server::Fault;
using verification_server::FaultKind;
namespace field = platform::act::field;

// What goes wrong.
enum class Source {
  kScripted,           // the servers answer with the case's fault
  kRefusedPort,        // nothing listens on the servers' ports
  kUnknownCustomerId,  // the servers do not know the customer identifier sent
};

// How the control meets it.
enum class Meets {
  kRefusal,  // a completed answer it refuses
  kTimeOut,  // an answer held back past the time-out
  kAnswer,   // a good answer: the fault does no harm
};

// How often it goes wrong.
enum class Spread {
  kOnce,         // at the first server only
  kAlways,       // at every server asked, until the attempts are used up
  kLastAttempt,  // at the first server, an earlier verification having used the attempts up
};

struct FaultCase {
  const char* name;
  Source source;
  Fault fault;  // of Source::kScripted
  Meets meets;
  // Once the control gave up: the cause the message pane gives, the status-record box and the
  // verdict pane ("": as the send left it).
  Matcher<const std::string&> message{};
  std::string status_box{};
  std::string verdict{};
};

// The connection the control's first request to each server goes out on.
enum class FirstConnection {
  kNew,
  kKept,  // kept open after the server answered an earlier request
};

using FaultParam = std::tuple<FaultCase, Spread, FirstConnection>;

void PrintTo(const FaultParam& param, std::ostream* os) {
  constexpr const char* kSpreads[] = {"Once", "Always", "LastAttempt"};
  *os << std::get<0>(param).name << kSpreads[static_cast<int>(std::get<1>(param))]
      << (std::get<2>(param) == FirstConnection::kKept ? "OnAKeptConnection" : "");
}

class ServiceFaultTest : public ServiceTest, public ::testing::WithParamInterface<FaultParam> {
 protected:
  ServiceFaultTest() { SetSetting(settings::kSupportPhone, "1-800-555-0142"); }

  // Every field of ACT!'s current contact, read from its database.
  std::vector<act::FieldValue> StoredContact() const {
    std::vector<act::FieldValue> fields;
    for (const act::FieldDefinition& definition : act::StandardFields()) {
      fields.emplace_back(definition.number, session_->ReadField(definition.number));
    }
    return fields;
  }

  // The message pane holds "ERROR:", a cause `cause` matches and `then`, run together.
  void ExpectFailureShown(const Matcher<const std::string&>& cause, const std::string& then) {
    constexpr std::string_view kHead = "ERROR:";
    const std::string pane = Pane(0).Text();
    ASSERT_TRUE(pane.starts_with(kHead)) << pane;
    ASSERT_TRUE(pane.ends_with(then)) << pane;
    ASSERT_GE(pane.size(), kHead.size() + then.size()) << pane;
    EXPECT_THAT(pane.substr(kHead.size(), pane.size() - kHead.size() - then.size()), cause);
  }

  // An earlier verification, answered without the servers, leaves the first server in use on
  // the third of four attempts: both servers refused it before the first one answered.
  void UseTheAttemptsUp() {
    Form().Get<ui::Slider>("SliderRequestsAttempts").SetValue(2);
    std::vector<std::string> asked;
    requests_.MakeWith(FakeRequests([&asked](std::string_view url, std::string_view) {
      asked.emplace_back(url);
      if (asked.size() < 3) return FakeAnswer{"", "Internal Server Error"};
      return FakeAnswer{
          "<RecordSet><Record><AddressStatusCode>9</AddressStatusCode></Record>"
          "</RecordSet>"};
    }));
    Click("cmdVerify");
    for (int poll = 0; poll < 3; ++poll) Form().Get<ui::Timer>("Timer1").Fire();
    requests_.MakeWith(MakeHttpServiceRequest);
    ASSERT_EQ(asked, (std::vector<std::string>{server1_.Url(), server2_.Url(), server1_.Url()}));
    ASSERT_FALSE(Control().IsBusy());
  }

  // Has `server` answer a request first, which leaves its connection open for the next.
  static void KeepAConnectionTo(const verification_server::VerificationServer& server) {
    platform::http::XmlHttpRequest request;
    request.Open("POST", server.Url(), true);
    request.Send("<RecordSet/>");
    ASSERT_EQ(request.WaitForReadyState(platform::http::XmlHttpRequest::kDone, kServerBound),
              platform::http::XmlHttpRequest::kDone);
    ASSERT_EQ(request.Status(), 200);
  }
};

TEST_P(ServiceFaultTest, EndsInAnAnswerOrAGiveUpAndWritesNothingOfIt) {
  const auto& [c, spread, first_connection] = GetParam();
  const bool kept = first_connection == FirstConnection::kKept;
  if (kept) {
    KeepAConnectionTo(server1_);
    KeepAConnectionTo(server2_);
  }
  // The customer identifier the installation is set up with; the servers know only the default.
  const std::string customer_id =
      c.source == Source::kUnknownCustomerId ? "999999999" : InstallationSettings().CustomerId();
  SetSetting(settings::kCustomerId, customer_id);
  session_ = KnownContact().Start();
  session_->WriteField(field::kUser10, "AC|stored");  // the status field's record of a past run
  StartOn(true);
  auto& attempts = Form().Get<ui::Slider>("SliderRequestsAttempts");
  if (spread == Spread::kLastAttempt) {
    ASSERT_NO_FATAL_FAILURE(UseTheAttemptsUp());
    attempts.SetValue(1);
  }
  const std::size_t made_before = requests_.Made();
  Box("txtAutomaticUpdate").SetText("Y");
  const std::vector<act::FieldValue> stored = StoredContact();
  // The server whose answer is taken (0: none, the control gives up), and the requests each
  // server receives.
  const int answered_by = c.meets == Meets::kAnswer ? 1 : spread == Spread::kOnce ? 2 : 0;
  const bool always = spread == Spread::kAlways && answered_by == 0;
  const std::size_t sends1 = always ? attempts.Value() : 1;
  const std::size_t sends2 = always ? sends1 : answered_by == 2 ? 1 : 0;
  switch (c.source) {
    case Source::kScripted:
      for (std::size_t i = 0; i < sends1; ++i) server1_.Script(c.fault);
      for (std::size_t i = 0; always && i < sends2; ++i) server2_.Script(c.fault);
      break;
    case Source::kRefusedPort:
      server1_.Stop();
      if (always) server2_.Stop();
      break;
    case Source::kUnknownCustomerId: break;  // set up before the start
  }

  Click("cmdVerify");
  const std::string verdict_sent = Verdict();
  if (c.meets != Meets::kAnswer && spread != Spread::kLastAttempt) {
    // Until the first failure is failed over: the second attempt's request is made.
    DriveWhile([this] { return requests_.Made() < 2; });
    // The other server is asked: its request is shown.
    ASSERT_TRUE(requests_.Held());
    EXPECT_EQ(Pane(0).Text(), "Verification requested...\r\n");
  }
  DriveUntilIdle();
  Click("cmdUpdate");

  EXPECT_FALSE(Locked());
  EXPECT_TRUE(boxes_.Prompts().empty());
  const bool refused_port = c.source == Source::kRefusedPort;
  // The requests each server received: the one answered first when a connection was kept, and
  // the control's. A closed connection drops the request that came on a kept one; it is sent once
  // more, on a new connection, which the fault closes too: one failure as the control counts.
  const std::size_t earlier = kept ? 1 : 0;
  const bool dropped =
      kept && c.source == Source::kScripted && c.fault.kind == FaultKind::kClosedConnection;
  const std::size_t received1 = earlier + (refused_port ? 0 : sends1 + (dropped ? 1 : 0));
  const std::size_t received2 =
      earlier + (refused_port && always ? 0 : sends2 + (dropped && always ? 1 : 0));
  EXPECT_EQ(Exchanges(server1_, received1), received1);
  EXPECT_EQ(Exchanges(server2_, received2), received2);
  // The server in use afterwards: the one that answered, else the one the give-up switched to.
  const int in_use = answered_by != 0 ? answered_by : spread == Spread::kAlways ? 1 : 2;
  const std::string in_use_url = in_use == 1 ? server1_.Url() : server2_.Url();
  // The server list names it first: the next request, and the next start, go to it.
  EXPECT_EQ(FirstListedServer(), in_use_url);
  // Indicators: 0 usable, 4 not usable, 6 usable and in use.
  EXPECT_TRUE(Shows("imgNet1", answered_by == 1 ? 6 : 4));
  // The earlier verification left the second server not usable.
  const bool second_failed = sends2 != 0 || spread == Spread::kLastAttempt;
  EXPECT_TRUE(Shows("imgNet2", answered_by == 2 ? 6 : second_failed ? 4 : 0));

  std::vector<act::FieldValue> expected = stored;
  if (answered_by == 0) {
    EXPECT_EQ(Box("txtStatus", 0).Text(), c.status_box);
    EXPECT_EQ(Verdict(), c.verdict.empty() ? verdict_sent : c.verdict);
    ExpectFailureShown(c.message,
                       " .All Servers are not available, Please Try Later or Contact Customer "
                       "Support 1-800-555-0142");
    EXPECT_THAT(Pane(0).Text(), Not(HasSubstr(InstallationSettings().CustomerId())));
    EXPECT_THAT(Pane(0).Text(), Not(HasSubstr(customer_id)));
  } else {
    // The status record starts with the address code.
    EXPECT_EQ(Box("txtStatus", 0).Text().rfind("AC|", 0), 0u) << Box("txtStatus", 0).Text();
    EXPECT_EQ(Pane(0).Text(), "");
    // The failure, when there was one, was failed over once: a second request.
    EXPECT_EQ(requests_.Made() - made_before, answered_by == 2 ? 2u : 1u);
    // The answer's corrections, and its status record in the status field.
    for (auto& [number, value] : expected) {
      if (number == field::kAddress1) value = "100 MAIN ST";
      if (number == field::kCity) value = "SPRINGFIELD";
      if (number == field::kZip) value = "62701-1304";
      if (number == field::kUser10) value = Box("txtStatus", 0).Text();
    }
  }
  EXPECT_EQ(StoredContact(), expected);
}

// clang-format off
const FaultCase kServiceFaults[] = {
    {"ReasonPhraseOk", Source::kScripted, {FaultKind::kReasonPhrase, "Ok"}, Meets::kRefusal,
     Eq("Ok"), "", "ADDRESS_ERROR"},
    {"ReasonPhraseOkBlank", Source::kScripted, {FaultKind::kReasonPhrase, "OK "},
     Meets::kRefusal, Eq("OK "), "", "ADDRESS_ERROR"},
    {"Status500", Source::kScripted, {FaultKind::kStatus500}, Meets::kRefusal,
     Eq("Internal Server Error"), "", "ADDRESS_ERROR"},
    {"ServerErrorPage", Source::kScripted, {FaultKind::kServerErrorPage}, Meets::kRefusal,
     Eq("Server Error..."), "Server Error", "ADDRESS_ERROR"},
    {"ErrorString", Source::kScripted, {FaultKind::kErrorString}, Meets::kRefusal,
     Eq("Service temporarily unavailable."), "Server not available...", "ADDRESS_ERROR"},
    {"EmptyBody", Source::kScripted, {FaultKind::kEmptyBody}, Meets::kRefusal,
     Eq("Server not available..."), "Server not available...", "ADDRESS_ERROR"},
    {"MalformedXml", Source::kScripted, {FaultKind::kMalformedXml}, Meets::kRefusal,
     Eq("Response cannot be parsed."), "AE|", "XML Response ERROR"},
    // A time-out leaves the status-record box and the verdict pane as the send left them.
    {"PauseBeforeStatusLine", Source::kScripted, {FaultKind::kPauseBeforeStatusLine},
     Meets::kTimeOut, Eq("Time out, Communication ERROR"), "Ending Address check request...",
     ""},
    {"PauseAfterHeaders", Source::kScripted, {FaultKind::kPauseAfterHeaders}, Meets::kTimeOut,
     Eq("Time out, Communication ERROR"), "Ending Address check request...", ""},
    {"PauseInBody", Source::kScripted, {FaultKind::kPauseInBody}, Meets::kTimeOut,
     Eq("Time out, Communication ERROR"), "Ending Address check request...", ""},
    // A failed transfer's status text says what failed; an answer past the request object's
    // limit is one.
    {"ClosedConnection", Source::kScripted, {FaultKind::kClosedConnection}, Meets::kRefusal,
     Eq("Empty reply from server"), "", "ADDRESS_ERROR"},
    {"LargeBody", Source::kScripted, {FaultKind::kLargeBody}, Meets::kRefusal,
     Eq("The answer is larger than the 1 MiB an answer may have."), "", "ADDRESS_ERROR"},
    {"RefusedPort", Source::kRefusedPort, {}, Meets::kRefusal,
     HasSubstr("Couldn't connect to server"), "", "ADDRESS_ERROR"},
};
// clang-format on

std::string NameOf(const ::testing::TestParamInfo<FaultParam>& info) {
  std::ostringstream name;
  PrintTo(info.param, &name);
  return name.str();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ServiceFaultTest,
    ::testing::Combine(::testing::ValuesIn(kServiceFaults),
                       ::testing::Values(Spread::kOnce, Spread::kAlways, Spread::kLastAttempt),
                       ::testing::Values(FirstConnection::kNew, FirstConnection::kKept)),
    NameOf);

// Both servers refuse the identifier alike, so it never fails once only.
INSTANTIATE_TEST_SUITE_P(
    UnknownCustomerId, ServiceFaultTest,
    ::testing::Combine(::testing::Values(FaultCase{"UnknownCustomerId",
                                                   Source::kUnknownCustomerId,
                                                   {},
                                                   Meets::kRefusal,
                                                   Eq("The customer identifier is not valid."),
                                                   "Server not available...",
                                                   "ADDRESS_ERROR"}),
                       ::testing::Values(Spread::kAlways, Spread::kLastAttempt),
                       ::testing::Values(FirstConnection::kNew, FirstConnection::kKept)),
    NameOf);

}  // namespace
}  // namespace pellumar::testing_control
