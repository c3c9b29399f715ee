// pellumar-host [--db FILE | --seed FILE] [--script FILE]
// Plays ACT! for the Pellumar control without a window: see host/host.h and host/script.h.

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "host/host.h"
#include "host/script.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace {

constexpr std::string_view kUsage =
    "usage: pellumar-host [--db FILE | --seed FILE] [--script FILE]\n"
    "  --db FILE      open this contact database\n"
    "  --seed FILE    start with a new database in memory made from this seed file\n"
    "                 (default: a new demo database)\n"
    "  --script FILE  run the commands of this file (default: standard input)\n";

}  // namespace

int main(int argc, char** argv) {
  pellumar::host::HostOptions options;
  options.seed = PELLUMAR_DEMO_SEED;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc || (option != "--db" && option != "--seed" && option != "--script")) {
      std::cerr << kUsage;
      return 2;
    }
    const std::string value = argv[++i];
    if (option == "--db") options.database = value;
    if (option == "--seed") options.seed = value;
    if (option == "--script") script_path = value;
  }

  std::string script;
  if (script_path.empty()) {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else if (auto text = platform::files::ReadWholeFile(script_path)) {
    script = std::move(*text);
  } else {
    std::cerr << "pellumar-host: the script \"" << script_path << "\" cannot be read.\n";
    return 2;
  }

  try {
    const auto commands = pellumar::host::ParseScript(script);
    pellumar::host::Host host(options, std::cout, std::cerr);
    host.Run(commands);
    host.Close();
  } catch (const platform::text::RuntimeError& error) {
    std::cerr << "pellumar-host: " << platform::text::AnsiToUtf8(error.Description()) << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "pellumar-host: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
