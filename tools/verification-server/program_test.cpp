// Runs the verification-server program: its command line, its failures to serve, and serving
// until it is asked to end.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/command_line_runs.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "verification-server/http_server.h"
#include "verification-server/loopback_client.h"

namespace verification_server {
namespace {

using namespace std::chrono_literals;
using testing_support::RunningProgram;
using testing_support::RunProgram;
using testing_support::TempDir;

// Only --help and a bad command line print the usage, so the checks below look for this start.
constexpr std::string_view kUsageStart = "usage: verification-server --customer-id ID";
// A preprocessor macro giving real fixture data, for the cases that must get past loading fixtures
// to fail later.
const std::string kFixtures = VERIFICATION_SERVER_FIXTURES;

// Each case runs the program once and checks its exit code (0, 1 or 2) and a fragment of what it
// writes.
TEST(VerificationServerProgram, NamesWhatIsWrongAndExitsByTheKindOfFailure) {
  TempDir dir;
  // A port in use: the program cannot listen there.
  HttpServer taken([](const HttpRequest&) { return HttpAnswer{}; }, 1s);
  // taken keeps listening until the test ends, so its port is still busy when the last case runs.
  taken.Start();
  const std::string taken_port = std::to_string(taken.port());
  // The --version case only checks that the program prints what the shared version run prints.
  const std::string version = testing_support::VersionRun("verification-server").out;
  // dir / name builds a path inside the temporary directory; missing.xml is never created there.
  const std::string missing_fixtures = "verification-server: Cannot read the fixtures file " +
                                       dir / "missing.xml" + ": No such file or directory.\n";
  const std::string folder_fixtures =
      "verification-server: Cannot read the fixtures file " + dir.path() + ": Is a directory.\n";
  // The log's folder does not exist, so writing the log fails after the fixtures have loaded.
  const std::string missing_log = "verification-server: The request log " +
                                  dir / "missing/requests.log" +
                                  " cannot be written: No such file or directory.\n";
  const std::string taken_message =
      "verification-server: cannot listen on 127.0.0.1:" + taken_port + ": Address already in use";
  const struct {
    std::vector<std::string> args;
    int exit_code;
    // For --help and -h this is "", which find locates at 0, so those cases check only the exit
    // code and the usage.
    const char* said;  // on standard output for exit 0, else on standard error
  } cases[] = {
      {{"--help"}, 0, ""},
      {{"-h"}, 0, ""},
      {{"--version"}, 0, version.c_str()},
      {{"--bogus"}, 2, "unknown option --bogus"},
      {{"--customer-id", "1", "extra"}, 2, "unexpected argument extra"},
      {{"--port", "0"}, 2, "--customer-id is required"},
      {{"--customer-id"}, 2, "--customer-id needs the customer identifier"},
      {{"--customer-id", ""}, 2, "--customer-id needs the customer identifier, not \"\""},
      {{"--customer-id", "1", "--port", "70000"},
       2,
       "--port needs a number from 0 to 65535, not \"70000\""},
      {{"--customer-id", "1", "--pause-limit", "-1"},
       2,
       "--pause-limit needs a number of seconds from 0 to 3600, not \"-1\""},
      {{"--customer-id", "1", "--fault", "slow"},
       2,
       "--fault needs one of the faults below, not \"slow\""},
      {{"--customer-id", "1", "--fixtures", dir / "missing.xml"}, 1, missing_fixtures.c_str()},
      {{"--customer-id", "1", "--fixtures", dir.path()}, 1, folder_fixtures.c_str()},
      {{"--customer-id", "1", "--fixtures", kFixtures, "--log", dir / "missing/requests.log"},
       1,
       missing_log.c_str()},
      {{"--customer-id", "1", "--fixtures", kFixtures, "--port", taken_port},
       1,
       taken_message.c_str()},
  };
  for (const auto& c : cases) {
    // The trace names the first and last argument, which is enough to tell the cases apart.
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args.back() : ""));
    const auto result = RunProgram(VERIFICATION_SERVER_PROGRAM, c.args);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    const std::string& said = c.exit_code == 0 ? result.out : result.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    // The usage goes with --help and a bad command line, not with a failure to serve.
    EXPECT_EQ(said.find(kUsageStart) != std::string::npos,
              c.exit_code != 1 && c.args.front() != "--version")
        << said;
  }
}

TEST(VerificationServerProgram, ServesUntilTerminatedAndExitsZero) {
  // A free port, given back for the program to take.
  std::uint16_t port;
  {
    // The probe binds a free port and releases it when the block ends, so the program can be told
    // to take it.
    HttpServer probe([](const HttpRequest&) { return HttpAnswer{}; }, 1s);
    probe.Start();
    port = probe.port();
  }
  RunningProgram program(VERIFICATION_SERVER_PROGRAM, {"--customer-id", "123456789", "--fixtures",
                                                       kFixtures, "--port", std::to_string(port)});
  // Asks until the program listens; each try is bounded.
  std::string answer;
  // One deadline for all tries; connecting throws until the program listens.
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  while (answer.empty() && std::chrono::steady_clock::now() < give_up) {
    try {
      test_support::LoopbackClient client(port, 30s);
      // Posting to a target other than /xml.asp, the one the program prints, gives a 404 answer.
      if (client.Send(test_support::PostRequest("<RecordSet/>", "/other.asp"))) {
        // A failed receive leaves answer empty, so the loop tries again with a new client.
        answer = client.ReceiveAnswer().value_or("");
      }
    } catch (const std::system_error&) {
      std::this_thread::sleep_for(20ms);  // not listening yet
    }
  }
  EXPECT_EQ(test_support::StatusOf(answer), 404) << answer;
  // Once a 404 shows the program is serving, ending it must give exit 0.
  program.Terminate();
  const auto result = program.Wait();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The program prints only the listening line, on the port it was given.
  EXPECT_EQ(result.out, "Listening on http://127.0.0.1:" + std::to_string(port) + "/xml.asp\n");
}

}  // namespace
}  // namespace verification_server
