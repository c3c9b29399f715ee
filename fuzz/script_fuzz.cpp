// A host command script of any text: the reader either raises ScriptError or answers commands
// whose line numbers rise with the script's lines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.h"
#include "host/script.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<pellumar::host::Command> commands;
  try {
    commands = pellumar::host::ParseScript(pellumar::fuzz::AsText(data, size));
  } catch (const pellumar::host::ScriptError&) {
    return 0;
  }
  int previous_line = 0;
  for (const pellumar::host::Command& command : commands) {
    Require(command.line > previous_line);
    previous_line = command.line;
  }
  return 0;
}
