#pragma once
// pellumar-host: plays ACT!. It opens a contact database, writes ACT!'s registry values on the
// first start, publishes "ACTOLE.APPOBJECT" and loads the control of every contact tab that a
// view-tab file names (through the class id in the tab's start page). Headless, it plays the user
// from a script; message boxes show as modal forms, which the script answers. Windowed, it shows
// ACT!'s contact view with the tabs' controls on the X display for the user.

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/contact_view.h"
#include "host/script.h"
#include "platform/act/busy_state.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/session.h"
#include "platform/com/creation.h"
#include "platform/com/unknown.h"
#include "platform/time/clock.h"
#include "platform/ui/dialogs/message_box_form.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/presenter/presenter.h"

namespace pellumar::host {

// The installed command that sets the calling user up: registers Formweave and the Pellumar
// control, starts ACT! once and adds the Pellumar tab.
inline constexpr std::string_view kUserSetupCommand = "pellumar-user-setup";

struct HostOptions {
  // The contact database file; empty: a new database in memory made from `seed`.
  std::string database;
  // The seed file that makes a new database: the one in memory, or the `database` file when it
  // does not exist yet (an existing file is never replaced). Empty: `database` must exist.
  std::string seed;
  // Shows ACT!'s contact view on the X display that $DISPLAY names, and the message boxes as
  // windows; the timers run on the system clock.
  bool window = false;
};

class Host {
 public:
  // Starts ACT!. Progress and message boxes go to `out`, failures to load a tab to `err`.
  // Raises std::runtime_error (or platform::text::RuntimeError) when ACT! itself cannot start,
  // and platform::ui::presenter::DisplayError when a window is asked for and no X display can
  // be used.
  Host(const HostOptions& options, std::ostream& out, std::ostream& err);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads the control of every tab (a tab whose control cannot be loaded is reported and
  // skipped), then plays the script's commands as their lines come, as script.h says; start-up's
  // message boxes are the script's to answer too. Raises ScriptError naming the line of a
  // command that failed, or the modal window the script left open, which the host has closed;
  // a script that cannot be read fails it as a command does.
  void Run(ScriptReader& script);
  // Loads the control of every tab, shows ACT!'s contact view, each tab's control on its page,
  // and lets the user work until the window is closed; when no tab holds a control, it says why
  // on `err`. Windowed only.
  void RunWindow();
  // Closes ACT! unless a command did; the controls hear it closing.
  void Close();

 private:
  struct LoadedTab {
    std::string title;
    std::string error;  // why the tab's control could not be loaded; empty when it was
    std::shared_ptr<platform::com::IUnknown> object{};
    std::shared_ptr<platform::act::IContactTabControl> control{};
    std::shared_ptr<platform::act::EventControl> events{};
    std::shared_ptr<platform::act::IBusyState> busy{};  // null when the control does not tell
  };
  class Player;

  void LoadTabs();
  LoadedTab LoadTab(const std::string& start_url);
  // The first tab whose control loaded; nullptr when none did.
  const LoadedTab* FindHostedTab() const;
  // The same; raises std::runtime_error with NoControlMessage() when none did.
  const LoadedTab& HostedTab() const;
  // Why no tab holds a control for this user, and the command that sets the user up.
  std::string NoControlMessage() const;

  std::ostream& out_;
  std::ostream& err_;
  // A script's clock: starts at the real date and time, in the process's zone of that moment, then
  // moves only as the script lets time pass. A windowed host's loop runs on the system clock
  // instead.
  platform::time::VirtualClock clock_;
  platform::ui::EventLoop loop_;
  std::unique_ptr<platform::ui::presenter::Presenter> presenter_;  // windowed only
  platform::ui::FormMessageBoxes message_boxes_{""};
  std::shared_ptr<platform::act::Session> session_;
  std::optional<platform::com::Publication> publication_;
  std::string view_tab_folder_;
  std::vector<LoadedTab> tabs_;  // every contact tab, also those whose control failed to load
  std::optional<std::string> loading_tab_;  // the title of the tab whose control is being made
  std::unique_ptr<ContactView> view_;       // windowed only, while RunWindow runs
};

}  // namespace pellumar::host
