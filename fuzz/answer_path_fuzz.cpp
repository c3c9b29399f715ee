// An answer of the verification service taken the whole way a user's answer goes: the real
// control, placed in the ACT! stand-in over one contact with automatic update on, verifies it and
// its request is answered with the input as the response body. The answer is polled, checked,
// parsed into the result boxes, built into the status record and decoded from it onto the panel,
// written into the reports and their panes and into ACT!; one that fails fails over to the other
// server once and gives up. Whatever the answer, the exchange ends with nothing pending and no
// exception escapes; under the memory limits of the fuzz smoke (scripts/test.sh), an answer that
// makes any of these steps take unbounded memory fails the run.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "fuzz_checks.h"
#include "platform/act/event_control.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/act/publication.h"
#include "platform/act/session.h"
#include "platform/com/guid.h"
#include "platform/files/files.h"
#include "platform/files/memory_file_system.h"
#include "platform/http/response_text.h"
#include "platform/http/xml_http_request.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"
#include "scratch_file.h"
#include "uiml/icuiml.h"
#include "view/service/fake_service_request.h"
#include "view/shell/pellumar.h"

namespace pellumar::fuzz {
namespace {

namespace act = platform::act;
namespace files = platform::files;
namespace ui = platform::ui;

// A send and its answer are one poll; a failed answer is sent once more to the other server.
constexpr int kMostPolls = 4;

// The control as ACT! places it, handed a file system and a registry in memory; only the
// program folder, which Formweave reads, is a real folder of its own. Every request the control
// sends is answered at once with the text set by Verify().
class HostedControl {
 public:
  HostedControl() : folder_("program-files") {
    const std::string& root = folder_.folder();
    const std::string program_files = root + "Program Files";
    const std::string program_folder = program_files + "/Quenlor/Pellumar";
    Require(files::CreateFolder(program_folder));
    for (const char* name : {"PellumarxStructure.xml", "PellumarUIML.dtd"}) {
      const auto content = files::ReadWholeFile(std::string(PELLUMAR_DATA_DIR) + "/" + name);
      Require(content && files::WriteWholeFile(program_folder + "/" + name, *content));
    }
    files_.SetFolderPath(files::SpecialFolder::kProgramFiles, program_files);
    files_.SetFolderPath(files::SpecialFolder::kPersonal, "/home/ann/Documents");
    Require(files_.CreateFolder(program_folder) && files_.CreateFolder("/home/ann/Documents"));
    Require(registry_.WriteString(
                "HKCR\\CLSID\\" + platform::com::ToString(kClsidCUIML) + "\\InprocServer32", "",
                FORMWEAVE_LIBRARY) == platform::registry::kSuccess);

    session_ = act::fixtures::ContactFixture()
                   .Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                           "Springfield", "IL", "62701", "USA",
                                                           "2175550100"))
                   .Start();
    publication_.emplace(act::PublishApplication(session_));
    events_ = act::EventControl::Create(session_, control_);
    control_.Place(events_);
    ui::Form& form = control_.Form();
    form.Get<ui::TextBox>("txtAutomaticUpdate").SetText("Y");
    form.Get<ui::Slider>("SliderRequestsAttempts").SetValue(1);
    // An error may end a handler as the control ends it, but none may escape a poll.
    form.SetEventErrorHandler([this](const std::exception& error) {
      Require(!polling_);
      control_.HandlerFailed(error);
    });
  }

  // Verifies the contact, every request answered with `answer`, until the control is idle.
  void Verify(std::string answer) {
    answer_ = std::move(answer);
    control_.Form().Get<ui::Control>("cmdVerify").HandleClick();
    polling_ = true;
    for (int poll = 0; poll < kMostPolls && control_.IsBusy(); ++poll) timer1_.Fire();
    polling_ = false;
    Require(!control_.IsBusy());
    boxes_.Clear();
  }

 private:
  ScratchFile folder_;  // a real folder for the program folder
  files::MemoryFileSystem files_;
  platform::registry::Registry registry_{platform::registry::Registry::InMemory{}};
  InstallationSettings settings_;
  ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  std::string answer_;
  bool polling_ = false;
  Pellumar control_{
      {loop_,
       {files_, registry_, settings_},
       FakeRequests([this](std::string_view, std::string_view) { return FakeAnswer{answer_}; })}};
  std::shared_ptr<act::Session> session_;
  std::optional<platform::com::Publication> publication_;
  std::shared_ptr<act::EventControl> events_;
  ui::Timer& timer1_ = control_.Form().Get<ui::Timer>("Timer1");
};

}  // namespace
}  // namespace pellumar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A longer body never reaches the control: the request object fails the exchange.
  if (size > platform::http::kMaxResponseBytes) return -1;
  static auto& host = *new pellumar::fuzz::HostedControl();  // for the life of the process
  host.Verify(platform::http::DecodeResponseText("text/xml; charset=utf-8",
                                                 pellumar::fuzz::AsText(data, size)));
  return 0;
}
