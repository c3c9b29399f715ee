#pragma once
// Test fixture: the Pellumar control (ControlTest) with two verification service stand-ins on
// 127.0.0.1 as its first and second server (the server host settings), and the helpers that drive
// an exchange to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/settings.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/form.h"
#include "verification-server/verification_server.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar::testing_control {

// "host:port" of a started server, as the server host settings take it.
inline std::string HostOf(const verification_server::VerificationServer& server) {
  return "127.0.0.1:" + std::to_string(server.port());
}

// A server on a free port of 127.0.0.1, answering from the stand-in's fixture data.
inline std::unique_ptr<verification_server::VerificationServer> StartedServer() {
  auto server = std::make_unique<verification_server::VerificationServer>(
      InstallationSettings().CustomerId(),
      verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES), kServerBound);
  server->Start();
  return server;
}

// One contact the service knows: address and geocode correct.
inline act::fixtures::ContactFixture KnownContact() {
  act::fixtures::ContactFixture fixture;
  fixture.Contact(act::fixtures::BusinessContact(
      "Acme", "John A Smith", "100 Main St", "Springfield", "IL", "62701", "USA", "2175550100"));
  return fixture;
}

class ServiceTest : public ControlTest {
 protected:
  ServiceTest() {
    SetSetting(settings::kServer1Host, HostOf(server1_));
    SetSetting(settings::kServer2Host, HostOf(server2_));
  }

  // Polls the pending request with Timer1's ticks, giving it up to 50 ms to end between polls,
  // while the control is busy (a request pending or a run under way) and `go_on()` answers true.
  // An answer a server holds back times out on the virtual clock.
  template <typename GoOn>
  void DriveWhile(GoOn go_on) {
    using namespace std::chrono_literals;
    const auto give_up = std::chrono::steady_clock::now() + kServerBound;
    while (Control().IsBusy() && go_on() && std::chrono::steady_clock::now() < give_up) {
      if (LetAHeldAnswerTimeOut()) continue;
      WaitForAnswer(50ms);
      Form().Get<ui::Timer>("Timer1").Fire();
    }
  }

  // Drives until no request is pending and no run is under way (a batch sends again from inside
  // a poll).
  void DriveUntilIdle() {
    DriveWhile([] { return true; });
    ASSERT_FALSE(Control().IsBusy());
  }

  // When a server holds its answer back, moves the virtual clock on by the time-out the panel
  // sets, lets TimeTimer see it and then lets the server go on; true when one did.
  bool LetAHeldAnswerTimeOut() {
    using namespace std::chrono_literals;
    for (verification_server::VerificationServer* server : {&server1_, &server2_}) {
      if (!server->Http().WaitUntilPaused(0ms)) continue;
      clock_.Advance(std::chrono::seconds(Form().Get<ui::Slider>("SliderTimerTimeOut").Value()));
      Form().Get<ui::Timer>("TimeTimer").Fire();
      server->Http().EndPause();
      return true;
    }
    return false;
  }

  // The number of requests `server` has answered or dropped, once it reached `expected` (or the
  // bound passed).
  static std::size_t Exchanges(verification_server::VerificationServer& server,
                               std::size_t expected) {
    server.Http().WaitForExchanges(expected, kServerBound);
    return server.Http().ExchangeCount();
  }

  ui::Form& Form() { return Control().Form(); }
  // The text of the verdict pane, which shows the address verdict of an answer or a failure.
  std::string Verdict() { return Form().Get<ui::RichTextBox>("rtbStatusType", 1).Text(); }
  // Whether the tool panel is locked, as it is while a run is under way.
  bool Locked() { return !Form().Get<ui::Control>("txtRecordsNumber").Enabled(); }

  std::unique_ptr<verification_server::VerificationServer> owned1_ = StartedServer();
  std::unique_ptr<verification_server::VerificationServer> owned2_ = StartedServer();
  verification_server::VerificationServer& server1_ = *owned1_;
  verification_server::VerificationServer& server2_ = *owned2_;
};

}  // namespace pellumar::testing_control
