// pellumar-host [--db FILE] [--seed FILE] [--script FILE]
// Plays ACT! for the Pellumar control without a window: see host/host.h and host/script.h.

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
    "usage: pellumar-host [--db FILE] [--seed FILE] [--script FILE]\n"
    "  --db FILE      open this contact database (default: contacts.db in ACT!'s folder of\n"
    "                 the user's data folder, made from the demo seed on the first start)\n"
    "  --seed FILE    make the database from this seed file: with --db, only when FILE does\n"
    "                 not exist yet; alone, a new database in memory\n"
    "  --script FILE  run the commands of this file (default: standard input)\n";

}  // namespace

int main(int argc, char** argv) {
  pellumar::host::HostOptions options;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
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
    // Without either, the user's own database, made from the demo seed the first time.
    if (options.database.empty() && options.seed.empty()) {
      options.database = platform::files::JoinPath(pellumar::host::ActDataFolder(), "contacts.db");
      options.seed = PELLUMAR_DEMO_SEED;
    }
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
