// pellumar-user-setup as a new user of the machine runs it from an install: its command line as
// the other programs', a set-up whose closing line leads to a Verify that works, and a removal
// that takes the documents folder the programs use.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "support/command_line_runs.h"
#include "support/scratch_install.h"

namespace {

namespace files = platform::files;
namespace fs = std::filesystem;
using testing_support::ExpectRuns;
using testing_support::NewUser;
using testing_support::ProgramResult;
using testing_support::RunningProgram;
using testing_support::RunProgram;
using testing_support::ScratchInstall;
using testing_support::VersionRun;

// True while a process runs the program at `path`.
bool Runs(const std::string& path) {
  for (const auto& process : fs::directory_iterator("/proc")) {
    std::ifstream command_line(process.path() / "cmdline");
    std::string program;
    if (std::getline(command_line, program, '\0') && program == path) return true;
  }
  return false;
}

class UserSetup : public testing::Test {
 protected:
  ScratchInstall install_;
  NewUser user_;
};

TEST_F(UserSetup, TakesItsCommandLineAsTheOtherProgramsDo) {
  ExpectRuns(install_.Program("pellumar-user-setup"),
             {
                 {{"--help"}, 0, "usage: pellumar-user-setup [--remove]\n", ""},
                 {{"-h"}, 0, "  --remove    remove the calling user's Pellumar data", ""},
                 VersionRun("pellumar-user-setup"),
                 {{"--bogus"}, 2, "", "pellumar-user-setup: unknown option --bogus\n"},
                 {{"extra"}, 2, "", "pellumar-user-setup: unexpected argument extra\n"},
             });
  ExpectRuns(install_.Program("pellumar-demo"),
             {
                 {{"--help"}, 0, "usage: pellumar-demo [HOST OPTIONS]\n", ""},
                 VersionRun("pellumar-demo"),
                 {{"--bogus"}, 2, "", "pellumar-host: unknown option --bogus\n"},
             });
}

// The command the closing line names verifies against stand-ins of its own, which stop with it.
TEST_F(UserSetup, ItsClosingLineLeadsToAVerifyThatWorks) {
  const ProgramResult setup = RunProgram(install_.Program("pellumar-user-setup"), {});
  ASSERT_EQ(setup.exit_code, 0) << setup.out << setup.err;
  EXPECT_NE(setup.out.find("Open it with:\n  pellumar-demo\n"), std::string::npos) << setup.out;

  const std::string script = user_.Home() / "verify.txt";
  ASSERT_TRUE(files::WriteWholeFile(script, "click cmdVerify\nsettle 20000\nprint rtbStatus(2)\n"));
  const ProgramResult verified =
      RunProgram(install_.Program("pellumar-demo"), {"--script", script});
  EXPECT_EQ(verified.exit_code, 0) << verified.err;
  EXPECT_NE(verified.out.find("1 of 12 verified. | 1 CORRECT"), std::string::npos) << verified.out;
  EXPECT_FALSE(Runs(install_.Program("verification-server"))) << "a stand-in still runs";
}

// Told to end while its host runs, the demo ends the host and its stand-ins at once.
TEST_F(UserSetup, TheDemoEndsItsHostAndStandInsWhenToldToEnd) {
  ASSERT_EQ(RunProgram(install_.Program("pellumar-user-setup"), {}).exit_code, 0);
  const std::string script = user_.Home() / "wait.txt";
  ASSERT_TRUE(files::WriteWholeFile(script, "wait 600000\n"));
  RunningProgram demo(install_.Program("pellumar-demo"), {"--script", script});
  const std::string host = install_.Program("pellumar-host");
  const std::string server = install_.Program("verification-server");
  while (!(Runs(host) && Runs(server))) std::this_thread::sleep_for(std::chrono::milliseconds(20));

  demo.Terminate();
  EXPECT_EQ(demo.Wait().exit_code, 143);
  EXPECT_FALSE(Runs(host)) << "the host still runs";
  EXPECT_FALSE(Runs(server)) << "a stand-in still runs";
}

// --remove takes the Pellumar folder of the documents folder that the programs use, read from
// user-dirs.dirs by their reader, and leaves alone a folder that the file names only to a shell;
// where the code page cannot name the documents folder, also the one the control keeps its files
// in instead.
TEST_F(UserSetup, RemovesTheDocumentsFolderTheProgramsUse) {
  const std::string home = user_.Home().path();
  const struct {
    std::optional<std::string> user_dirs;
    std::vector<std::string> used;
    std::string other;
  } cases[] = {
      {std::nullopt, {"Documents"}, "Docs"},
      {"export XDG_DOCUMENTS_DIR=\"${HOME}/Docs\"\n", {"Docs"}, "Documents"},
      {"XDG_DOCUMENTS_DIR=\"$(echo $HOME/Docs)\"\n", {"Documents"}, "Docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n", {"Документы", "Documents"}, "Docs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user_dirs.value_or("(none)"));
    const std::string user_dirs = home + "/.config/user-dirs.dirs";
    ASSERT_TRUE(files::CreateFolder(home + "/.config"));
    ASSERT_TRUE(c.user_dirs ? files::WriteWholeFile(user_dirs, *c.user_dirs)
                            : files::DeleteFile(user_dirs));
    std::vector<std::string> used;
    for (const std::string& name : c.used) used.push_back(home + "/" + name + "/Pellumar");
    const std::string other = home + "/" + c.other + "/Pellumar";
    for (const std::string& folder : used) {
      ASSERT_TRUE(files::CreateFolder(folder));
      ASSERT_TRUE(files::WriteWholeFile(folder + "/Pellumar.log", "log"));
    }
    ASSERT_TRUE(files::CreateFolder(other));
    ASSERT_TRUE(files::WriteWholeFile(other + "/Pellumar.log", "log"));

    const ProgramResult removed = RunProgram(install_.Program("pellumar-user-setup"), {"--remove"});
    EXPECT_EQ(removed.exit_code, 0) << removed.err;
    for (const std::string& folder : used) {
      EXPECT_NE(removed.out.find("Removed " + folder + "\n"), std::string::npos) << removed.out;
      EXPECT_FALSE(files::FolderExists(folder));
    }
    EXPECT_TRUE(files::FileExists(other + "/Pellumar.log"));
    fs::remove_all(other);
  }
}

}  // namespace
