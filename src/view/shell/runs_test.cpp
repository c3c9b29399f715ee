// Verification runs driven through the real control against the verification service stand-in
// on 127.0.0.1: answers, the start-up exchange, the timers and batches; the time-out on the
// virtual clock with requests answered by fakes. Service faults have a table of their own
// (service_faults_test.cpp).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "platform/act/fields.h"
#include "platform/act/seed.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/automation/window_user.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/parts/scroll_bar.h"
#include "verification-server/verification_server.h"
#include "view/service/fake_service_request.h"
#include "view/service/service_request.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

namespace draw = platform::ui::draw;
using namespace std::chrono_literals;
using platform::http::XmlHttpRequest;
using verification_server::FaultKind;

using RunTest = ServiceTest;

TEST_F(RunTest, AnAnswerEndsASingleVerificationWithItsStatusRecord) {
  Start(KnownContact());

  Click("cmdVerify");
  ASSERT_TRUE(requests_.Held());
  EXPECT_TRUE(Shows("imgNet1", 3));  // posted to the first server
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Form().Get<ui::Timer>("Timer1").Interval(), 600);
  const std::string saved_request = DataFile("PellumarRequest.xml");
  EXPECT_NE(saved_request.find("<CustomerID>000000000</CustomerID>"), std::string::npos);
  EXPECT_EQ(saved_request.find(InstallationSettings().CustomerId()), std::string::npos);
  EXPECT_NE(DataFile("PellumarResponse.xml").find("Server1ResponseRequested"), std::string::npos);

  DriveUntilIdle();
  ASSERT_EQ(Exchanges(server1_, 1), 1u);
  EXPECT_NE(server1_.Http().Exchanges()[0].request.body.find(InstallationSettings().CustomerId()),
            std::string::npos);
  EXPECT_EQ(Exchanges(server2_, 0), 0u);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_EQ(Form().Get<ui::Timer>("Timer1").Interval(), 0);
  // The status record starts with the address code.
  EXPECT_EQ(Box("txtStatus", 0).Text().rfind("AC|", 0), 0u) << Box("txtStatus", 0).Text();
  EXPECT_EQ(DataFile("PellumarResponse.xml").find(InstallationSettings().CustomerId()),
            std::string::npos);
  // The one request made was answered: no failure moved the attempts on.
  EXPECT_EQ(requests_.Made(), 1u);
  EXPECT_TRUE(boxes_.Prompts().empty());
}

TEST_F(RunTest, EachAnswerInBeforeItsFirstPollIsTakenAtThatPoll) {
  Start(TwoContacts());
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText("2");

  Click("cmdVerify");
  EXPECT_TRUE(control_.IsBusy());
  int polls = 0;
  while (control_.IsBusy() && polls < 4) {
    // The exchange ends in the background; nothing polls it meanwhile.
    ASSERT_TRUE(requests_.Held());
    ASSERT_EQ(requests_.Held()->WaitForReadyState(XmlHttpRequest::kDone, kServerBound),
              XmlHttpRequest::kDone);
    Form().Get<ui::Timer>("Timer1").Fire();
    ++polls;
  }

  EXPECT_EQ(polls, 2);
  EXPECT_EQ(Exchanges(server1_, 2), 2u);
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_FALSE(Locked());
}

// Each address error code the service can answer, from its fixture data through the control:
// the code in the status record and the message the display gives it.
struct AddressErrorCase {
  const char* street;
  const char* city;
  const char* zip;
  std::string status_record_start;
  std::string message;
};

void PrintTo(const AddressErrorCase& c, std::ostream* os) { *os << c.status_record_start; }

class AddressErrorTest : public RunTest, public ::testing::WithParamInterface<AddressErrorCase> {};

TEST_P(AddressErrorTest, IsShownWithItsMessage) {
  const AddressErrorCase& c = GetParam();
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Acme", "John A Smith", c.street, c.city,
                                                 *c.city == '\0' ? "" : "IL", c.zip, "USA",
                                                 "2175550100"));
  Start(fixture);

  Click("cmdVerify");
  DriveUntilIdle();

  EXPECT_EQ(Box("txtStatus", 0).Text().rfind(c.status_record_start, 0), 0u)
      << Box("txtStatus", 0).Text();
  // The detailed report gives the message; it has no line for none.
  const std::string& report = Pane(1).Text();
  EXPECT_EQ(report.find("AddressErrorString=") != std::string::npos, !c.message.empty()) << report;
  if (!c.message.empty()) {
    EXPECT_NE(report.find("AddressErrorString=" + c.message + "\r\n"), std::string::npos) << report;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AddressErrorTest,
    ::testing::Values(
        AddressErrorCase{"900 Maple St", "Springfield", "62702", "AE|M|", "Multiple Matches"},
        AddressErrorCase{"9900 Main St", "Springfield", "62701", "AE|R|", "Address out of range"},
        AddressErrorCase{"100 Main Ave", "Springfield", "62701", "AE|T|", "Component Mismatch"},
        AddressErrorCase{"12 Ghost St", "Springfield", "62703", "AE|U|", "Unknown Street"},
        AddressErrorCase{"1 Vacant Lot Rd", "Springfield", "62704", "AE|X|",
                         "Undeliverable Address"},
        AddressErrorCase{"1 Depot Rd", "Springfield", "62707", "AC|D|", ""},
        AddressErrorCase{"", "", "62701", "AE|#|", "Empty address fields."}));

TEST_F(RunTest, AContactWithNothingToVerifyIsNotSentAndTheRunGoesOn) {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact("Acme", "", "1 Hauptstrasse", "Berlin", "",
                                                 "10115", "Germany", ""));
  Start(fixture);

  Click("cmdVerify");

  EXPECT_FALSE(control_.IsBusy());
  EXPECT_EQ(requests_.Made(), 0u);
  EXPECT_EQ(DataFile("PellumarRequest.xml"), "<missing>");
  EXPECT_EQ(DataFile("PellumarResponse.xml"), "<missing>");
  EXPECT_EQ(Exchanges(server1_, 0), 0u);
  EXPECT_EQ(Box("txtStatus", 0).Text().rfind("A#|", 0), 0u) << Box("txtStatus", 0).Text();
  EXPECT_FALSE(Locked());
}

TEST_F(RunTest, IndicatorsShowThePostedRequestAndTheServerInUse) {
  Start(KnownContact());  // drawn before the server in use is known: both merely usable
  EXPECT_TRUE(Shows("imgNet1", 0));
  EXPECT_TRUE(Shows("imgNet2", 0));

  Click("cmdVerify");
  EXPECT_TRUE(Shows("imgNet1", 3));
  EXPECT_TRUE(Shows("imgNet2", 0));
  EXPECT_NE(DataFile("PellumarResponse.xml").find("Server1ResponseRequested"), std::string::npos);

  // No longer requested, the server in use shows as such.
  DriveUntilIdle();
  EXPECT_TRUE(Shows("imgNet1", 6));
  EXPECT_TRUE(Shows("imgNet2", 0));
}

// The control with its requests answered by fakes: server 1 holds every answer back, server 2
// answers that the address is correct.
class FailOverRunTest : public ControlTest {
 protected:
  void StartWithFakes() {
    Start(TwoContacts());
    requests_.MakeWith(FakeRequests([this](std::string_view url, std::string_view) {
      asked_.emplace_back(url);
      if (url == kUrl1) return FakeAnswer::Held();
      return FakeAnswer{
          "<RecordSet><Record><AddressStatusCode>9</AddressStatusCode></Record>"
          "</RecordSet>"};
    }));
  }
  bool Locked() { return !Box("txtRecordsNumber").Enabled(); }
  void FireTimer(std::string_view name) { Control().Form().Get<ui::Timer>(name).Fire(); }

  // The servers' addresses, from the server host settings the fixture gives.
  const std::string kUrl1 = "http://127.0.0.1:1/xml.asp";
  const std::string kUrl2 = "http://127.0.0.1:2/xml.asp";
  std::vector<std::string> asked_;  // the servers' addresses, in the order they were asked
};

TEST_F(FailOverRunTest, ALateAnswerTimesOutAndFailsOverOnTheVirtualClock) {
  StartWithFakes();
  control_.Form().Load();  // as the host shows it: the form's timers run

  Click("cmdVerify");
  FireTimer("Timer1");  // under way
  ASSERT_TRUE(requests_.Held());
  clock_.Advance(1s);
  loop_.DoEvents();  // TimeTimer's tick, through the form's timer
  EXPECT_EQ(Label("lblTimeOut").Caption(), "Time Out: 14 secs");
  EXPECT_EQ(asked_, std::vector<std::string>{kUrl1});

  // The first failure: the request goes to the other server, as the second attempt.
  clock_.Advance(14s);
  FireTimer("TimeTimer");
  EXPECT_EQ(asked_, (std::vector<std::string>{kUrl1, kUrl2}));
  ASSERT_TRUE(requests_.Held());
  EXPECT_EQ(Pane(0).Text(), "Verification requested...\r\n");  // the second server is asked

  FireTimer("Timer1");
  EXPECT_EQ(asked_, (std::vector<std::string>{kUrl1, kUrl2}));
  EXPECT_EQ(Box("txtStatus", 0).Text().rfind("AC|", 0), 0u) << Box("txtStatus", 0).Text();
  EXPECT_FALSE(requests_.Held());
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_FALSE(Locked());
}

TEST_F(FailOverRunTest, ATimedOutRunWithNothingLeftToSendGivesUpWithoutPollingARequest) {
  StartWithFakes();
  Click("cmdVerify");
  for (const char* check : {"chkAddressVerify", "chkNameVerify", "chkPhoneVerify"}) {
    control_.Form().Get<ui::CheckBox>(check).SetValue(ui::vbUnchecked);
  }
  clock_.Advance(15s);

  // Every tick times out again, as the re-send sent nothing, until the budget is used up.
  for (int tick = 0; tick < 6; ++tick) {
    FireTimer("TimeTimer");
    FireTimer("Timer1");
  }

  EXPECT_FALSE(control_.IsBusy());
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(Locked());

  // The give-up counts the attempts from the first again: the next run's request to the first
  // server, which the give-up switched back to, fails over to the other once more.
  control_.Form().Get<ui::CheckBox>("chkAddressVerify").SetValue(ui::vbChecked);
  Click("cmdVerify");
  clock_.Advance(15s);
  FireTimer("TimeTimer");
  FireTimer("Timer1");
  EXPECT_EQ(asked_, (std::vector<std::string>{kUrl1, kUrl1, kUrl2}));
  EXPECT_EQ(Box("txtStatus", 0).Text().rfind("AC|", 0), 0u) << Box("txtStatus", 0).Text();
  EXPECT_FALSE(control_.IsBusy());
}

// The start-up exchange of My Record (ACT!'s key present, its files missing) and a run the user
// starts: the run waits for the exchange, and each takes only its own answer.
struct StartUpExchangeCase {
  const char* name;
  bool given_up;  // both servers refuse the start-up exchange until its budget is used up
};
void PrintTo(const StartUpExchangeCase& c, std::ostream* os) { *os << c.name; }

class StartUpExchangeTest : public RunTest,
                            public ::testing::WithParamInterface<StartUpExchangeCase> {};

TEST_P(StartUpExchangeTest, VerifyWaitsForItAndEveryRunEnds) {
  WriteMyRecordKey({{"Name", "Mia Owner"},
                    {"Address 1", "1 Elm St"},
                    {"City", "Salem"},
                    {"State", "MA"},
                    {"Zip", "01970"}});
  if (GetParam().given_up) {
    for (int i = 0; i < 3; ++i) {
      server1_.Script({FaultKind::kEmptyBody});
      server2_.Script({FaultKind::kEmptyBody});
    }
  }
  Start(KnownContact());
  control_.Form().Show();
  ASSERT_TRUE(requests_.Held());
  auto& verify = Form().Get<ui::Control>("cmdVerify");
  EXPECT_FALSE(verify.IsEnabledEffectively());
  EXPECT_TRUE(Locked());
  ui::PostClick(verify);  // starts nothing
  loop_.DoEvents();

  DriveUntilIdle();
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_EQ(DataFile("PellumarMyRecord.xml") != "<missing>", !GetParam().given_up);
  const std::string my_record_status = DataFile("PellumarMyBusinessStatus.xml");

  // Verify sends the contact shown and the run ends with its own answer.
  const std::string shown_name = Box("txtCF_Name", 0).Text();
  ui::PostClick(verify);
  loop_.DoEvents();
  ASSERT_TRUE(requests_.Held());
  EXPECT_NE(DataFile("PellumarRequest.xml").find("<FullName>" + shown_name + "</FullName>"),
            std::string::npos)
      << shown_name;
  DriveUntilIdle();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(verify.IsEnabledEffectively());
  EXPECT_EQ(DataFile("PellumarMyBusinessStatus.xml"), my_record_status);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, StartUpExchangeTest,
                         ::testing::Values(StartUpExchangeCase{"Answered", false},
                                           StartUpExchangeCase{"GivenUp", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The contact's time of day, at the hours between My Record's time zone (code 6, from the
// service's answer for My Record) and the one the contact's status record holds.
struct LocalTimeCase {
  const char* zone;  // the time-zone code of the contact's status record
  const char* shown;
};
void PrintTo(const LocalTimeCase& c, std::ostream* os) { *os << '"' << c.zone << '"'; }

class LocalTimeTest : public RunTest, public ::testing::WithParamInterface<LocalTimeCase> {};

TEST_P(LocalTimeTest, TimeTimerShowsTheContactsTimeOfDay) {
  // My Record is verified at the first start and read from its files at the next.
  WriteMyRecordKey({{"Name", "John A Smith"},
                    {"Address 1", "100 Main St"},
                    {"City", "Springfield"},
                    {"State", "IL"},
                    {"Zip", "62701"}});
  session_ = KnownContact().Start();
  session_->WriteField(act::field::kUser10,
                       std::string("AC|_|_|_|_|_|_|_|_|01-02-2026|_|_|_|_|_|") + GetParam().zone);
  StartOn(true);
  DriveUntilIdle();
  Restart();
  clock_.Advance(13h + 30min);  // 01:30 PM

  Form().Get<ui::Timer>("TimeTimer").Fire();

  EXPECT_EQ(Box("txtCustomerTime", 0).Text(), GetParam().shown);
}

// The last two give offsets beyond any int: 2147483654 hours is 14 hours on the clock,
// -2147483641 is -1.
INSTANTIATE_TEST_SUITE_P(Zones, LocalTimeTest,
                         ::testing::Values(LocalTimeCase{"9", "10:30 AM"},
                                           LocalTimeCase{"4", "03:30 PM"},
                                           LocalTimeCase{"6", "01:30 PM"},
                                           LocalTimeCase{"-5", "12:30 AM"}, LocalTimeCase{"_", "_"},
                                           LocalTimeCase{"-2147483648", "03:30 AM"},
                                           LocalTimeCase{"2147483647", "12:30 PM"}));

// Before start-up nothing is known of the contact's time zone.
TEST_F(RunTest, TimeTimerShowsNoTimeOfDayBeforeStartUp) {
  clock_.Advance(13h + 30min);

  Form().Get<ui::Timer>("TimeTimer").Fire();

  EXPECT_EQ(Box("txtCustomerTime", 0).Text(), "_");
}

TEST_F(RunTest, TimeTimerMovesTheBatchProgressWhileARequestIsPending) {
  Start(TwoContacts());
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText("8");
  Click("cmdVerify");
  // The first contact's answer; the batch's second contact is sent.
  ASSERT_TRUE(requests_.Held());
  ASSERT_EQ(requests_.Held()->WaitForReadyState(XmlHttpRequest::kDone, kServerBound),
            XmlHttpRequest::kDone);
  Form().Get<ui::Timer>("Timer1").Fire();
  ASSERT_EQ(requests_.Made(), 2u);
  ASSERT_TRUE(requests_.Held());

  Form().Get<ui::Timer>("TimeTimer").Fire();

  EXPECT_EQ(Label("lblPrBarRunnning").Caption(), " 25.0%");
  EXPECT_EQ(Form().Get<ui::ProgressBar>("PrBarRunnning").Value(), 2);
  DriveUntilIdle();
}

struct BatchCase {
  const char* records;
  std::size_t sent;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.records << " records"; }

class BatchTest : public RunTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, VerifiesUpToTheRecordsNumberOrTheEndOfTheLookup) {
  Start(TwoContacts());
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText(GetParam().records);

  Click("cmdVerify");
  DriveUntilIdle();

  EXPECT_EQ(Exchanges(server1_, GetParam().sent), GetParam().sent);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(session_->CurrentPosition(), static_cast<std::int32_t>(GetParam().sent));
  // The batch is over and counted back to its first contact: the next batch's progress, while
  // its first request is pending, stands at 1.
  Click("cmdVerify");
  ASSERT_TRUE(requests_.Held());
  Form().Get<ui::Timer>("TimeTimer").Fire();
  EXPECT_EQ(Form().Get<ui::ProgressBar>("PrBarRunnning").Value(), 1);
  DriveUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchTest,
                         // A records number beyond 16 bits fails the first answer's report,
                         // which ends the batch.
                         ::testing::Values(BatchCase{"1", 1}, BatchCase{"10", 2},
                                           BatchCase{"40000", 1}));

// Twelve contacts the service knows, "Acme 1" to "Acme 12".
act::fixtures::ContactFixture TwelveKnownContacts() {
  act::fixtures::ContactFixture fixture;
  for (int i = 1; i <= 12; ++i) {
    fixture.Contact(act::fixtures::BusinessContact("Acme " + std::to_string(i), "John A Smith",
                                                   "100 Main St", "Springfield", "IL", "62701",
                                                   "USA", "2175550100"));
  }
  return fixture;
}

// A batch started after another: it verifies at least the contact shown, wherever the first
// one ended.
struct FollowingBatchCase {
  const char* name;
  const char* start;  // the contact the first batch starts on
  const char* first_records;
  std::size_t first_sent;
  const char* second_records;
  std::size_t second_sent;
  std::int32_t end_position;  // ACT!'s position once the second batch has ended
};
void PrintTo(const FollowingBatchCase& c, std::ostream* os) { *os << c.name; }

class FollowingBatchTest : public RunTest,
                           public ::testing::WithParamInterface<FollowingBatchCase> {};

TEST_P(FollowingBatchTest, VerifiesAtLeastTheShownContact) {
  const FollowingBatchCase& c = GetParam();
  Start(TwelveKnownContacts());
  session_->UserGoTo(c.start);
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText(c.first_records);
  Click("cmdVerify");
  DriveUntilIdle();
  ASSERT_EQ(Exchanges(server1_, c.first_sent), c.first_sent);

  Box("txtRecordsNumber").SetText(c.second_records);
  Click("cmdVerify");
  DriveUntilIdle();

  const std::size_t sent = c.first_sent + c.second_sent;
  EXPECT_EQ(Exchanges(server1_, sent), sent);
  EXPECT_EQ(session_->CurrentPosition(), c.end_position);
  EXPECT_NE(Pane(2).Text().find("Summary: " + std::to_string(c.second_sent) + " of 12 verified."),
            std::string::npos)
      << Pane(2).Text();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(boxes_.Prompts().empty());
}

INSTANTIATE_TEST_SUITE_P(Batches, FollowingBatchTest,
                         ::testing::Values(FollowingBatchCase{"FirstEndedAtTheLastContact",
                                                              "C000010", "5", 3, "2", 1, 12},
                                           FollowingBatchCase{"FirstEndedAtItsRecordsNumber",
                                                              "C000001", "5", 5, "2", 2, 6},
                                           FollowingBatchCase{"SecondAsLongAsTheFirst", "C000001",
                                                              "3", 3, "3", 3, 5}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RunTest, TheReportOfABatchOverTheDemoContactsScrollsInItsPane) {
  const auto seed = files::ReadWholeFile(std::string(PELLUMAR_DATA_DIR) + "/demo-contacts.seed");
  ASSERT_TRUE(seed);
  Start(act::CreateSeededDatabase(act::ParseSeed(*seed)));
  Form().Show();
  Box("txtBatch").SetText("Y");
  Box("txtRecordsNumber").SetText("12");
  Click("cmdVerify");
  DriveUntilIdle();

  // The report runs past the pane's bottom: its scroll bar shows at the right.
  ui::RichTextBox& report = Pane(2);
  ASSERT_TRUE(report.HasVerticalBar()) << report.Text();
  const draw::Rect pane = report.PixelBounds();
  const int bar_x = pane.right - 1 - ui::ScrollBar::kThickness / 2;
  EXPECT_EQ(Form().Snapshot().GetPixel(bar_x - 5, pane.top + 4),
            draw::GetSysColor(draw::COLOR_BTNFACE));
  // The user scrolls it with the wheel, then back with the bar's up arrow.
  ui::WindowUser user(loop_);
  user.Wheel({"rtbStatus", 2}, -1);
  loop_.DoEvents();
  const int scrolled = report.ScrollTop();
  EXPECT_GT(scrolled, 0);
  ui::PostMouse(Form(), ui::InputMessage::Kind::kMouseDown, bar_x, pane.top + 4, ui::vbLeftButton);
  ui::PostMouse(Form(), ui::InputMessage::Kind::kMouseUp, bar_x, pane.top + 4, ui::vbLeftButton);
  loop_.DoEvents();
  EXPECT_LT(report.ScrollTop(), scrolled);
}

struct RecordsNumberCase {
  const char* text;
  std::int32_t number;  // below 1: refused with the message
};
void PrintTo(const RecordsNumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RecordsNumberTest : public RunTest,
                          public ::testing::WithParamInterface<RecordsNumberCase> {};

TEST_P(RecordsNumberTest, IsReadAsTheLeadingNumberRoundedHalfToEven) {
  Start(KnownContact());
  Box("txtBatch").SetText("Y");  // a batch's progress bar counts up to the number read
  Box("txtRecordsNumber").SetText(GetParam().text);
  boxes_.Clear();

  Click("cmdVerify");

  if (GetParam().number < 1) {
    EXPECT_EQ(boxes_.Prompts(),
              std::vector<std::string>{"Please, enter numeric value greater than zero for Number "
                                       "of records."});
    EXPECT_FALSE(control_.IsBusy());
    EXPECT_EQ(requests_.Made(), 0u);
    EXPECT_FALSE(Locked());
  } else {
    EXPECT_TRUE(boxes_.Prompts().empty());
    EXPECT_EQ(Form().Get<ui::ProgressBar>("PrBarRunnning").Max(), GetParam().number);
    DriveUntilIdle();
  }
}

TEST_F(RunTest, TypedRecordsNumbersBeyondTheLongRangeAreRefusedWithTheMessage) {
  Start(KnownContact());
  control_.Form().Show();
  Box("txtBatch").SetText("Y");  // a batch's progress bar counts up to the number read
  auto& box = Box("txtRecordsNumber");
  const struct {
    const char* typed;    // over the whole text of the box
    std::int32_t number;  // below 1: refused with the message
  } cases[] = {
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"9999999910", 0},
      {"2147483646.5", 2147483646},
      {"2147483647.5", 0},
      {"1e308", 0},
      {"1e309", 0},
      {"&H7FFFFFFF", 2147483647},
      {"&H1FFFFFFFF", 0},
      {"-99999999999", 0},
      {"0", 0},
      {"1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    control_.Form().FocusOn(&box);
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
    boxes_.Clear();
    ui::PostText(control_.Form(), c.typed);
    ASSERT_NO_THROW(loop_.DoEvents());

    ASSERT_EQ(box.Text(), c.typed);
    // Every keystroke that leaves no usable number is refused; others show nothing.
    for (const std::string& prompt : boxes_.Prompts()) {
      EXPECT_EQ(prompt, "Please, enter numeric value greater than zero.");
    }
    if (c.number < 1) {
      EXPECT_FALSE(boxes_.Prompts().empty());
    }
    boxes_.Clear();
    const std::size_t made = requests_.Made();
    Click("cmdVerify");
    if (c.number >= 1) {
      EXPECT_TRUE(boxes_.Prompts().empty());
      EXPECT_EQ(Form().Get<ui::ProgressBar>("PrBarRunnning").Max(), c.number);
      DriveUntilIdle();
      continue;
    }
    EXPECT_EQ(boxes_.Prompts(),
              std::vector<std::string>{
                  "Please, enter numeric value greater than zero for Number of records."});
    EXPECT_FALSE(control_.IsBusy());
    EXPECT_EQ(requests_.Made(), made);
    EXPECT_FALSE(Locked());
  }
}

// A request whose object fails once sent: polling it raises the error.
class FailingRequest final : public ServiceRequest {
 public:
  void Open(std::string_view, std::string_view, bool) override {}
  void Send(std::string_view) override {}
  int ReadyState() override { throw std::runtime_error("The request object failed."); }
  const std::string& StatusText() override { return text_; }
  const std::string& ResponseText() override { return text_; }
  int WaitForReadyState(int, std::chrono::milliseconds) override { return ReadyState(); }

 private:
  std::string text_;
};

TEST_F(RunTest, AFailingTimerEndsTheRunWithItsMessageAndTheControlGoesOn) {
  Start(KnownContact());
  // Timer1 polls a request whose object fails.
  requests_.MakeWith([] { return std::make_unique<FailingRequest>(); });
  Click("cmdVerify");
  ASSERT_TRUE(requests_.Held());
  boxes_.Clear();

  ASSERT_NO_THROW(Form().Get<ui::Timer>("Timer1").Fire());

  EXPECT_EQ(boxes_.Prompts(), std::vector<std::string>{"The request object failed."});
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_FALSE(Locked());

  requests_.MakeWith(MakeHttpServiceRequest);
  Box("txtStatus", 0).SetText("");
  Click("cmdVerify");
  DriveUntilIdle();
  EXPECT_EQ(Box("txtStatus", 0).Text().rfind("AC|", 0), 0u) << Box("txtStatus", 0).Text();
}

INSTANTIATE_TEST_SUITE_P(Texts, RecordsNumberTest,
                         ::testing::Values(RecordsNumberCase{"1.5", 2}, RecordsNumberCase{"2.5", 2},
                                           RecordsNumberCase{"0.4", 0}, RecordsNumberCase{"3 ", 3},
                                           RecordsNumberCase{"12ab", 12},
                                           RecordsNumberCase{"", 0}));

}  // namespace
}  // namespace pellumar::testing_control
