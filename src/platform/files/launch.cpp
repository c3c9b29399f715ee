#include "platform/files/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/files/files.h"

extern char** environ;

namespace platform::files {
namespace {

// The most of a helper's answer that is read: one line of a type or a program's name.
constexpr std::size_t kAnswerLimit = 4096;

// The argument vector of a program's start; nullopt when an argument is empty or holds a NUL.
std::optional<std::vector<char*>> ArgvOf(const std::vector<std::string>& args) {
  if (!std::all_of(args.begin(), args.end(), IsFileName)) return std::nullopt;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts argv[0] (a path) with its arguments, detached: a child forks the program and ends at
// once, so the program never stays behind as this process's zombie. The program's input is
// empty and its output and errors go nowhere: it does not write into this process's output.
// The program's failure to start comes back through a close-on-exec pipe that stays empty when
// exec succeeds. Between fork and exec only async-signal-safe calls run. An empty argument, or
// one holding a NUL, starts nothing.
bool Spawn(const std::vector<std::string>& args) {
  auto argv = ArgvOf(args);
  if (!argv) return false;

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
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
      if (null > 2) ::close(null);
    }
    ::execv((*argv)[0], argv->data());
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

// Runs argv[0] (a path) with its arguments, waits for it, and answers the first word of its
// output; nullopt when it cannot start or fails.
std::optional<std::string> Answer(const std::vector<std::string>& args) {
  auto argv = ArgvOf(args);
  if (!argv) return std::nullopt;
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int started = ::posix_spawn(&child, (*argv)[0], &actions, nullptr, argv->data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  std::string text;
  char buffer[256];
  ssize_t got;
  while (started == 0 && (got = ::read(output[0], buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    if (text.size() < kAnswerLimit) text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(output[0]);
  if (started != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const auto word = text.find_first_not_of(" \t\r\n");
  if (word == std::string::npos) return std::string();
  return text.substr(word, text.find_first_of(" ;\t\r\n", word) - word);
}

// Whether the desktop has a program for the document's type, as xdg-open will look for it.
bool HasProgramFor(const std::string& path) {
  const std::string mime = FindOnPath("xdg-mime");
  if (mime.empty()) return false;
  const auto type = Answer({mime, "query", "filetype", path});
  if (!type || type->empty()) return false;
  const auto program = Answer({mime, "query", "default", *type});
  return program && !program->empty();
}

class ProcessLauncher final : public Launcher {
 public:
  bool StartProgram(const std::string& path) override { return Spawn({path}); }
  ShellOpenResult ShellOpen(const std::string& path) override {
    if (IsFileName(path) && FileExists(path) && !HasProgramFor(path)) {
      return ShellOpenResult::kNoProgram;
    }
    std::string opener = FindOnPath("xdg-open");
    return !opener.empty() && Spawn({std::move(opener), path}) ? ShellOpenResult::kStarted
                                                               : ShellOpenResult::kNotStarted;
  }
};

ProcessLauncher g_process_launcher;
std::atomic<Launcher*> g_launcher = &g_process_launcher;

}  // namespace

bool StartProgram(const std::string& path) { return g_launcher.load()->StartProgram(path); }

ShellOpenResult ShellOpen(const std::string& path) { return g_launcher.load()->ShellOpen(path); }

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

ShellOpenResult RecordingLauncher::ShellOpen(const std::string& path) {
  starts_.push_back({Start::Kind::kShellOpen, path});
  return open_result_;
}

}  // namespace platform::files
