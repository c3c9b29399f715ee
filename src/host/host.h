#pragma once
// pellumar-host: plays ACT! without a window. It opens a contact database, writes ACT!'s registry
// values on the first start, publishes "ACTOLE.APPOBJECT", loads the control of every contact tab
// that a view-tab file names (through the class id in the tab's start page) and then plays the
// user from a script.

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/script.h"
#include "platform/act/busy_state.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/session.h"
#include "platform/com/creation.h"
#include "platform/com/unknown.h"
#include "platform/time/clock.h"
#include "platform/ui/control.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/message_box.h"

namespace pellumar::host {

struct HostOptions {
  // The contact database file; empty: a new database in memory made from `seed`.
  std::string database;
  // The seed file that makes a new database: the one in memory, or the `database` file when it
  // does not exist yet (an existing file is never replaced). Empty: `database` must exist.
  std::string seed;
};

class Host {
 public:
  // Starts ACT! and loads the tabs' controls. Progress and message boxes go to `out`; a tab whose
  // control cannot be loaded is reported on `err` and skipped. Raises std::runtime_error (or
  // platform::text::RuntimeError) when ACT! itself cannot start.
  Host(const HostOptions& options, std::ostream& out, std::ostream& err);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Runs the commands in order; raises ScriptError naming the line of a command that failed.
  void Run(const std::vector<Command>& commands);
  // Closes ACT! unless a command did; the controls hear it closing.
  void Close();

 private:
  struct LoadedTab {
    std::string title;
    std::shared_ptr<platform::com::IUnknown> object;
    std::shared_ptr<platform::act::IContactTabControl> control;
    std::shared_ptr<platform::act::EventControl> events;
    std::shared_ptr<platform::act::IBusyState> busy;  // null when the control does not tell
  };

  // Shows every message box on `out` and answers its default button.
  class PrintedMessageBoxes final : public platform::ui::MessageBoxSink {
   public:
    explicit PrintedMessageBoxes(std::ostream& out);
    ~PrintedMessageBoxes() override;
    platform::ui::MsgBoxResult Show(const platform::ui::MessageBoxRequest& request) override;

   private:
    std::ostream& out_;
    platform::ui::MessageBoxSink* previous_;
  };

  void LoadTabs(const std::string& folder);
  LoadedTab LoadTab(const std::string& start_url);
  void Execute(const Command& command);
  platform::ui::Form& HostedForm() const;
  platform::ui::Control& HostedControl(const Command& command) const;
  void Click(const Command& command);
  void Type(const Command& command);
  void Advance(std::int64_t milliseconds);
  // Lets real time pass, the clock following it and the timers running as they fall due, until
  // the hosted control is no longer busy; raises std::runtime_error when `bound` passes first.
  void Settle(std::chrono::milliseconds bound);
  void RunUntilIdle();

  std::ostream& out_;
  std::ostream& err_;
  // Starts at the real date and time; then moves only as the script lets time pass.
  platform::time::VirtualClock clock_{platform::time::SystemClock::Instance().WallNow()};
  platform::ui::EventLoop loop_{clock_};
  PrintedMessageBoxes message_boxes_{out_};
  std::shared_ptr<platform::act::Session> session_;
  std::optional<platform::com::Publication> publication_;
  std::vector<LoadedTab> tabs_;
};

}  // namespace pellumar::host
