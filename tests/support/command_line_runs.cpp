/*
 * The expected --version run: kExitDone, with the name and the build's version on standard output.
 */
#include "support/command_line_runs.h"

namespace testing_support {

CommandLineRun VersionRun(const std::string& name) {
  return {{"--version"}, platform::command_line::kExitDone, name + " " PELLUMAR_VERSION "\n", ""};
}

}  // namespace testing_support
