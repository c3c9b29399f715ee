/*
 * Reads a program's arguments and turns each outcome into an exit status. Arguments::Next throws
 * private marker types for --help and --version. Run catches those, then BadCommandLine, then any
 * other std::exception from the job, and prints the usage, the version or the message.
 */
#include "platform/command_line/command_line.h"

#include <exception>
#include <iostream>
#include <string>

namespace platform::command_line {
namespace {

// Thrown by Arguments::Next for "--help" or "-h"; Run shows the usage.
struct HelpAsked {};
// Thrown by Arguments::Next for "--version"; Run shows the version.
struct VersionAsked {};

BadCommandLine Needs(std::string_view option, std::string_view what) {
  return BadCommandLine(std::string(option) + " needs " + std::string(what));
}

}  // namespace

BadCommandLine UnknownOption(std::string_view option) {
  return BadCommandLine("unknown option " + std::string(option));
}

BadCommandLine UnexpectedArgument(std::string_view argument) {
  return BadCommandLine("unexpected argument " + std::string(argument));
}

std::string_view Arguments::Next() {
  // Nothing checks against end_ here; the caller must ask AtEnd() first.
  const std::string_view argument = *next_++;
  if (argument == "--help" || argument == "-h") throw HelpAsked{};
  if (argument == "--version") throw VersionAsked{};
  return argument;
}

std::string_view Arguments::TextOf(std::string_view option, std::string_view what) {
  // The argument after the option is taken without being looked at, so "--db --help" gets "--help"
  // as its value instead of showing the usage.
  if (AtEnd()) throw Needs(option, what);
  return *next_++;
}

std::string_view Arguments::ValueOf(std::string_view option, std::string_view what) {
  const std::string_view value = TextOf(option, what);
  if (value.empty()) throw Needs(option, what);
  return value;
}

int Run(std::string_view program, std::string_view usage, int argc, char** argv,
        const std::function<int(Arguments&)>& job) {
  try {
    Arguments arguments(argc, argv);
    return job(arguments);
  } catch (const HelpAsked&) {
    std::cout << usage;
    return kExitDone;
  } catch (const VersionAsked&) {
    std::cout << program << ' ' << PELLUMAR_VERSION << '\n';
    return kExitDone;
  } catch (const BadCommandLine& error) {
    std::cerr << program << ": " << error.what() << '\n' << usage;
    return kExitBadCommandLine;
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace platform::command_line
