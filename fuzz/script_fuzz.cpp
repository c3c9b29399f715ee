// A host command script of any bytes, read from a file a line at a time: the reader either raises
// ScriptError or answers commands whose line numbers rise within the script's lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "host/script.h"
#include "scratch_file.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const pellumar::fuzz::ScratchFile file("script.txt");
  const std::string_view text = pellumar::fuzz::AsText(data, size);
  file.Write(text);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  pellumar::host::ScriptReader script(file.path());
  int previous_line = 0;
  try {
    for (;;) {
      while (const auto command = script.Take()) {
        Require(command->line > previous_line && command->line <= lines);
        previous_line = command->line;
      }
      if (script.AtEnd()) return 0;
      script.Read();
    }
  } catch (const pellumar::host::ScriptError&) {
    return 0;
  }
}
