#pragma once
// Test fixture: the control's service client with a state and display of its own, without the
// shell (ACT!, runs, My Record), its requests answered by fakes. What the client tells the rest of
// the control is recorded in order; what the display tells it goes nowhere.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "view/display/control_display.h"
#include "view/display/display_events.h"
#include "view/service/fake_service_request.h"
#include "view/service/service_client.h"
#include "view/service/service_events.h"
#include "view/state/control_state.h"

namespace pellumar::testing_service {

namespace ui = platform::ui;

inline constexpr char kUrl1[] = "http://127.0.0.1:1/xml.asp";
inline constexpr char kUrl2[] = "http://127.0.0.1:2/xml.asp";
inline constexpr char kCustomerId[] = "123456789";

class TestServiceClient final : private DisplayEvents, private ServiceEvents {
 public:
  explicit TestServiceClient(const ControlEnvironment& control_environment)
      : display(state, control_environment.loop, *this),
        client(state, display, control_environment, *this) {}

  ControlState state;
  ControlDisplay display;
  ServiceClient client;
  // What the client told, in order.
  std::vector<std::string> calls;

 private:
  static const char* Whose(RunSubject subject) {
    return subject == RunSubject::kMyRecord ? "(My Record)" : "(contact)";
  }
  void WriteBackWanted() override {}
  void ResultShown() override {}
  void ResultFailed(std::string_view) override {}
  void ExchangeStarting() override { calls.emplace_back("ExchangeStarting"); }
  void NothingToSend() override { calls.emplace_back("NothingToSend"); }
  void AnswerArrived(RunSubject subject) override {
    calls.push_back(std::string("AnswerArrived") + Whose(subject));
  }
  void SendAgain(RunSubject subject) override {
    calls.push_back(std::string("SendAgain") + Whose(subject));
  }
  void ServersGaveUp() override { calls.emplace_back("ServersGaveUp"); }
  void ExchangeFailed() override { calls.emplace_back("ExchangeFailed"); }
};

// A request the fakes received: the address it was opened on and its body.
struct SentRequest {
  std::string url;
  std::string body;
};

// The client as start-up leaves it, on an environment in memory: its data folder, the customer
// identifier, the pane frame, both servers usable, server 1 in use on the first attempt. Requests
// go to `answer_`.
class ServiceClientTest : public ::testing::Test {
 protected:
  ServiceClientTest() {
    memory_.files.CreateFolder(data_folder_);
    ControlTexts& texts = control_.state.texts;
    texts.mstrCPERSONALFOLDER = data_folder_;
    texts.mstrCustomerID = kCustomerId;
    texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    texts.mstrHtmlTail = "</BODY></HTML>";
    control_.client.StartServers(kUrl1, kUrl2);
    control_.client.StartServerList(
        [](const platform::text::RuntimeError& error) { ADD_FAILURE() << error.what(); });
  }

  // The contact boxes show a contact the request goes out for: address, name and phone.
  void ShowContact() {
    const std::pair<const char*, const char*> boxes[] = {{"txtCF_Name", "John A Smith"},
                                                         {"txtCF_Company", "Acme"},
                                                         {"txtCF_Address1", "100 Main St"},
                                                         {"txtCF_City", "Springfield"},
                                                         {"txtCF_State", "IL"},
                                                         {"txtCF_Zip", "62701"},
                                                         {"txtCF_Country", "US"}};
    for (const auto& [name, text] : boxes) Box(name).SetText(text);
    control_.display.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0).SetText("217-555-0100");
  }

  // Prepares and sends the shown contact, as a run step does.
  void Send() {
    control_.client.PrepareVerification();
    control_.client.SendVerificationRequest();
  }

  ui::TextBox& Box(std::string_view name, int index = 0) {
    return control_.display.Form().Get<ui::TextBox>(name, index);
  }
  std::string Pane(int index) {
    return control_.display.Form().Get<ui::RichTextBox>("rtbStatus", index).Text();
  }
  // A file of the data folder, or "<missing>".
  std::string DataFile(std::string_view name) const {
    return memory_.files.ReadWholeFile(data_folder_ + "/" + std::string(name))
        .value_or("<missing>");
  }

  const std::string data_folder_ = "/home/ann/Documents/Pellumar";
  testing_support::MemoryEnvironment memory_;
  ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  std::vector<SentRequest> sent_;
  // How the fakes answer; an empty answer unless a test says otherwise.
  FakeAnswering answer_ = [](std::string_view, std::string_view) { return FakeAnswer{}; };
  TestServiceClient control_{
      {loop_, memory_.Get(), FakeRequests([this](std::string_view url, std::string_view body) {
         sent_.push_back({std::string(url), std::string(body)});
         return answer_(url, body);
       })}};
};

}  // namespace pellumar::testing_service
