// NetLinksPellumar: adds the Pellumar tab to ACT!'s contact view by writing its view-tab file into
// the folder that ACT!'s registry value "NetLinks File Type" names, or removes the tab when the
// first word of the command line is "-remove". It shows nothing; the exit status tells the
// outcome (0 done, 1 ACT!'s folder not set, 2 program-files folder not found, 3 file not written,
// 4 file not deleted, 6 program-files folder's name not in the ANSI code page or holding a double
// quote or a line break, said on the error output). When an unexpected error stops the work, the
// status is 5: the form stays open with the developer registry panel in a window until it is
// closed, or, without an X display, the program ends at once.

#include <exception>
#include <iostream>
#include <string>

#include "installer/installer_form.h"
#include "platform/files/disk_file_system.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/presenter/presenter.h"

int main(int argc, char** argv) {
  using pellumar::installer::LoadResult;
  try {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
      if (i > 1) command_line += ' ';
      command_line += argv[i];
    }
    pellumar::installer::txtValueName form(
        platform::text::Utf8ToAnsi(command_line),
        {platform::registry::ProcessRegistry(), platform::files::DiskFileSystem::Instance()},
        platform::ui::EventLoop::Current());
    const LoadResult result = form.Load();
    if (result == LoadResult::kLoadFailed) {
      std::cerr << "NetLinksPellumar: " << form.LoadError();
      try {
        platform::ui::presenter::Presenter window(form.Window().Loop());
        std::cerr << "; the form stays open with the developer registry panel until it is "
                     "closed.\n";
        form.RunUntilClosed();
      } catch (const platform::ui::presenter::DisplayError& error) {
        std::cerr << "; the developer registry panel cannot be shown: " << error.what() << ".\n";
      }
    } else if (!form.LoadError().empty()) {
      std::cerr << "NetLinksPellumar: " << form.LoadError() << '\n';
    }
    return static_cast<int>(result);
  } catch (const std::exception& error) {
    std::cerr << "NetLinksPellumar: " << error.what() << '\n';
    return static_cast<int>(LoadResult::kLoadFailed);
  }
}
