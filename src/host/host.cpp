#include "host/host.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/act_registry.h"
#include "host/start_page.h"
#include "host/view_tab.h"
#include "platform/act/event_control.h"
#include "platform/act/publication.h"
#include "platform/act/seed.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/coding.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/automation/window_user.h"
#include "platform/ui/form/form.h"
#include "platform/ui/form/wake_event.h"

namespace pellumar::host {
namespace {

namespace act = platform::act;
namespace text = platform::text;
namespace time = platform::time;
namespace ui = platform::ui;

act::Seed ReadSeed(const std::string& path) {
  std::string why;
  const auto seed = platform::files::ReadWholeFile(path, why);
  if (!seed)
    throw std::runtime_error("The seed file \"" + path + "\" cannot be read: " + why + ".");
  return act::ParseSeed(*seed);
}

act::ContactDatabase OpenDatabase(const HostOptions& options, std::ostream& out) {
  if (options.database.empty()) return act::CreateSeededDatabase(ReadSeed(options.seed));
  // Whatever is at the path is opened, so that what is not a database is named as such.
  std::error_code ec;
  if (options.seed.empty() || std::filesystem::exists(options.database, ec)) {
    return act::ContactDatabase::Open(options.database);
  }
  const auto slash = options.database.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string folder = options.database.substr(0, slash);
    if (const std::string why = platform::files::MakeFolder(folder); !why.empty()) {
      throw std::runtime_error("The folder \"" + folder +
                               "\" of the contact database cannot be made: " + why + ".");
    }
  }
  act::ContactDatabase database =
      act::CreateSeededDatabase(ReadSeed(options.seed), options.database);
  out << "made the contact database \"" << options.database << "\" from the seed \"" << options.seed
      << "\"\n";
  return database;
}

// A clock at the real date and time, in the process's zone of this moment.
time::VirtualClock ScriptClock() {
  const time::SystemClock& real = time::SystemClock::Instance();
  const time::Clock::WallTime now = real.WallNow();
  return time::VirtualClock(now, real.UtcOffset(now));
}

// The loop of a windowed host runs on the system clock, a headless host's on the script's.
ui::EventLoop MakeLoop(bool window, time::VirtualClock& script_clock) {
  if (window) return ui::EventLoop(time::SystemClock::Instance());
  return ui::EventLoop(script_clock);
}

}  // namespace

// Plays the script: each time the event loop has nothing to do it runs the next command, waiting
// for its line when need be, or lets the next stretch of an `advance` or a `settle` pass. Work
// posted while it waits for a line runs first. Once the script is over, or a command failed, it
// closes the modal windows left open, innermost first, and then has nothing more to give.
class Host::Player final : public ui::InputSource {
 public:
  Player(Host& host, ScriptReader& script)
      : host_(host), script_(script), previous_(host.loop_.SetInputSource(this)) {}
  ~Player() override { host_.loop_.SetInputSource(previous_); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  bool Finished() const { return finished_; }

  // What went wrong, for the host's failure: the failed command, the windows left open.
  std::optional<std::string> Failure() const {
    std::string what = failure_.value_or("");
    for (const std::string& window : left_open_) {
      if (what.ends_with('.')) what.pop_back();  // the sentence goes on
      if (!what.empty()) what += "; ";
      what += "the script " + std::string(failure_ ? "stopped" : "ended") + " while the window " +
              window + " was open: the host closed it";
    }
    return what.empty() ? std::nullopt : std::optional(what);
  }

  bool Supply(std::optional<time::Clock::TimePoint> due) override {
    if (advancing_until_ && host_.clock_.Now() < *advancing_until_) {
      // On to the next timer, or to the end of the stretch.
      const auto now = host_.clock_.Now();
      const auto to = due && *due > now ? std::min(*due, *advancing_until_) : *advancing_until_;
      host_.clock_.Advance(to - now);
      return true;
    }
    advancing_until_.reset();
    if (settling_ && Settle(due)) return true;
    if (failure_) return WindUp();
    std::optional<Command> command;
    try {
      command = NextCommand();
    } catch (const std::exception& error) {
      failure_ = error.what();
      return true;
    }
    if (!command) return script_.AtEnd() ? WindUp() : true;
    try {
      Execute(*command);
    } catch (const text::RuntimeError& error) {
      Fail(*command, text::AnsiToUtf8(error.Description()));
    } catch (const std::exception& error) {
      Fail(*command, error.what());
    }
    return true;
  }

  void Wake() override { wake_.Signal(); }

 private:
  // The next command once its line has come; nullopt when the script is over, or when work was
  // posted meanwhile.
  std::optional<Command> NextCommand() {
    for (;;) {
      if (auto command = script_.Take()) return command;
      if (script_.AtEnd() || !AwaitScript()) return std::nullopt;
      script_.Read();
    }
  }

  // Waits until the script can be read on or work is posted; false for the work.
  bool AwaitScript() {
    pollfd waits[] = {{script_.Descriptor(), POLLIN, 0}, {wake_.Descriptor(), POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 || waits[1].revents != 0) {
      wake_.Clear();
      return false;
    }
    return true;
  }

  // A `settle` under way: real time and the control's clock run on together from their start.
  struct Settling {
    Command command;
    std::chrono::steady_clock::time_point real_start;
    time::Clock::TimePoint clock_start;
    std::chrono::steady_clock::time_point give_up;
  };

  void StartSettling(const Command& command) {
    if (!host_.HostedTab().busy) {
      throw std::runtime_error("the control does not tell whether it is busy");
    }
    const auto now = std::chrono::steady_clock::now();
    settling_ = Settling{command, now, host_.clock_.Now(),
                         now + std::chrono::milliseconds(command.milliseconds)};
  }

  // One step of settling: answers false once it is over (the control idle, or a modal window
  // waiting for the user), else waits in real time for the next timer and lets the clock
  // follow. Running past the bound fails the command.
  bool Settle(std::optional<time::Clock::TimePoint> due) {
    const ui::Form* window = host_.loop_.ActiveForm();
    if (!host_.HostedTab().busy->IsBusy() || (window != nullptr && window->IsModal())) {
      settling_.reset();
      return false;
    }
    const Settling settling = *settling_;
    const auto real_time_of = [&settling](time::Clock::TimePoint at) {
      return settling.real_start + (at - settling.clock_start);
    };
    if (!due || real_time_of(*due) > settling.give_up) {
      std::this_thread::sleep_until(settling.give_up);
      settling_.reset();
      Fail(settling.command, "the control is still busy after " +
                                 std::to_string(settling.command.milliseconds) + " ms");
      return false;
    }
    std::this_thread::sleep_until(real_time_of(*due));
    host_.clock_.Advance(std::max(*due - host_.clock_.Now(), time::Clock::Duration::zero()));
    return true;
  }

  void Fail(const Command& command, const std::string& what) {
    failure_ = "script line " + std::to_string(command.line) + ": " + what;
  }

  // The script is over: the modal windows left open close, then nothing more comes.
  bool WindUp() {
    if (ui::Form* window = host_.loop_.ActiveForm(); window != nullptr && window->IsModal()) {
      left_open_.push_back(ui::NameOfWindow(*window));
      if (!window->Unload()) window->Hide();
      return true;
    }
    if (finished_) return false;
    finished_ = true;
    return true;
  }

  void Execute(const Command& command) {
    using Kind = Command::Kind;
    const ui::ControlName control{command.name, command.index};
    act::Session& session = *host_.session_;
    switch (command.kind) {
      case Kind::kGoTo: session.UserGoTo(command.name); break;
      case Kind::kNext: session.UserNext(); break;
      case Kind::kPrevious: session.UserPrevious(); break;
      case Kind::kEdit: session.WriteField(command.field, command.text); break;
      case Kind::kView: session.UserSwitchView(command.name); break;
      case Kind::kClick: User().Click(control); break;
      case Kind::kDoubleClick: User().DoubleClick(control); break;
      case Kind::kHover: User().Hover(control); break;
      case Kind::kWheel: User().Wheel(control, command.number); break;
      case Kind::kType: User().Type(control, command.text); break;
      case Kind::kKey: User().Keys(command.text); break;
      case Kind::kSelect: Select(control, command); break;
      case Kind::kTab: ShowTab(control, command); break;
      case Kind::kPrint: Print(control); break;
      case Kind::kAdvance:
        advancing_until_ = host_.clock_.Now() + std::chrono::milliseconds(command.milliseconds);
        break;
      case Kind::kWait:
        std::this_thread::sleep_for(std::chrono::milliseconds(command.milliseconds));
        break;
      case Kind::kSettle: StartSettling(command); break;
      case Kind::kIdle: break;
      case Kind::kSnapshot: User().Window().SavePng(command.name); break;
      case Kind::kClose: host_.Close(); break;
    }
  }

  // The user at the active window. When none is shown because no tab holds a control, says so
  // as `settle` does.
  ui::WindowUser& User() {
    if (host_.loop_.ActiveForm() == nullptr) host_.HostedTab();
    return user_;
  }

  void Select(const ui::ControlName& control, const Command& command) {
    if (command.number >= 0) {
      User().SelectIndex(control, command.number);
    } else {
      User().SelectText(control, command.text);
    }
  }

  void ShowTab(const ui::ControlName& control, const Command& command) {
    if (command.number >= 0) {
      User().ShowTabIndex(control, command.number);
    } else {
      User().ShowTabCaption(control, command.text);
    }
  }

  void Print(const ui::ControlName& control) {
    host_.out_ << (control.name.empty() ? User().DescribeWindow() : User().Describe(control))
               << std::endl;
  }

  Host& host_;
  ScriptReader& script_;
  ui::WakeEvent wake_;
  ui::InputSource* previous_;
  ui::WindowUser user_{host_.loop_};
  std::optional<time::Clock::TimePoint> advancing_until_;
  std::optional<Settling> settling_;
  std::optional<std::string> failure_;
  std::vector<std::string> left_open_;
  bool finished_ = false;
};

Host::Host(const HostOptions& options, std::ostream& out, std::ostream& err)
    : out_(out),
      err_(err),
      clock_(ScriptClock()),
      loop_(MakeLoop(options.window, clock_)),
      presenter_(options.window ? std::make_unique<ui::presenter::Presenter>(loop_) : nullptr),
      session_(act::Session::Start(OpenDatabase(options, out))) {
  out_ << "ACT! database \"" << text::AnsiToUtf8(session_->DatabaseName()) << "\", "
       << session_->RecordCount() << " contacts\n";
  view_tab_folder_ = PrepareActRegistry();
  // A desktop always has the user's documents folder; the controls rely on it.
  using platform::files::SpecialFolder;
  if (const auto documents =
          platform::files::GetFolderPath(static_cast<int>(SpecialFolder::kPersonal))) {
    platform::files::CreateFolder(*documents);
  }
  publication_.emplace(act::PublishApplication(session_));
  message_boxes_.on_show = [this](const ui::MessageBoxRequest& request) {
    out_ << "message box: " << text::ToUtf8(request.prompt_coding, request.prompt) << std::endl;
  };
}

Host::~Host() = default;

void Host::LoadTabs() {
  for (const auto& tab : ReadViewTabs(view_tab_folder_)) {
    // The control's message boxes carry its tab's title.
    message_boxes_.SetDefaultTitle(tab.title);
    loading_tab_ = tab.title;
    try {
      tabs_.push_back(LoadTab(tab.start_url));
      tabs_.back().title = tab.title;
      out_ << "tab \"" << text::AnsiToUtf8(tab.title) << "\" loaded from " << tab.file << '\n';
    } catch (const std::exception& error) {
      tabs_.push_back({.title = tab.title, .error = error.what()});
      err_ << "tab \"" << text::AnsiToUtf8(tab.title) << "\" (" << tab.file << "): " << error.what()
           << '\n';
    }
    loading_tab_.reset();
  }
}

Host::LoadedTab Host::LoadTab(const std::string& start_url) {
  const auto page_path = StartPagePath(start_url);
  if (!page_path) {
    throw std::runtime_error("the start URL \"" + text::AnsiToUtf8(start_url) +
                             "\" names no local page");
  }
  const auto page = platform::files::ReadWholeFile(*page_path);
  if (!page) throw std::runtime_error("the start page \"" + *page_path + "\" cannot be read");
  const auto clsid = FindControlClassId(*page);
  if (!clsid) {
    throw std::runtime_error("the start page \"" + *page_path + "\" names no control by class id");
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

void Host::Run(ScriptReader& script) {
  Player player(*this, script);
  LoadTabs();
  loop_.RunUntil([&player] { return player.Finished(); });
  if (const auto failure = player.Failure()) throw ScriptError(*failure);
}

void Host::RunWindow() {
  LoadTabs();
  std::vector<std::string> titles;
  int width = 0;
  int height = 0;
  for (const LoadedTab& tab : tabs_) {
    titles.push_back(tab.title);
    if (!tab.control) continue;
    width = std::max(width, tab.control->Form().PixelWidth());
    height = std::max(height, tab.control->Form().PixelHeight());
  }
  view_ = std::make_unique<ContactView>(session_, loop_, titles, std::max(width, 480),
                                        std::max(height, 240));
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const int page = static_cast<int>(i);
    if (tabs_[i].control) {
      tabs_[i].control->Form().SetSite(&view_->PageSite(page));
    } else {
      view_->ShowPageError(page,
                           text::Utf8ToAnsi("This tab's page cannot be shown: " + tabs_[i].error));
    }
  }
  if (!FindHostedTab()) err_ << NoControlMessage() << '\n';
  ui::Form& window = view_->Window();
  window.Show();
  loop_.RunUntil([&window] { return !window.IsLoaded(); });
}

const Host::LoadedTab* Host::FindHostedTab() const {
  const auto hosted = std::find_if(tabs_.begin(), tabs_.end(),
                                   [](const LoadedTab& tab) { return tab.control != nullptr; });
  return hosted == tabs_.end() ? nullptr : &*hosted;
}

const Host::LoadedTab& Host::HostedTab() const {
  if (const LoadedTab* hosted = FindHostedTab()) return *hosted;
  throw std::runtime_error(NoControlMessage());
}

std::string Host::NoControlMessage() const {
  if (loading_tab_) {
    return "the control of the tab \"" + text::AnsiToUtf8(*loading_tab_) +
           "\" is still starting: answer the message box it shows first.";
  }
  std::string why = "no contact tab holds a control for this user: ";
  if (tabs_.empty()) {
    why += "ACT!'s view-tab folder \"" + view_tab_folder_ + "\" has no contact tab file.";
  } else {
    const LoadedTab& tab = tabs_.front();
    why += "the tab \"" + text::AnsiToUtf8(tab.title) + "\" cannot load its control: " + tab.error;
    if (!why.ends_with('.')) why += '.';
  }
  return why + " Run " + std::string(kUserSetupCommand) +
         " to register the Pellumar control and add its tab for this user.";
}

void Host::Close() {
  if (session_->IsClosed()) return;
  session_->Close();
  publication_.reset();
  for (auto& tab : tabs_) {
    if (tab.control) tab.control->Form().Unload();
  }
}

}  // namespace pellumar::host
