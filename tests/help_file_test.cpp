// The help file that the install puts into the program folder: a compiled HTML help file whose
// pages are those of data/help, byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace files = platform::files;
using testing_support::RunProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(HelpFile, IsInstalledIntoTheProgramFolderAndHoldsEveryPage) {
  TempDir dir;
  const std::string root = dir / "root";
  {
    ScopedEnv destination("DESTDIR", root);
    const auto installed =
        RunProgram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--component", "help"});
    ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
  }
  const std::string chm = root + PROGRAM_DIR + "/Pellumar.chm";
  const auto content = files::ReadWholeFile(chm);
  ASSERT_TRUE(content) << chm;
  EXPECT_EQ(content->substr(0, 4), "ITSF") << "the signature of a compiled HTML help file";

  const std::string pages = dir / "pages";
  const auto extracted = RunProgram(EXTRACT_CHMLIB, {chm, pages});
  ASSERT_EQ(extracted.exit_code, 0) << extracted.out << extracted.err;
  for (const char* page :
       {"index.htm", "panel.htm", "status.htm", "verifying.htm", "writeback.htm", "myrecord.htm",
        "lookup.htm", "servers.htm", "settings.htm", "help.css", "Pellumar.hhc"}) {
    SCOPED_TRACE(page);
    const auto source = files::ReadWholeFile(std::string(HELP_SOURCE_DIR) + "/" + page);
    ASSERT_TRUE(source);
    EXPECT_EQ(files::ReadWholeFile(pages + "/" + page), *source);
  }
}

}  // namespace
