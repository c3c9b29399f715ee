// Runs the regsvr program on whole and damaged copies of a server library.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "support/command_line_runs.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(Regsvr, RegistersAWholeLibraryAndRefusesADamagedOneWithAReason) {
  TempDir dir;
  ScopedEnv registry("PELLUMAR_REGISTRY", dir / "registry.db");
  const std::string library = platform::files::ReadWholeFile(COM_TEST_SERVER).value();
  const struct {
    const char* name;
    std::string bytes;
    int exit_code;
    const char* words;  // in the output of a success, in the error output of a refusal
  } cases[] = {
      {"whole.so", library, 0, "DllRegisterServer in "},
      {"truncated.so", library.substr(0, library.size() / 2), 1, "is incomplete"},
      {"text.so", "not a library", 1, "no ELF header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    ASSERT_TRUE(platform::files::WriteWholeFile(path, c.bytes));
    const auto result = RunProgram(REGSVR_PROGRAM, {path});
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    const std::string& shown = c.exit_code == 0 ? result.out : result.err;
    EXPECT_NE(shown.find(c.words), std::string::npos) << shown;
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
  }
}

// The registry keeps the library's path in the code page: a path it cannot hold is refused with
// the cause and what to do.
TEST(Regsvr, RefusesALibraryWhosePathTheCodePageCannotHold) {
  TempDir dir;
  ScopedEnv registry("PELLUMAR_REGISTRY", dir / "registry.db");
  const std::string folder = dir / "\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0";  // Cyrillic
  ASSERT_TRUE(platform::files::CreateFolder(folder));
  ASSERT_TRUE(platform::files::WriteWholeFile(
      folder + "/server.so", platform::files::ReadWholeFile(COM_TEST_SERVER).value()));
  const auto result = RunProgram(REGSVR_PROGRAM, {folder + "/server.so"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "regsvr: " + folder +
                            "/server.so cannot be registered: the registry keeps a library's path "
                            "in the ANSI code page (Windows-1252), which cannot hold its name. Put "
                            "the library in a folder whose name it can hold.\n");
}

// A registry that cannot be written is named with the cause, before any library is loaded.
TEST(Regsvr, SaysWhyTheRegistryCannotBeWritten) {
  TempDir dir;
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "file", ""));
  const std::string store = dir / "file/registry.db";  // a file stands on the way
  ScopedEnv registry("PELLUMAR_REGISTRY", store);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{COM_TEST_SERVER}, {"/u", COM_TEST_SERVER}}) {
    const auto result = RunProgram(REGSVR_PROGRAM, args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err,
              "regsvr: The registry store " + store + " could not be opened: Not a directory.\n");
  }
}

// --help shows the usage; a wrong command line exits 2, naming what is wrong, then showing the
// usage; a library that cannot be registered exits 1.
TEST(Regsvr, CommandLineExitsAsItsUsageSays) {
  TempDir dir;
  ScopedEnv registry("PELLUMAR_REGISTRY", dir / "registry.db");
  const std::string missing = dir / "missing.so";
  testing_support::ExpectRuns(
      REGSVR_PROGRAM,
      {
          {{"--help"}, 0, "usage: regsvr [/u] LIBRARY\n", ""},
          {{"-h"}, 0, "usage: regsvr [/u] LIBRARY\n", ""},
          {{"/u", "-h"}, 0, "usage: regsvr", ""},
          testing_support::VersionRun("regsvr"),
          {{}, 2, "", "regsvr: missing LIBRARY\nusage: regsvr [/u] LIBRARY\n"},
          {{"/u"}, 2, "", "regsvr: missing LIBRARY\n"},
          {{"--bogus", COM_TEST_SERVER}, 2, "", "regsvr: unknown option --bogus\n"},
          {{COM_TEST_SERVER, "/u"}, 2, "", "regsvr: unexpected argument /u\n"},
          {{COM_TEST_SERVER, "other.so"}, 2, "", "regsvr: unexpected argument other.so\n"},
          {{missing}, 1, "", "regsvr: The server library '" + missing + "' cannot be loaded"},
          {{"/u", missing}, 1, "", "regsvr: The server library '" + missing + "' cannot be loaded"},
          {{"/u", COM_TEST_SERVER}, 0, "DllUnregisterServer in ", ""},
      });
}

}  // namespace
