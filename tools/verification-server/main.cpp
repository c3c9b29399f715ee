// verification-server: the verification service stand-in as a program, for the demo.
// Prints the URL it answers at, then serves until SIGINT or SIGTERM.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/command_line/command_line.h"
#include "platform/files/files.h"
#include "verification-server/verification_server.h"

namespace {

namespace cli = platform::command_line;
using verification_server::Fault;
using verification_server::FixtureTable;
using verification_server::ParseFault;
using verification_server::VerificationServer;

// The fixture data the install holds.
std::string InstalledFixtures() {
  return platform::files::InstalledDataPath("verification-server/fixtures.xml");
}

// The usage, around the default fixture data's file.
constexpr std::string_view kUsageHead =
    "usage: verification-server --customer-id ID [--port PORT] [--fixtures FILE]\n"
    "                           [--log FILE] [--pause-limit SECONDS] [--fault NAME]...\n"
    "       verification-server --help | --version\n"
    "  --customer-id    the customer identifier the service accepts\n"
    "  --port           port on 127.0.0.1 (default 0: a free port, printed)\n"
    "  --fixtures       fixture data file, by default\n"
    "                   ";
constexpr std::string_view kUsageTail =
    "\n"
    "  --log            appends every request to FILE, the customer identifier masked\n"
    "  --pause-limit    seconds a scripted pause lasts at most (default 30)\n"
    "  --fault          a fault for the next request without one, in order: reason-phrase[:TEXT],\n"
    "                   status-500, server-error-page, error-string, empty-body, malformed-xml,\n"
    "                   pause-before-status-line, pause-after-headers, pause-in-body,\n"
    "                   closed-connection, large-body\n"
    "  -h, --help       prints this text\n"
    "  --version        prints the version\n"
    "Serves until SIGINT or SIGTERM, then exits 0; exits 1 when it cannot serve (the fixture "
    "data,\n"
    "the log or the port), 2 on a bad command line.\n";

struct Options {
  std::string customer_id;
  std::uint16_t port = 0;
  std::string fixtures = InstalledFixtures();
  std::string log;
  unsigned pause_limit_seconds = 30;
  std::vector<Fault> faults;
};

// Takes a value that is not empty into the option's member.
template <std::string Options::*kMember>
bool TakeText(std::string_view value, Options& options) {
  options.*kMember = value;
  return !value.empty();
}

// Takes a whole number from 0 to kMax into the option's member.
template <auto kMember, unsigned kMax>
bool TakeNumber(std::string_view value, Options& options) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number > kMax) return false;
  options.*kMember = static_cast<std::remove_reference_t<decltype(options.*kMember)>>(number);
  return true;
}

bool TakeFault(std::string_view value, Options& options) {
  const std::optional<Fault> fault = ParseFault(value);
  if (fault) options.faults.push_back(*fault);
  return fault.has_value();
}

// An option with a value: what the value must be, and how it is taken (false: it is not that).
struct ValueOption {
  std::string_view name;
  std::string_view needs;
  bool (*take)(std::string_view value, Options& options);
};

// clang-format off
constexpr ValueOption kValueOptions[] = {
    {"--customer-id", "the customer identifier",            TakeText<&Options::customer_id>},
    {"--port",        "a number from 0 to 65535",           TakeNumber<&Options::port, 65535>},
    {"--fixtures",    "a file name",                        TakeText<&Options::fixtures>},
    {"--log",         "a file name",                        TakeText<&Options::log>},
    {"--pause-limit", "a number of seconds from 0 to 3600",
     TakeNumber<&Options::pause_limit_seconds, 3600>},
    {"--fault",       "one of the faults below",            TakeFault},
};
// clang-format on

// The options of the command line; a bad one raises BadCommandLine naming it.
Options ReadOptions(cli::Arguments& arguments) {
  Options options;
  while (!arguments.AtEnd()) {
    const std::string_view arg = arguments.Next();
    const auto option = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                     [arg](const ValueOption& known) { return known.name == arg; });
    if (option == std::end(kValueOptions)) {
      throw arg.starts_with("-") ? cli::UnknownOption(arg) : cli::UnexpectedArgument(arg);
    }
    const std::string_view value = arguments.TextOf(arg, option->needs);
    if (!option->take(value, options)) {
      throw cli::BadCommandLine(std::string(arg) + " needs " + std::string(option->needs) +
                                ", not \"" + std::string(value) + "\"");
    }
  }
  if (options.customer_id.empty()) throw cli::BadCommandLine("--customer-id is required");
  return options;
}

// Serves as the options say until SIGINT or SIGTERM.
int Serve(Options options) {
  // Block the stop signals before the serving thread starts, so only sigwait takes them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  VerificationServer server(options.customer_id, FixtureTable::Load(options.fixtures),
                            std::chrono::seconds(options.pause_limit_seconds));
  for (Fault& fault : options.faults) server.Script(std::move(fault));
  if (!options.log.empty()) server.KeepRequestLog(options.log);
  server.Start(options.port);
  std::cout << "Listening on " << server.Url() << std::endl;

  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  server.Stop();
  return cli::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = std::string(kUsageHead) + InstalledFixtures() + std::string(kUsageTail);
  return cli::Run("verification-server", usage, argc, argv,
                  [](cli::Arguments& arguments) { return Serve(ReadOptions(arguments)); });
}
