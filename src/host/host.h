#pragma once
// pellumar-host: plays ACT! without a window. It opens a contact database, writes ACT!'s registry
// values on the first start, publishes "ACTOLE.APPOBJECT", loads the control of every contact tab
// that a view-tab file names (through the class id in the tab's start page) and plays the user
// from a script. Message boxes show as modal forms, which the script answers.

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
#include "platform/ui/event_loop.h"
#include "platform/ui/message_box_form.h"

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
  // Starts ACT!. Progress and message boxes go to `out`, failures to load a tab to `err`.
  // Raises std::runtime_error (or platform::text::RuntimeError) when ACT! itself cannot start.
  Host(const HostOptions& options, std::ostream& out, std::ostream& err);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads the control of every tab (a tab whose control cannot be loaded is reported and
  // skipped), then plays the commands as script.h says; start-up's message boxes are the
  // script's to answer too. Raises ScriptError naming the line of a command that failed, or the
  // modal window the script left open, which the host has closed.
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
  class Player;

  void LoadTabs();
  LoadedTab LoadTab(const std::string& start_url);

  std::ostream& out_;
  std::ostream& err_;
  // Starts at the real date and time; then moves only as the script lets time pass.
  platform::time::VirtualClock clock_{platform::time::SystemClock::Instance().WallNow()};
  platform::ui::EventLoop loop_{clock_};
  platform::ui::FormMessageBoxes message_boxes_{""};
  std::shared_ptr<platform::act::Session> session_;
  std::optional<platform::com::Publication> publication_;
  std::string view_tab_folder_;
  std::vector<LoadedTab> tabs_;
};

}  // namespace pellumar::host
