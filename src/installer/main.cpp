// NetLinksPellumar [-remove]: adds the Pellumar tab to ACT!'s contact view by writing its view-tab
// file into the folder that ACT!'s registry value "NetLinks File Type" names, or removes the tab
// with "-remove". It shows nothing; the exit status tells the outcome (0 done, 1 ACT!'s folder
// not set, 2 program-files folder not found, 3 file not written, 4 file not deleted, 6
// program-files folder's name not in the ANSI code page or holding a double quote or a line
// break, said on the error output). When an unexpected error stops the work, the status is 5:
// the form stays open with the developer registry panel in a window until it is closed, or,
// without an X display, the program ends at once. Any other command line writes and removes
// nothing: status 2, the usage on the error output.

#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "installer/installer_form.h"
#include "platform/command_line/command_line.h"
#include "platform/files/disk_file_system.h"
#include "platform/registry/registry.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/presenter/presenter.h"

namespace {

namespace cli = platform::command_line;
using pellumar::installer::LoadResult;

constexpr std::string_view kRemoveWord = "-remove";

constexpr std::string_view kUsage =
    "usage: NetLinksPellumar [-remove]\n"
    "  (nothing)      add the Pellumar tab to ACT!'s contact view: write the view-tab file\n"
    "                 0050Pellumar.ctl into the folder ACT!'s registry value\n"
    "                 \"NetLinks File Type\" names\n"
    "  -remove        remove the tab: delete that file\n"
    "  -h, --help     show this usage\n"
    "  --version      show the version\n"
    "exit status: 0 done, 1 ACT!'s folder not set, 2 program-files folder not found or a wrong\n"
    "command line, 3 not written, 4 not deleted, 5 stopped by an error, 6 program-files\n"
    "folder's name unfit for the file\n";

// The command line the form reads: nothing, or the word "-remove". Words are split at blanks, as
// the form splits them; any other word is refused.
std::string FormCommandLine(cli::Arguments& arguments) {
  std::vector<std::string_view> words;
  while (!arguments.AtEnd()) {
    for (std::string_view rest = arguments.Next(); !rest.empty();) {
      const auto blank = rest.find(' ');
      if (blank != 0) words.push_back(rest.substr(0, blank));
      rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
    }
  }
  if (words.empty()) return {};
  if (words.front() != kRemoveWord) {
    throw words.front().starts_with('-') ? cli::UnknownOption(words.front())
                                         : cli::UnexpectedArgument(words.front());
  }
  if (words.size() > 1) throw cli::UnexpectedArgument(words[1]);
  return std::string(kRemoveWord);
}

int AddOrRemoveTab(cli::Arguments& arguments) {
  const std::string command_line = FormCommandLine(arguments);
  try {
    pellumar::installer::txtValueName form(
        command_line,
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

}  // namespace

int main(int argc, char** argv) {
  return cli::Run("NetLinksPellumar", kUsage, argc, argv, AddOrRemoveTab);
}
