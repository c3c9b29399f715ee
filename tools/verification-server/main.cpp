// verification-server: the verification service stand-in as a program, for the demo.
// Prints the URL it answers at, then serves until SIGINT or SIGTERM.

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "verification-server/verification_server.h"

namespace {

using verification_server::Fault;
using verification_server::FixtureTable;
using verification_server::ParseFault;
using verification_server::VerificationServer;

constexpr std::string_view kUsage =
    "usage: verification-server --customer-id ID [--port PORT] [--fixtures FILE]\n"
    "                           [--log FILE] [--pause-limit SECONDS] [--fault NAME]...\n"
    "  --customer-id    the customer identifier the service accepts\n"
    "  --port           port on 127.0.0.1 (default 0: a free port, printed)\n"
    "  --fixtures       fixture data file, by default\n"
    "                   " VERIFICATION_SERVER_FIXTURES
    "\n"
    "  --log            appends every request to FILE, the customer identifier masked\n"
    "  --pause-limit    seconds a scripted pause lasts at most (default 30)\n"
    "  --fault          a fault for the next request without one, in order: reason-phrase[:TEXT],\n"
    "                   status-500, server-error-page, error-string, empty-body, malformed-xml,\n"
    "                   pause-before-status-line, pause-after-headers, pause-in-body,\n"
    "                   closed-connection, large-body\n";

struct Options {
  std::string customer_id;
  unsigned port = 0;
  std::string fixtures = VERIFICATION_SERVER_FIXTURES;
  std::string log;
  unsigned pause_limit_seconds = 30;
  std::vector<Fault> faults;
};

bool ParseNumber(std::string_view text, unsigned max, unsigned& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out <= max;
}

// Answers an error message, or the empty text when the options are sound.
std::string Parse(const std::vector<std::string_view>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (i + 1 == args.size()) return "missing value after " + std::string(option);
    const std::string_view value = args[++i];
    if (option == "--customer-id") {
      options.customer_id = value;
    } else if (option == "--port") {
      if (!ParseNumber(value, 65535, options.port)) return "bad port: " + std::string(value);
    } else if (option == "--fixtures") {
      options.fixtures = value;
    } else if (option == "--log") {
      options.log = value;
    } else if (option == "--pause-limit") {
      if (!ParseNumber(value, 3600, options.pause_limit_seconds)) {
        return "bad pause limit (0 to 3600 seconds): " + std::string(value);
      }
    } else if (option == "--fault") {
      const std::optional<Fault> fault = ParseFault(value);
      if (!fault) return "unknown fault: " + std::string(value);
      options.faults.push_back(*fault);
    } else {
      return "unknown option: " + std::string(option);
    }
  }
  if (options.customer_id.empty()) return "--customer-id is required";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return 0;
  }
  Options options;
  if (const std::string error = Parse({argv + 1, argv + argc}, options); !error.empty()) {
    std::cerr << "verification-server: " << error << "\n" << kUsage;
    return 2;
  }
  try {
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
    server.Start(static_cast<std::uint16_t>(options.port));
    std::cout << "Listening on " << server.Url() << std::endl;

    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server.Stop();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "verification-server: " << error.what() << "\n";
    return 1;
  }
}
