#include "host/host.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "host/act_registry.h"
#include "host/start_page.h"
#include "host/view_tab.h"
#include "platform/act/event_control.h"
#include "platform/act/publication.h"
#include "platform/act/seed.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/form.h"

namespace pellumar::host {
namespace {

namespace act = platform::act;
namespace ui = platform::ui;

act::Seed ReadSeed(const std::string& path) {
  const auto seed = platform::files::ReadWholeFile(path);
  if (!seed) throw std::runtime_error("The seed file \"" + path + "\" cannot be read.");
  return act::ParseSeed(*seed);
}

act::ContactDatabase OpenDatabase(const HostOptions& options, std::ostream& out) {
  if (options.database.empty()) return act::CreateSeededDatabase(ReadSeed(options.seed));
  if (options.seed.empty() || platform::files::FileExists(options.database)) {
    return act::ContactDatabase::Open(options.database);
  }
  const auto slash = options.database.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    platform::files::CreateFolder(options.database.substr(0, slash));
  }
  act::ContactDatabase database =
      act::CreateSeededDatabase(ReadSeed(options.seed), options.database);
  out << "made the contact database \"" << options.database << "\" from the seed \""
      << options.seed << "\"\n";
  return database;
}

// The control a command names, as the script writes it.
std::string ControlName(const Command& command) {
  return command.index < 0 ? command.name
                           : command.name + "(" + std::to_string(command.index) + ")";
}

}  // namespace

Host::PrintedMessageBoxes::PrintedMessageBoxes(std::ostream& out)
    : out_(out), previous_(ui::SetMessageBoxSink(this)) {}

Host::PrintedMessageBoxes::~PrintedMessageBoxes() { ui::SetMessageBoxSink(previous_); }

ui::MsgBoxResult Host::PrintedMessageBoxes::Show(const ui::MessageBoxRequest& request) {
  out_ << "message box: " << platform::text::AnsiToUtf8(request.prompt) << '\n';
  return ui::DefaultButtonOf(request.buttons);
}

Host::Host(const HostOptions& options, std::ostream& out, std::ostream& err)
    : out_(out), err_(err), session_(act::Session::Start(OpenDatabase(options, out))) {
  out_ << "ACT! database \"" << platform::text::AnsiToUtf8(session_->DatabaseName()) << "\", "
       << session_->RecordCount() << " contacts\n";
  const std::string folder = PrepareActRegistry();
  // A desktop always has the user's documents folder; the controls rely on it.
  using platform::files::SpecialFolder;
  if (const auto documents =
          platform::files::GetFolderPath(static_cast<int>(SpecialFolder::kPersonal))) {
    platform::files::CreateFolder(*documents);
  }
  publication_.emplace(act::PublishApplication(session_));
  LoadTabs(folder);
}

Host::~Host() = default;

void Host::LoadTabs(const std::string& folder) {
  for (const auto& tab : ReadViewTabs(folder)) {
    try {
      tabs_.push_back(LoadTab(tab.start_url));
      tabs_.back().title = tab.title;
      out_ << "tab \"" << platform::text::AnsiToUtf8(tab.title) << "\" loaded from "
           << tab.file << '\n';
    } catch (const std::exception& error) {
      err_ << "tab \"" << platform::text::AnsiToUtf8(tab.title) << "\" (" << tab.file
           << "): " << error.what() << '\n';
    }
  }
}

Host::LoadedTab Host::LoadTab(const std::string& start_url) {
  const auto page_path = StartPagePath(start_url);
  if (!page_path) {
    throw std::runtime_error("the start URL \"" + platform::text::AnsiToUtf8(start_url) +
                             "\" names no local page");
  }
  const auto page = platform::files::ReadWholeFile(*page_path);
  if (!page) throw std::runtime_error("the start page \"" + *page_path + "\" cannot be read");
  const auto clsid = FindControlClassId(*page);
  if (!clsid) {
    throw std::runtime_error("the start page \"" + *page_path +
                             "\" names no control by class id");
  }
  LoadedTab tab;
  tab.object = platform::com::CreateInstance(*clsid);
  tab.control = platform::com::QueryInterface<act::IContactTabControl>(tab.object);
  if (!tab.control) {
    throw std::runtime_error("the control " + platform::com::ToString(*clsid) +
                             " cannot be placed in a contact tab");
  }
  tab.busy = platform::com::QueryInterface<act::IBusyState>(tab.object);
  tab.events = act::EventControl::Create(session_, *tab.control);
  tab.control->Place(tab.events);
  tab.control->Form().Show();
  return tab;
}

void Host::Run(const std::vector<Command>& commands) {
  for (const auto& command : commands) {
    try {
      Execute(command);
    } catch (const platform::text::RuntimeError& error) {
      throw ScriptError("script line " + std::to_string(command.line) + ": " +
                        platform::text::AnsiToUtf8(error.Description()));
    } catch (const ScriptError&) {
      throw;
    } catch (const std::exception& error) {
      throw ScriptError("script line " + std::to_string(command.line) + ": " + error.what());
    }
  }
}

void Host::Execute(const Command& command) {
  using Kind = Command::Kind;
  switch (command.kind) {
    case Kind::kGoTo: session_->UserGoTo(command.name); break;
    case Kind::kNext: session_->UserNext(); break;
    case Kind::kPrevious: session_->UserPrevious(); break;
    case Kind::kEdit: session_->WriteField(command.field, command.text); break;
    case Kind::kView: session_->UserSwitchView(command.name); break;
    case Kind::kClick: Click(command); break;
    case Kind::kType: Type(command); break;
    case Kind::kAdvance: Advance(command.milliseconds); break;
    case Kind::kWait:
      std::this_thread::sleep_for(std::chrono::milliseconds(command.milliseconds));
      break;
    case Kind::kSettle: Settle(std::chrono::milliseconds(command.milliseconds)); break;
    case Kind::kIdle: RunUntilIdle(); break;
    case Kind::kSnapshot: HostedForm().SavePng(command.name); break;
    case Kind::kClose: Close(); break;
  }
}

void Host::Close() {
  if (session_->IsClosed()) return;
  session_->Close();
  publication_.reset();
  for (auto& tab : tabs_) tab.control->Form().Unload();
}

ui::Form& Host::HostedForm() const {
  if (tabs_.empty()) throw std::runtime_error("no contact tab holds a control");
  return tabs_.front().control->Form();
}

ui::Control& Host::HostedControl(const Command& command) const {
  ui::Control* control = HostedForm().Find(command.name, command.index);
  const std::string name = ControlName(command);
  if (control == nullptr) throw std::runtime_error("the control has no \"" + name + "\"");
  if (!control->IsShown() || !control->IsEnabledEffectively()) {
    throw std::runtime_error("\"" + name + "\" is hidden or disabled");
  }
  return *control;
}

void Host::Click(const Command& command) {
  ui::Control& control = HostedControl(command);
  const auto bounds = control.PixelBounds();
  const int x = bounds.left + bounds.Width() / 2;
  const int y = bounds.top + bounds.Height() / 2;
  ui::Form& form = HostedForm();
  for (const auto kind : {ui::InputMessage::Kind::kMouseDown, ui::InputMessage::Kind::kMouseUp}) {
    loop_.PostInput(form, {.kind = kind, .x = x, .y = y, .button = ui::vbLeftButton});
  }
  RunUntilIdle();
}

void Host::Type(const Command& command) {
  ui::Control& control = HostedControl(command);
  if (!control.CanFocus()) {
    throw std::runtime_error("\"" + ControlName(command) + "\" takes no typing");
  }
  ui::Form& form = HostedForm();
  form.FocusOn(&control);
  for (const char c : command.text) {
    loop_.PostInput(form, {.kind = ui::InputMessage::Kind::kChar,
                           .key = static_cast<std::int16_t>(static_cast<unsigned char>(c))});
  }
  RunUntilIdle();
}

void Host::Advance(std::int64_t milliseconds) {
  // One millisecond at a time, so that every timer ticks as often as it would in real time.
  for (std::int64_t ms = 0; ms < milliseconds; ++ms) {
    clock_.Advance(std::chrono::milliseconds(1));
    loop_.DoEvents();
  }
}

void Host::Settle(std::chrono::milliseconds bound) {
  if (tabs_.empty()) throw std::runtime_error("no contact tab holds a control");
  const auto& control = tabs_.front().busy;
  if (!control) throw std::runtime_error("the control does not tell whether it is busy");
  // From here the clock keeps pace with real time and never runs ahead of it.
  const auto real_start = std::chrono::steady_clock::now();
  const auto clock_start = clock_.Now();
  const auto give_up = real_start + bound;
  const auto real_time_of = [&](platform::time::Clock::TimePoint at) {
    return real_start + (at - clock_start);
  };
  RunUntilIdle();
  while (control->IsBusy()) {
    const auto due = loop_.NextTimerDue();
    if (!due || real_time_of(*due) > give_up) {
      std::this_thread::sleep_until(give_up);
      throw std::runtime_error("the control is still busy after " +
                               std::to_string(bound.count()) + " ms");
    }
    std::this_thread::sleep_until(real_time_of(*due));
    clock_.Advance(std::max(*due - clock_.Now(), platform::time::Clock::Duration::zero()));
    RunUntilIdle();
  }
}

void Host::RunUntilIdle() {
  do {
    loop_.DoEvents();
  } while (loop_.HasPendingInput());
}

}  // namespace pellumar::host
