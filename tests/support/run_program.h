#pragma once
// Test helper: runs a program of the build with arguments and the test's environment, and
// collects its exit status and output.

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace testing_support {

struct ProgramResult {
  int exit_code;  // -1 when the program did not end normally
  std::string out;
  std::string err;
};

// A started program; Wait() must be called once.
class RunningProgram {
 public:
  // Starts `program` with `args` (without the program's name) in `working_folder` (the test's
  // own when empty); its output goes to files in a folder of its own, its input is empty.
  RunningProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& working_folder = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  ProgramResult Wait();
  // What it has written to its standard output so far.
  std::string OutSoFar() const;
  // Asks the program to end (SIGTERM) unless it has been waited for.
  void Terminate();
  // Its process id; -1 once it has been waited for.
  pid_t Pid() const { return pid_; }

 private:
  TempDir folder_;
  pid_t pid_ = -1;
};

inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& working_folder = {}) {
  return RunningProgram(program, args, working_folder).Wait();
}

// Runs `program` as a user whom file permissions bind: the test's own, or "nobody" (through
// setpriv) when the test runs as root, whom they do not bind. The files it needs must be open to
// that user.
ProgramResult RunProgramUnprivileged(const std::string& program,
                                     const std::vector<std::string>& args);

}  // namespace testing_support
