// pellumar-host [--db FILE] [--seed FILE] [--script FILE | --window]
// Plays ACT! for the Pellumar control, headless or in a window: see host/host.h and
// host/script.h.

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/act_registry.h"
#include "host/host.h"
#include "host/script.h"
#include "platform/command_line/command_line.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace {

namespace cli = platform::command_line;

constexpr std::string_view kUsage =
    "usage: pellumar-host [--db FILE] [--seed FILE] [--script FILE | --window]\n"
    "  --db FILE      open this contact database (default: contacts.db in ACT!'s folder of\n"
    "                 the user's data folder, made from the demo seed on the first start)\n"
    "  --seed FILE    make the database from this seed file: with --db, only when FILE does\n"
    "                 not exist yet; alone, a new database in memory\n"
    "  --script FILE  run the commands of this file or stream as their lines come (default:\n"
    "                 standard input, as with FILE -)\n"
    "  --window       show ACT!'s contact view on the X display ($DISPLAY) instead of\n"
    "                 running a script, until the window is closed\n"
    "  -h, --help     show this usage\n"
    "  --version      show the version\n";

int PlayAct(cli::Arguments& arguments) {
  pellumar::host::HostOptions options;
  std::string script_path;
  while (!arguments.AtEnd()) {
    const std::string_view option = arguments.Next();
    if (option == "--window") {
      options.window = true;
    } else if (option == "--db") {
      options.database = arguments.ValueOf(option, "a file name");
    } else if (option == "--seed") {
      options.seed = arguments.ValueOf(option, "a file name");
    } else if (option == "--script") {
      script_path = arguments.ValueOf(option, "a file name");
    } else {
      throw option.starts_with('-') ? cli::UnknownOption(option) : cli::UnexpectedArgument(option);
    }
  }
  if (options.window && !script_path.empty()) {
    throw cli::BadCommandLine("--window takes no script: the user plays ACT! in the window");
  }
  // A windowed host takes its commands from the user.
  std::optional<pellumar::host::ScriptReader> script;
  if (!options.window) script.emplace(script_path);

  // Without either, the user's own database, made from the demo seed the first time.
  if (options.database.empty() && options.seed.empty()) {
    options.database = platform::files::JoinPath(pellumar::host::ActDataFolder(), "contacts.db");
    options.seed = platform::files::InstalledDataPath("demo-contacts.seed");
  }
  try {
    pellumar::host::Host host(options, std::cout, std::cerr);
    if (script) {
      host.Run(*script);
    } else {
      host.RunWindow();
    }
    host.Close();
  } catch (const platform::text::RuntimeError& error) {
    throw std::runtime_error(platform::text::AnsiToUtf8(error.Description()));
  }
  return cli::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  // Each line printed reaches a file or a pipe at once, and none is lost when the host is stopped
  // (Ctrl+C).
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  return cli::Run("pellumar-host", kUsage, argc, argv, PlayAct);
}
