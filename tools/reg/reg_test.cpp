// Runs the reg program against a temporary registry.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/registry/registry.h"
#include "support/command_line_runs.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace reg = platform::registry;
using testing_support::ProgramResult;
using testing_support::RunningProgram;
using testing_support::RunProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// Starts one run of the reg program with these arguments and gives back its exit code and what it
// wrote to standard output and standard error, so each call sees only what earlier runs left in
// the store.
ProgramResult Reg(const std::vector<std::string>& args) { return RunProgram(REG_PROGRAM, args); }

// Gives each test an empty temporary folder and points PELLUMAR_REGISTRY at a store file inside
// it, so tests never see one another's keys.
class RegTool : public ::testing::Test {
 protected:
  TempDir dir_;
  // Declared after dir_ so it is built once the folder exists and, members being destroyed in
  // reverse order, the variable is put back before the folder goes.
  ScopedEnv store_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
};

// Steps run in order on one store, each depending on what the steps before it left. They show that
// operations, options and type names match in any case, that a value name matches in any case and
// is printed as asked (COUNT finds Count), and that a DWORD given as 5 comes back as 0x5.
TEST_F(RegTool, AddQueryDelete) {
  const std::string key = "HKCU\\Software\\Quenlor\\Tool";
  struct Step {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  // Each step holds the arguments, the expected exit code and the exact standard output; an empty
  // out means the step prints nothing.
  const Step steps[] = {
      {{"add", key, "/v", "Text", "/d", "a b \xc3\xa4", "/f"}, 0, ""},
      {{"ADD", key, "/V", "Count", "/T", "REG_DWORD", "/D", "0x10"}, 0, ""},
      {{"add", key, "/v", "Raw", "/t", "reg_binary", "/d", "00ff7A"}, 0, ""},
      {{"add", key, "/ve", "/d", "default"}, 0, ""},
      {{"add", key + "\\Sub"}, 0, ""},
      {{"query", key},
       0,
       "\n" + key +
           "\n    Text    REG_SZ    a b \xc3\xa4\n    Count    REG_DWORD    0x10\n"
           "    Raw    REG_BINARY    00FF7A\n    (Default)    REG_SZ    default\n\n" +
           key + "\\Sub\n"},
      {{"query", key, "/v", "COUNT"}, 0, "\n" + key + "\n    COUNT    REG_DWORD    0x10\n"},
      {{"add", key, "/v", "Count", "/t", "REG_DWORD", "/d", "5"}, 1, ""},
      {{"add", key, "/v", "Count", "/t", "REG_DWORD", "/d", "5", "/f"}, 0, ""},
      {{"query", key, "/v", "Count"}, 0, "\n" + key + "\n    Count    REG_DWORD    0x5\n"},
      {{"delete", key, "/v", "Count"}, 2, ""},
      {{"delete", key, "/v", "Count", "/f"}, 0, ""},
      {{"query", key, "/v", "Count"}, 1, ""},
      {{"delete", "HKCU\\Software\\Quenlor", "/f"}, 0, ""},
      {{"query", key}, 1, ""},
      // A hive's own values.
      {{"add", "HKCU", "/v", "x", "/d", "top"}, 0, ""},
      {{"query", "HKCU", "/v", "x"}, 0, "\nHKCU\n    x    REG_SZ    top\n"},
      {{"delete", "HKCU", "/v", "x", "/f"}, 0, ""},
      {{"query", "HKCU", "/v", "x"}, 1, ""},
  };
  for (const auto& step : steps) {
    std::string shown;
    // Joins the arguments so a failed expectation names the step it came from.
    for (const auto& arg : step.args) shown += arg + " ";
    const ProgramResult result = Reg(step.args);
    EXPECT_EQ(result.exit_code, step.exit_code) << shown << result.err;
    EXPECT_EQ(result.out, step.out) << shown;
    // Standard error is empty exactly when the run succeeds: every refusal gives a reason, and a
    // success writes no error text.
    EXPECT_EQ(result.err.empty(), step.exit_code == 0) << shown << result.err;
  }
}

// The tool and the registry library share one store in both directions. The long root name
// HKEY_CLASSES_ROOT reaches what the tool wrote under HKCR, and the empty value name reads what
// /ve set.
TEST_F(RegTool, WritesWhatTheRegistryReads) {
  ASSERT_EQ(Reg({"add", "HKCR\\CLSID\\{1}\\InprocServer32", "/ve", "/d", "/lib/x.so"}).exit_code,
            0);
  std::string text;
  ASSERT_EQ(reg::ReadString("HKEY_CLASSES_ROOT\\CLSID\\{1}\\InprocServer32", "", &text), 0);
  EXPECT_EQ(text, "/lib/x.so");
  ASSERT_EQ(reg::WriteString("HKLM\\Software\\Machine", "v", "m"), 0);
  EXPECT_EQ(Reg({"query", "HKLM\\Software\\Machine", "/v", "v"}).out,
            "\nHKLM\\Software\\Machine\n    v    REG_SZ    m\n");
}

TEST_F(RegTool, ShowsItsUsageOnRequest) {
  const std::string usage = "usage: reg add KEY";
  // Help is shown with exit 0 even when it comes after an operation, as in add -h.
  testing_support::ExpectRuns(REG_PROGRAM, {{{"--help"}, 0, usage, ""},
                                            {{"-h"}, 0, usage, ""},
                                            {{"add", "-h"}, 0, usage, ""},
                                            testing_support::VersionRun("reg")});
}

// A wrong command line exits 2, naming what is wrong, then showing the usage; a job the registry
// refuses exits 1 with the reason.
TEST_F(RegTool, RefusesBadInputWithAMessage) {
  // Stores n = "1" under HKCU\Y so the refused add further down can be shown to have left it
  // unchanged.
  ASSERT_EQ(Reg({"add", "HKCU\\Y", "/v", "n", "/d", "1"}).exit_code, 0);
  // Exit 2 covers the command line and data that cannot be parsed: 4294967296 is one past the
  // largest DWORD, 12abc is not a number, 0g is not hex, and abc has an odd count of hex digits.
  // The doubled backslash gives an empty key part. Exit 1 covers what the store refuses, such as a
  // missing key, an existing value without /f, or a root it lacks.
  testing_support::ExpectRuns(
      REG_PROGRAM,
      {
          {{}, 2, "", "reg: missing operation"},
          {{"add"}, 2, "", "reg: missing KEY"},
          {{"copy", "HKCU\\X"}, 2, "", "reg: unknown operation copy"},
          {{"add", "HKCU\\X", "/x"}, 2, "", "reg: unknown option /x"},
          {{"add", "HKCU\\X", "--bogus"}, 2, "", "reg: unknown option --bogus"},
          {{"add", "HKCU\\X", "/v"}, 2, "", "reg: /v needs a value name"},
          {{"add", "HKCU\\X", "/v", "n", "/T"}, 2, "", "reg: /T needs a type"},
          {{"add", "HKCU\\X", "/v", "n", "/d"}, 2, "", "reg: /d needs data"},
          {{"add", "Nowhere\\X"}, 2, "", "reg: invalid key Nowhere\\X"},
          {{"add", "HKCU\\\\X"}, 2, "", "reg: HKCU\\\\X: The parameter is incorrect."},
          {{"add", "HKCU\\X", "/v", "n", "/t", "REG_QWORD", "/d", "1"},
           2,
           "",
           "reg: unsupported type REG_QWORD"},
          {{"add", "HKCU\\X", "/v", "n", "/t", "REG_DWORD", "/d", "4294967296"},
           2,
           "",
           "reg: REG_DWORD data"},
          {{"add", "HKCU\\X", "/v", "n", "/t", "REG_DWORD", "/d", "12abc"},
           2,
           "",
           "reg: REG_DWORD data"},
          {{"add", "HKCU\\X", "/v", "n", "/t", "REG_BINARY", "/d", "0g"},
           2,
           "",
           "reg: REG_BINARY data"},
          {{"add", "HKCU\\X", "/v", "n", "/t", "REG_BINARY", "/d", "abc"},
           2,
           "",
           "reg: REG_BINARY data"},
          {{"delete", "HKCU\\Y"}, 2, "", "reg: reg delete asks no question; add /f to delete"},
          {{"delete", "HKCU", "/f"}, 2, "", "reg: HKCU: The parameter is incorrect."},
          {{"query", "HKCU\\X"}, 1, "", "reg: HKCU\\X: The registry key or value does not exist."},
          {{"query", "HKCU\\Y", "/v", "m"}, 1, "", "does not exist"},
          {{"add", "HKCU\\Y", "/v", "n", "/d", "2"}, 1, "", "reg: HKCU\\Y value n exists; add /f"},
          {{"delete", "HKCU\\X", "/f"}, 1, "", "does not exist"},
          {{"add", "HKDD\\X"}, 1, "", "reg: HKDD\\X: The handle is invalid."},  // no such root now
      });
  // The value must still read 1 after the refused add, which would have set it to 2.
  EXPECT_EQ(Reg({"query", "HKCU\\Y", "/v", "n"}).out, "\nHKCU\\Y\n    n    REG_SZ    1\n")
      << "nothing refused was written";
}

// A store that cannot be opened is named with the cause.
TEST_F(RegTool, SaysWhyTheStoreCannotBeOpened) {
  // A plain file named "file" makes any store path below it impossible to open, because a path
  // part is not a directory.
  ASSERT_TRUE(std::ofstream(dir_ / "file"));
  {
    const std::string store = dir_ / "file/registry.db";  // a file stands on the way
    // Overrides the fixture's variable only up to the closing brace, after which the fixture's
    // store is in effect again.
    ScopedEnv blocked("PELLUMAR_REGISTRY", store);
    testing_support::ExpectRuns(REG_PROGRAM, {{{"query", "HKCU\\X"},
                                               1,
                                               "",
                                               "reg: HKCU\\X: The registry store " + store +
                                                   " could not be opened: Not a directory.\n"}});
  }
  // With all three variables unset, no folder can be found for the store, and the message names
  // each variable it could have used.
  ScopedEnv no_store("PELLUMAR_REGISTRY", std::nullopt);
  ScopedEnv no_home("HOME", std::nullopt);
  ScopedEnv no_data("XDG_DATA_HOME", std::nullopt);
  testing_support::ExpectRuns(
      REG_PROGRAM,
      {{{"add", "HKCU\\X"},
        1,
        "",
        "reg: HKCU\\X: The registry store could not be opened: no folder holds it, as HOME is not "
        "set (nor XDG_DATA_HOME or PELLUMAR_REGISTRY).\n"}});
}

// A user who may read the registry but not write it (its file, or the folder that holds it) reads
// it; a write fails, naming the file or the folder and why.
TEST_F(RegTool, AStoreThatCannotBeWrittenIsReadAndSaysWhy) {
  const std::string key = "HKCU\\Software\\Kept";
  // Written while the store is still writable, so the read-only runs below have a value to read.
  ASSERT_EQ(Reg({"add", key, "/v", "v", "/d", "kept"}).exit_code, 0);
  const std::string store = dir_ / "registry.db";
  const auto permit = [](const std::string& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
  };
  permit(dir_.path(), 0755);
  // In the first case the file itself is read-only. In the second the file is writable but its
  // folder is not, and the message must then name the folder.
  const struct {
    mode_t folder;
    mode_t file;
    std::string why;
  } cases[] = {
      {0777, 0444, "Permission denied"},
      {0555, 0644, "its folder " + dir_.path() + " cannot be written: Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    permit(store, c.file);
    permit(dir_.path(), c.folder);
    // Mode bits only hold back a process they bind, so both runs are made unprivileged.
    const ProgramResult query =
        testing_support::RunProgramUnprivileged(REG_PROGRAM, {"query", key});
    EXPECT_EQ(query.exit_code, 0) << query.err;
    // A query of a whole key ends with an empty line, unlike a query of one value with /v.
    EXPECT_EQ(query.out, "\n" + key + "\n    v    REG_SZ    kept\n\n");
    const ProgramResult add =
        testing_support::RunProgramUnprivileged(REG_PROGRAM, {"add", key, "/v", "w", "/d", "x"});
    EXPECT_EQ(add.exit_code, 1);
    EXPECT_EQ(add.err, "reg: " + key + ": The registry store " + store +
                           " failed to read or write: " + c.why + ".\n");
    // Gives the folder back its starting mode after each case, before its entries are counted.
    permit(dir_.path(), 0755);
    // Only the store may be in the folder: a refused write left no other file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing was written beside the store";
  }
}

// Sixteen processes, each adding its own subkey K0 to K15, run at once on the same store. Every
// one must succeed and no key may be lost.
TEST_F(RegTool, ProcessesShareTheStore) {
  constexpr int kProcesses = 16;
  std::vector<std::unique_ptr<RunningProgram>> running;
  for (int i = 0; i < kProcesses; ++i) {
    running.push_back(std::make_unique<RunningProgram>(
        REG_PROGRAM,
        std::vector<std::string>{"add", "HKCU\\Software\\Shared\\K" + std::to_string(i), "/v", "n",
                                 "/t", "REG_DWORD", "/d", std::to_string(i)}));
  }
  // All processes were started before the first wait, so their writes overlap; they are waited on
  // in start order.
  for (auto& program : running) {
    const ProgramResult result = program->Wait();
    EXPECT_EQ(result.exit_code, 0) << result.err;
  }
  reg::HKey key{};
  ASSERT_EQ(reg::OpenKey(reg::kCurrentUser, "Software\\Shared", reg::kRead, &key), 0);
  std::string name;
  int count = 0;
  while (reg::EnumKey(key, count, &name) == reg::kSuccess) ++count;
  EXPECT_EQ(count, kProcesses);
  reg::CloseKey(key);
}

}  // namespace
