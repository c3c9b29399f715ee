// pellumar-host [--db FILE] [--seed FILE] [--script FILE | --window]
// Plays ACT! for the Pellumar control, headless or in a window: see host/host.h and
// host/script.h.

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "host/act_registry.h"
#include "host/host.h"
#include "host/script.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace {

constexpr std::string_view kUsage =
    "usage: pellumar-host [--db FILE] [--seed FILE] [--script FILE | --window]\n"
    "  --db FILE      open this contact database (default: contacts.db in ACT!'s folder of\n"
    "                 the user's data folder, made from the demo seed on the first start)\n"
    "  --seed FILE    make the database from this seed file: with --db, only when FILE does\n"
    "                 not exist yet; alone, a new database in memory\n"
    "  --script FILE  run the commands of this file (default: standard input)\n"
    "  --window       show ACT!'s contact view on the X display ($DISPLAY) instead of\n"
    "                 running a script, until the window is closed\n";

}  // namespace

int main(int argc, char** argv) {
  pellumar::host::HostOptions options;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--window") {
      options.window = true;
      continue;
    }
    if (i + 1 >= argc || *argv[i + 1] == '\0' ||
        (option != "--db" && option != "--seed" && option != "--script")) {
      std::cerr << kUsage;
      return 2;
    }
    const std::string value = argv[++i];
    if (option == "--db") options.database = value;
    if (option == "--seed") options.seed = value;
    if (option == "--script") script_path = value;
  }

  if (options.window && !script_path.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // A windowed host takes its commands from the user.
  std::string script;
  if (!options.window && script_path.empty()) {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else if (!options.window) {
    auto text = platform::files::ReadWholeFile(script_path);
    if (!text) {
      std::cerr << "pellumar-host: the script \"" << script_path << "\" cannot be read.\n";
      return 2;
    }
    script = std::move(*text);
  }

  try {
    // Without either, the user's own database, made from the demo seed the first time.
    if (options.database.empty() && options.seed.empty()) {
      options.database = platform::files::JoinPath(pellumar::host::ActDataFolder(), "contacts.db");
      options.seed = PELLUMAR_DEMO_SEED;
    }
    const auto commands = pellumar::host::ParseScript(script);
    pellumar::host::Host host(options, std::cout, std::cerr);
    if (options.window) {
      host.RunWindow();
    } else {
      host.Run(commands);
    }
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
