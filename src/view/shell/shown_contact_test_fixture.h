#pragma once
// Test fixture: the procedures of the contact shown (ShownContact) on parts of their own, with no
// control around them, over ACT!'s contact view; for the routines that no click or ACT! event
// reaches and the slot tables that no box or file shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/act/automation.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/act/publication.h"
#include "platform/com/creation.h"
#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "view/display/control_display.h"
#include "view/display/display_events.h"
#include "view/service/control_environment.h"
#include "view/service/service_client.h"
#include "view/service/service_events.h"
#include "view/shell/act_objects.h"
#include "view/shell/shown_contact.h"
#include "view/state/control_state.h"

namespace pellumar::testing_control {

class ShownContactTest : public ::testing::Test, private DisplayEvents, private ServiceEvents {
 protected:
  // Runs ACT! over `fixture`'s contacts and opens its contact view on the first of them.
  void Start(const platform::act::fixtures::ContactFixture& fixture) {
    namespace act = platform::act;
    session_ = fixture.Start();
    publication_.emplace(act::PublishApplication(session_));
    act_.objApp = platform::com::CreateObject(environment_.registry, "ACTOLE.APPOBJECT");
    act_.objViews = Object(act_.objApp->Invoke(act::Application::kViews, {}));
    const platform::com::Variant create[] = {std::int16_t{1}, std::string("CV")};
    act_.objView = Object(act_.objViews->Invoke(act::Views::kCreate, create));
  }

  static std::shared_ptr<platform::com::IDispatch> Object(platform::com::Variant value) {
    return std::get<std::shared_ptr<platform::com::IDispatch>>(std::move(value));
  }

  platform::ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  platform::ui::EventLoop loop_{clock_};
  testing_support::MemoryEnvironment environment_;
  const ControlEnvironment handed_{loop_, environment_.Get()};
  std::shared_ptr<platform::act::Session> session_;
  std::optional<platform::com::Publication> publication_;
  ControlState state_;
  ControlDisplay display_{state_, loop_, *this};
  ServiceClient client_{state_, display_, handed_, *this};
  ActObjects act_;
  ShownContact shown_{{handed_.environment, state_, display_, client_, act_}};

 private:
  // Nobody listens to what the display and the service client tell.
  void WriteBackWanted() override {}
  void ResultShown() override {}
  void ResultFailed(std::string_view) override {}
  void ExchangeStarting() override {}
  void NothingToSend() override {}
  void AnswerArrived(RunSubject) override {}
  void SendAgain(RunSubject) override {}
  void ServersGaveUp() override {}
  void ExchangeFailed() override {}
};

}  // namespace pellumar::testing_control
