/*
 * Starts programs with posix_spawn, with standard input read from /dev/null and standard output
 * and error written to files in folder_, so the output can be read while the program runs and
 * after it ends. Wait reaps the child and returns its exit code with both files' contents; the
 * destructor waits if Wait was not called. RunProgramUnprivileged drops root through setpriv
 * before running.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/files/files.h"

extern char** environ;

namespace testing_support {
namespace {

std::string ReadFile(const std::string& path) {
  return platform::files::ReadWholeFile(path).value_or(std::string());
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& working_folder) {
  const std::string out = folder_ / "out";
  const std::string err = folder_ / "err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads input sees end of file at once instead of the test's own input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!working_folder.empty()) {
    // An empty folder keeps the test's working folder.
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // posix_spawn takes the path as given, without a PATH search, and passes the current environ, so
  // environment changes the test made reach the child.
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // With no child to wait for, the destructor skips Wait.
    pid_ = -1;
    throw std::runtime_error("cannot start " + program + ": " + std::to_string(rc));
  }
}

RunningProgram::~RunningProgram() {
  // Blocks until the child exits; call Terminate first to end a program that would not exit on its
  // own.
  if (pid_ > 0) Wait();
}

void RunningProgram::Terminate() {
  if (pid_ > 0) ::kill(pid_, SIGTERM);
}

std::string RunningProgram::OutSoFar() const { return ReadFile(folder_ / "out"); }

ProgramResult RunningProgram::Wait() {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  // A child ended by a signal gives -1.
  const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {exit_code, ReadFile(folder_ / "out"), ReadFile(folder_ / "err")};
}

ProgramResult RunProgramUnprivileged(const std::string& program,
                                     const std::vector<std::string>& args) {
  if (::geteuid() != 0) return RunProgram(program, args);
  // As root, the program runs through setpriv under another user and group, with no supplementary
  // groups.
  std::vector<std::string> as_nobody = {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                        program};
  as_nobody.insert(as_nobody.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/setpriv", as_nobody);
}

}  // namespace testing_support
