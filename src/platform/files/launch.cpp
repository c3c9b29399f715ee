#include "platform/files/launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/files/files.h"

namespace platform::files {
namespace {

// Starts argv[0] (a path) with its arguments, detached: a child forks the program and ends at
// once, so the program never stays behind as this process's zombie. The program's failure to
// start comes back through a close-on-exec pipe that stays empty when exec succeeds. Between
// fork and exec only async-signal-safe calls run. An empty argument, or one holding a NUL,
// starts nothing.
bool Spawn(const std::vector<std::string>& args) {
  if (!std::all_of(args.begin(), args.end(), IsFileName)) return false;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    const pid_t program = ::fork();
    if (program != 0) {
      if (program < 0) {
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
      }
      ::_exit(0);
    }
    ::setsid();  // the program outlives us and ignores our terminal's signals
    ::execv(argv[0], argv.data());
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }

  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return got == 0;
}

// The full path of a program found along $PATH, or the empty text.
std::string FindOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    const auto cut = folders.find(':');
    const std::string_view folder = folders.substr(0, cut);
    folders = cut == std::string_view::npos ? std::string_view{} : folders.substr(cut + 1);
    if (folder.empty()) continue;
    std::string candidate = JoinPath(folder, name);
    if (FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

class ProcessLauncher final : public Launcher {
 public:
  bool StartProgram(const std::string& path) override { return Spawn({path}); }
  bool ShellOpen(const std::string& path) override {
    std::string opener = FindOnPath("xdg-open");
    return !opener.empty() && Spawn({std::move(opener), path});
  }
};

ProcessLauncher g_process_launcher;
std::atomic<Launcher*> g_launcher = &g_process_launcher;

}  // namespace

bool StartProgram(const std::string& path) { return g_launcher.load()->StartProgram(path); }

bool ShellOpen(const std::string& path) { return g_launcher.load()->ShellOpen(path); }

Launcher* SetLauncher(Launcher* launcher) {
  Launcher* previous = g_launcher.exchange(launcher != nullptr ? launcher : &g_process_launcher);
  return previous == &g_process_launcher ? nullptr : previous;
}

RecordingLauncher::RecordingLauncher() : previous_(SetLauncher(this)) {}

RecordingLauncher::~RecordingLauncher() { SetLauncher(previous_); }

bool RecordingLauncher::StartProgram(const std::string& path) {
  starts_.push_back({Start::Kind::kProgram, path});
  return result_;
}

bool RecordingLauncher::ShellOpen(const std::string& path) {
  starts_.push_back({Start::Kind::kShellOpen, path});
  return result_;
}

}  // namespace platform::files
