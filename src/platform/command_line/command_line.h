#pragma once
// The command line of the system's programs: one way to read options, to answer --help and
// --version and to report a bad command line, and the three exit statuses they give
// (NetLinksPellumar's job answers statuses of its own).

#include <functional>
#include <stdexcept>
#include <string_view>

namespace platform::command_line {

// The job was done, or the usage or the version shown on request.
inline constexpr int kExitDone = 0;
// The job failed; standard error says why.
inline constexpr int kExitFailed = 1;
// The command line is wrong; standard error names the option or argument, then shows the usage.
inline constexpr int kExitBadCommandLine = 2;

// A bad option or argument; the message names it ("unknown option --bogus").
class BadCommandLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

BadCommandLine UnknownOption(std::string_view option);
BadCommandLine UnexpectedArgument(std::string_view argument);

// The arguments after the program's name, read in order.
class Arguments {
 public:
  Arguments(int argc, char** argv) : next_(argc > 0 ? argv + 1 : argv), end_(argv + argc) {}

  bool AtEnd() const { return next_ == end_; }
  // The next argument, where an option may stand: "--help" or "-h" there asks for the usage,
  // "--version" for the version, which Run shows. Only when !AtEnd().
  std::string_view Next();
  // The argument that must follow `option`, `what` it is named in the message when none follows
  // ("--db needs a file name"). TextOf takes an empty one; ValueOf refuses it as missing.
  std::string_view TextOf(std::string_view option, std::string_view what);
  std::string_view ValueOf(std::string_view option, std::string_view what);

 private:
  char** next_;
  char** end_;
};

// Runs the program `program` (its name in messages) with `usage`, the text that shows how to call
// it: `job` reads the arguments and does the job, answering kExitDone or kExitFailed. A request
// for help shows `usage` on standard output (kExitDone), one for the version "PROGRAM VERSION"
// (the project's version; kExitDone); a BadCommandLine shows "PROGRAM: MESSAGE"
// and `usage` on standard error (kExitBadCommandLine); any other exception shows "PROGRAM:
// MESSAGE" on standard error (kExitFailed).
int Run(std::string_view program, std::string_view usage, int argc, char** argv,
        const std::function<int(Arguments&)>& job);

}  // namespace platform::command_line
