#pragma once
// Test helper: a program of the build run with a table of command lines, each checked against the
// exit statuses the system's programs share (see platform/command_line/command_line.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line/command_line.h"
#include "support/run_program.h"

namespace testing_support {

// A command line and what the program answers to it.
struct CommandLineRun {
  std::vector<std::string> args;
  int exit_code;
  std::string out;  // a part of the standard output
  std::string err;  // a part of the standard error
};

// "--version": the program's name and the project's version on standard output.
CommandLineRun VersionRun(const std::string& name);

// Runs `program` with each of `runs`: the exit status and the parts of the output as given, the
// usage on standard error exactly when the command line was wrong, and nothing there on success.
inline void ExpectRuns(const std::string& program, const std::vector<CommandLineRun>& runs) {
  for (const CommandLineRun& run : runs) {
    std::string shown;
    for (const std::string& arg : run.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const ProgramResult result = RunProgram(program, run.args);
    EXPECT_EQ(result.exit_code, run.exit_code) << result.err;
    EXPECT_NE(result.out.find(run.out), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(run.err), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("\nusage: ") != std::string::npos,
              run.exit_code == platform::command_line::kExitBadCommandLine)
        << result.err;
    if (run.exit_code == platform::command_line::kExitDone) {
      EXPECT_EQ(result.err, "");
    }
  }
}

}  // namespace testing_support
