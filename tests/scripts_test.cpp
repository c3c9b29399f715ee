// The scripts of scripts/ answer -h and --help with their usage, and refuse an option or argument
// they do not take (exit 2), before they build, install or change anything: the programs they
// would run are stand-ins here that note each start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "support/command_line_runs.h"
#include "support/temp_dir.h"

namespace {

namespace files = platform::files;
using testing_support::CommandLineRun;
using testing_support::ExpectRuns;
using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(Scripts, AnswerHelpAndRefuseWhatTheyDoNotTakeBeforeDoingAnything) {
  const TempDir dir;
  const std::string starts = dir / "starts";
  const std::string stand_ins = dir / "bin";
  ASSERT_TRUE(files::CreateFolder(stand_ins));
  for (const char* program : {"cmake", "ctest", "sudo", "apt-get", "dpkg-query", "xdg-mime"}) {
    const std::string path = stand_ins + "/" + program;
    ASSERT_TRUE(files::WriteWholeFile(path, "#!/bin/sh\necho \"$0 $*\" >>'" + starts + "'\n"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  const ScopedEnv path("PATH", stand_ins + ":/usr/bin:/bin");
  const ScopedEnv home("HOME", dir.path());

  for (const std::string name : {"run.sh", "setup.sh", "test.sh", "uninstall.sh"}) {
    SCOPED_TRACE(name);
    const std::string usage = "usage: scripts/" + name;
    ExpectRuns(SOURCE_DIR "/scripts/" + name,
               {
                   {{"-h"}, 0, usage, ""},
                   {{"--help"}, 0, usage, ""},
                   {{"--bogus"}, 2, "", name + ": unknown option --bogus\n" + usage},
                   {{"extra"}, 2, "", name + ": unexpected argument extra\n" + usage},
               });
    EXPECT_EQ(files::ReadWholeFile(starts), std::nullopt) << "a program was started";
  }
}

}  // namespace
