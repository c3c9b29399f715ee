// pellumar-user-setup [--remove]
// Sets Pellumar up for the calling user, whose registry, contacts and ACT! tabs live in their own
// data folder, with the programs installed beside it; with --remove, removes that user's data
// instead. Its folders are the ones the programs use, found by the same code.

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/act_registry.h"
#include "platform/command_line/command_line.h"
#include "platform/files/file_system.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"

extern char** environ;

namespace {

namespace cli = platform::command_line;
namespace files = platform::files;
namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: pellumar-user-setup [--remove]\n"
    "Sets Pellumar up for the calling user: registers Formweave and the Pellumar control with\n"
    "regsvr, starts pellumar-host once (it records ACT!'s registry values and makes the demo\n"
    "contacts) and adds the Pellumar tab to ACT!'s contact view with NetLinksPellumar. Running\n"
    "it again sets the same up again.\n"
    "  --remove    remove the calling user's Pellumar data instead: the Pellumar tab, the\n"
    "              registry, ACT!'s contacts and the Pellumar folder of the documents folder\n"
    "  -h, --help  show this usage\n"
    "  --version   show the version\n"
    "Exits 0 when done, 2 on a bad command line, else with the status of the step that failed.\n";

// The program folder within the program-files folder, and the control's folder within the
// documents folder.
constexpr std::string_view kProgramSubfolder = "Quenlor/Pellumar";
constexpr std::string_view kDocumentsSubfolder = "Pellumar";

std::string UserName() {
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) return user->pw_name;
  return "user " + std::to_string(::getuid());
}

// The program folder, in the program-files folder that is always known: the environment's or
// the install's.
std::string ProgramFolder() {
  const auto program_files =
      files::GetFolderPath(static_cast<int>(files::SpecialFolder::kProgramFiles));
  return files::JoinPath(program_files.value_or(std::string()), kProgramSubfolder);
}

// The control's folders in the user's documents folder: the one the desktop names and, when the
// code page cannot name that one, the folder the control keeps its files in instead.
std::vector<std::string> DocumentsSubfolders() {
  const int personal = static_cast<int>(files::SpecialFolder::kPersonal);
  const auto documents = files::GetFolderPath(personal);
  if (!documents) {
    throw std::runtime_error(
        "The documents folder cannot be found: neither XDG_DOCUMENTS_DIR nor HOME is set.");
  }
  std::vector<std::string> folders{files::JoinPath(*documents, kDocumentsSubfolder)};
  if (!platform::text::Utf8ToAnsiExactly(*documents)) {
    if (const auto fallback = files::GetFallbackFolderPath(personal)) {
      folders.push_back(files::JoinPath(*fallback, kDocumentsSubfolder));
    }
  }
  return folders;
}

// Runs the program `name` installed beside this one with `args`, its input empty, and answers its
// exit status (1 when it did not end by itself); what it writes goes where this program's does.
int RunInstalled(std::string_view name, const std::vector<std::string>& args) {
  std::cout.flush();
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const std::string program = (self.parent_path() / name).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failure = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    throw std::runtime_error(program + " cannot be started: " + std::strerror(failure) +
                             ". Install Pellumar again.");
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : cli::kExitFailed;
}

int SetUp() {
  const std::string user = UserName();
  const std::string program_folder = ProgramFolder();
  std::cout << "== Registering Formweave and the Pellumar control for " << user << '\n';
  for (const char* library : {"libformweave.so", "libpellumar.so"}) {
    if (const int status = RunInstalled("regsvr", {files::JoinPath(program_folder, library)})) {
      return status;
    }
  }
  std::cout << "== Starting the ACT! stand-in once (ACT!'s registry values, the demo contacts)\n";
  if (const int status = RunInstalled("pellumar-host", {})) return status;
  std::cout << "== Adding the Pellumar tab to ACT!'s contact view\n";
  if (const int status = RunInstalled("NetLinksPellumar", {})) return status;
  std::cout << "Pellumar is set up for " << user << ". Open it with:\n"
            << "  pellumar-demo\n"
            << "ACT!'s contact view with the Pellumar tab, in a window; two verification service\n"
               "stand-ins on this machine answer its Verify and stop when the window closes.\n";
  return cli::kExitDone;
}

int RemoveUserData() {
  const std::string registry = platform::registry::StorePath();
  // The tab first: its folder is the one the registry names.
  if (files::FileExists(registry) && RunInstalled("NetLinksPellumar", {"-remove"}) != 0) {
    std::cerr << "pellumar-user-setup: NetLinksPellumar -remove failed; the rest goes all the "
                 "same.\n";
  }
  const std::string act_folder = pellumar::host::ActDataFolder();
  bool removed_any = false;
  std::vector<std::string> paths{registry, registry + "-wal", registry + "-shm", act_folder};
  for (std::string& folder : DocumentsSubfolders()) paths.push_back(std::move(folder));
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) continue;
    fs::remove_all(path, ec);
    if (ec) throw std::runtime_error(path + " cannot be removed: " + ec.message() + ".");
    std::cout << "Removed " << path << '\n';
    removed_any = true;
  }
  // ACT!'s folder lies in the user's own Pellumar folder, which goes too when nothing else is left.
  std::error_code ec;
  fs::remove(fs::path(act_folder).parent_path(), ec);
  if (!removed_any) std::cout << "No Pellumar data of this user was found.\n";
  return cli::kExitDone;
}

int SetUpOrRemove(cli::Arguments& arguments) {
  bool remove = false;
  while (!arguments.AtEnd()) {
    const std::string_view argument = arguments.Next();
    if (argument == "--remove") {
      remove = true;
    } else {
      throw argument.starts_with('-') ? cli::UnknownOption(argument)
                                      : cli::UnexpectedArgument(argument);
    }
  }
  return remove ? RemoveUserData() : SetUp();
}

}  // namespace

int main(int argc, char** argv) {
  return cli::Run("pellumar-user-setup", kUsage, argc, argv, SetUpOrRemove);
}
