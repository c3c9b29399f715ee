// Runs the NetLinksPellumar program against a temporary registry and temporary folders.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "support/command_line_runs.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace pellumar::installer {
namespace {

namespace files = platform::files;
namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// The key path with its root prefix, as the platform registry functions take it; the value holds
// the view folder as ANSI text.
constexpr const char* kActKey = "HKCU\\Software\\Symantec\\ACT!";
constexpr const char* kViewFolderValue = "NetLinks File Type";

// The view-tab file for a program-files folder, byte for byte (UTF-8 folder names become ANSI).
std::string ExpectedFile(const std::string& program_files_ansi) {
  // Every line ends in CR LF, and the folder stands inside the STARTURL quotes in front of the
  // start page's relative path.
  return "##This is a Contact view marketing button file\r\n"
         "\r\n"
         "[VIEW]\r\n"
         "TYPE = CONTACTTAB\r\n"
         "\r\n"
         "## The starting URL when the view is opened\r\n"
         "STARTURL = \"" +
         program_files_ansi +
         "/Quenlor/Pellumar/Pellumar.htm\"\r\n"
         "\r\n"
         "## The title that appears as the caption for the view\r\n"
         "Title = \"Pellumar\"\r\n"
         "\r\n"
         "PRIORITY = 3\r\n"
         "\r\n";
}

class Installer : public ::testing::Test {
 protected:
  // Each test starts with both folders present and the registry value naming the views folder.
  void SetUp() override {
    ASSERT_TRUE(files::CreateFolder(program_files_));
    ASSERT_TRUE(files::CreateFolder(views_));
    SetViewFolder(views_);
  }

  void SetViewFolder(const std::string& ansi_folder) {
    ASSERT_EQ(platform::registry::WriteString(kActKey, kViewFolderValue, ansi_folder), 0);
  }

  // Stores ACT!'s value with another type than text.
  void SetViewFolderValue(platform::registry::ValueType type, std::string_view data) {
    namespace registry = platform::registry;
    registry::HKey root;
    std::string_view path;
    // CreateKey needs the root and the rest of the path apart.
    ASSERT_EQ(registry::ParseKeyPath(kActKey, &root, &path), 0);
    registry::HKey key;
    ASSERT_EQ(registry::CreateKey(root, path, registry::kWrite, &key), 0);
    // The bytes are stored as given, so the data may hold NULs.
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    EXPECT_EQ(registry::SetValue(key, kViewFolderValue, type, bytes), 0);
    registry::CloseKey(key);
  }

  // Also checks that the program printed nothing; tests that expect a message call RunProgram
  // directly.
  ProgramResult Run(const std::vector<std::string>& args, const std::string& working_folder = {}) {
    ProgramResult result = RunProgram(INSTALLER_PROGRAM, args, working_folder);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    return result;
  }

  std::vector<std::string> FolderContent(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  TempDir dir_;
  // These members are declared after dir_ because they are built from its path; they point the
  // program at this test's registry file and program-files folder.
  ScopedEnv store_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
  std::string program_files_ = dir_ / "Program Files";
  ScopedEnv program_files_env_{"PELLUMAR_PROGRAM_FILES", program_files_};
  std::string views_ = dir_ / "ACT/Views";
  // Every successful write lands here: the views folder plus the fixed file name.
  std::string view_file_ = views_ + "/0050Pellumar.ctl";
};

TEST_F(Installer, WritesTheViewTabFileByteForByteAndAgainTheSame) {
  // A second run shows that rewriting gives the same bytes and leaves no other file in the folder.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(Run({}).exit_code, 0) << run;
    EXPECT_EQ(files::ReadWholeFile(view_file_), ExpectedFile(program_files_)) << run;
    EXPECT_EQ(FolderContent(views_), std::vector<std::string>{"0050Pellumar.ctl"}) << run;
  }
}

// The command line is empty (the tab file is written) or the one word -remove (it is removed).
// Anything else is refused with the usage and status 2, and neither writes nor removes; --help
// and --version show the usage and the version.
TEST_F(Installer, CommandLineWritesRemovesOrIsRefused) {
  enum Outcome { kWrites, kRemoves, kLeaves };
  struct Case {
    std::vector<std::string> args;
    Outcome outcome;
    int exit_code;
  };
  // Blanks inside one argument are accepted, but a second word, a changed case, or a repeated
  // -remove is refused with 2; help and version exit 0.
  const Case cases[] = {
      {{}, kWrites, 0},
      {{""}, kWrites, 0},
      {{"-remove"}, kRemoves, 0},
      {{"   -remove"}, kRemoves, 0},
      {{"", "-remove "}, kRemoves, 0},
      {{"--help"}, kLeaves, 0},
      {{"-remove", "-h"}, kLeaves, 0},
      {{"--version"}, kLeaves, 0},
      {{"--remove"}, kLeaves, 2},
      {{"-REMOVE"}, kLeaves, 2},
      {{"--bogus"}, kLeaves, 2},
      {{"x", "-remove"}, kLeaves, 2},
      {{"-remove", "x"}, kLeaves, 2},
      {{"-remove x"}, kLeaves, 2},
      {{"-remove", "-remove"}, kLeaves, 2},
      {{"a b c -remove"}, kLeaves, 2},
  };
  for (const auto& c : cases) {
    const std::string shown = ::testing::PrintToString(c.args);
    // Each case starts from a file holding "old", so kLeaves shows nothing was written or removed.
    ASSERT_TRUE(files::WriteWholeFile(view_file_, "old"));
    EXPECT_EQ(RunProgram(INSTALLER_PROGRAM, c.args).exit_code, c.exit_code) << shown;
    switch (c.outcome) {
      case kWrites:
        EXPECT_EQ(files::ReadWholeFile(view_file_), ExpectedFile(program_files_)) << shown;
        break;
      case kRemoves: EXPECT_FALSE(fs::exists(view_file_)) << shown; break;
      case kLeaves: EXPECT_EQ(files::ReadWholeFile(view_file_), "old") << shown; break;
    }
  }
  // Checks each run's exit status and both of its outputs.
  testing_support::ExpectRuns(
      INSTALLER_PROGRAM,
      {
          {{"--help"}, 0, "usage: NetLinksPellumar [-remove]\n", ""},
          {{"-h"}, 0, "usage: NetLinksPellumar [-remove]\n", ""},
          testing_support::VersionRun("NetLinksPellumar"),
          {{"--remove"},
           2,
           "",
           "NetLinksPellumar: unknown option --remove\nusage: NetLinksPellumar"},
          {{"x"}, 2, "", "NetLinksPellumar: unexpected argument x\nusage: NetLinksPellumar"},
          {{"-remove", "x"}, 2, "", "NetLinksPellumar: unexpected argument x\n"},
          {{"-remove x"}, 2, "", "NetLinksPellumar: unexpected argument x\n"},
      });
}

TEST_F(Installer, RemovingAnAbsentFileSucceeds) {
  // Removing when no file is present still exits 0.
  EXPECT_EQ(Run({"-remove"}).exit_code, 0);
  EXPECT_TRUE(FolderContent(views_).empty());
}

TEST_F(Installer, FolderNamesPassThroughTheAnsiCodePage) {
  // The folders get UTF-8 names on disk while the registry holds the ANSI byte, so the program
  // must convert both the path it writes to and the STARTURL text.
  const std::string views = dir_ / "Ansichten \xc3\xa4";  // UTF-8 on disk
  const std::string program_files = dir_ / "Programme \xc3\xa4";
  ASSERT_TRUE(files::CreateFolder(views));
  ASSERT_TRUE(files::CreateFolder(program_files));
  SetViewFolder(dir_.path() + "/Ansichten \xe4");  // ANSI in the registry
  ScopedEnv env("PELLUMAR_PROGRAM_FILES", program_files);
  EXPECT_EQ(Run({}).exit_code, 0);
  // The file holds the program-files folder in its ANSI form.
  EXPECT_EQ(files::ReadWholeFile(views + "/0050Pellumar.ctl"),
            ExpectedFile(dir_.path() + "/Programme \xe4"));
}

TEST_F(Installer, MissingFoldersWriteAndDeleteNothing) {
  struct Case {
    const char* what;
    std::optional<std::string> view_folder;  // nullopt: the registry value is missing
    std::string program_files;
    int exit_code;
  };
  // A missing value and an empty one both end with status 1, for writing and for removing.
  const Case cases[] = {
      {"value missing", std::nullopt, program_files_, 1},
      {"value empty", "", program_files_, 1},
  };
  for (const auto& c : cases) {
    // kFileNotFound is accepted because an earlier case may already have removed the key.
    const auto cleared = platform::registry::DeleteKeyPath("HKCU\\Software\\Symantec");
    ASSERT_TRUE(cleared == platform::registry::kSuccess ||
                cleared == platform::registry::kFileNotFound);
    if (c.view_folder) SetViewFolder(*c.view_folder);
    ScopedEnv env("PELLUMAR_PROGRAM_FILES", c.program_files);
    EXPECT_EQ(Run({}).exit_code, c.exit_code) << c.what;
    EXPECT_TRUE(FolderContent(views_).empty()) << c.what;
    // Removal runs with a file present, and the file must survive because no view folder was
    // found.
    ASSERT_TRUE(files::WriteWholeFile(view_file_, "old"));
    EXPECT_EQ(Run({"-remove"}).exit_code, c.exit_code) << c.what;
    EXPECT_EQ(files::ReadWholeFile(view_file_), "old") << c.what;
    ASSERT_TRUE(files::DeleteFile(view_file_));
  }
}

// After an uninstall that removed the program folder first, the tab can still be removed.
TEST_F(Installer, RemovingNeedsNoProgramFolder) {
  // This folder is never created, so writing exits with 2, while removal, which skips the
  // program-files check, still succeeds.
  ScopedEnv env("PELLUMAR_PROGRAM_FILES", dir_ / "No Program Files");
  EXPECT_EQ(Run({}).exit_code, 2);
  EXPECT_TRUE(FolderContent(views_).empty());
  ASSERT_TRUE(files::WriteWholeFile(view_file_, "old"));
  EXPECT_EQ(Run({"-remove"}).exit_code, 0);
  EXPECT_TRUE(FolderContent(views_).empty());
}

// A start page named with "?" in place of a character would not exist: nothing is written.
TEST_F(Installer, AProgramFolderWithoutAnAnsiNameIsAnErrorNotAQuestionMark) {
  // The name is valid UTF-8 on disk but has no form in the ANSI code page.
  const std::string program_files = dir_ / "pf\xE6\xBC\xA2";  // a CJK character
  ASSERT_TRUE(files::CreateFolder(program_files));
  ScopedEnv env("PELLUMAR_PROGRAM_FILES", program_files);
  const ProgramResult written = RunProgram(INSTALLER_PROGRAM, {});
  // 6 is kFolderUnfit; the message names the folder in UTF-8 after the program's name.
  EXPECT_EQ(written.exit_code, 6);
  EXPECT_EQ(written.err, "NetLinksPellumar: The program-files folder \"" + program_files +
                             "\" cannot be named in the ANSI code page (Windows-1252); the "
                             "view-tab file is not written.\n");
  EXPECT_TRUE(FolderContent(views_).empty());
  ASSERT_TRUE(files::WriteWholeFile(view_file_, "old"));
  EXPECT_EQ(Run({"-remove"}).exit_code, 0);
  EXPECT_TRUE(FolderContent(views_).empty());
}

// The start page stands between double quotes on one line of its own: a folder name holding a
// double quote or a line break would break the file. Nothing is written; an older file stays.
TEST_F(Installer, AProgramFolderThatWouldBreakTheStartUrlLineIsAnError) {
  // Each name breaks the quoted line differently: a quote, a newline that would start a second
  // STARTURL line, and a bare CR.
  for (const char* name : {"pf\"x", "pf\nSTARTURL = x", "pf\rx"}) {
    SCOPED_TRACE(name);
    const std::string program_files = dir_ / name;
    ASSERT_TRUE(files::CreateFolder(program_files));
    ScopedEnv env("PELLUMAR_PROGRAM_FILES", program_files);
    ASSERT_TRUE(files::WriteWholeFile(view_file_, "old"));
    const ProgramResult written = RunProgram(INSTALLER_PROGRAM, {});
    EXPECT_EQ(written.exit_code, 6);
    EXPECT_EQ(written.err, "NetLinksPellumar: The program-files folder \"" + program_files +
                               "\" holds a double quote or a line break, which the view-tab "
                               "file's start page line cannot hold; the view-tab file is not "
                               "written.\n");
    // The refused write leaves the older file untouched.
    EXPECT_EQ(files::ReadWholeFile(view_file_), "old");
    EXPECT_EQ(Run({"-remove"}).exit_code, 0);
    EXPECT_TRUE(FolderContent(views_).empty());
  }
}

TEST_F(Installer, FileThatCannotBeWrittenOrDeletedFails) {
  // A view folder that does not exist makes the write fail with 3.
  SetViewFolder(dir_ / "ACT/Missing");
  EXPECT_EQ(Run({}).exit_code, 3);
  SetViewFolder(views_);
  // With a folder at the file's path, removal fails with 4 and the folder stays.
  ASSERT_TRUE(files::CreateFolder(view_file_));  // an empty folder where the file goes
  EXPECT_EQ(Run({"-remove"}).exit_code, 4);
  EXPECT_TRUE(fs::is_directory(view_file_));
  // Once that folder holds an entry, writing and removing both still fail and leave it in place.
  ASSERT_TRUE(files::CreateFolder(view_file_ + "/in-the-way"));
  EXPECT_EQ(Run({}).exit_code, 3);
  EXPECT_EQ(Run({"-remove"}).exit_code, 4);
  EXPECT_TRUE(fs::is_directory(view_file_ + "/in-the-way"));
}

// A value that reads as a folder name holding a NUL must not act on the text before the NUL: a
// file of that name, or one named by its first character in the working folder.
TEST_F(Installer, AFolderValueHoldingANulWritesAndDeletesNothing) {
  using namespace std::string_literals;
  using platform::registry::ValueType;
  // Each case pairs a non-text value with the file that a read stopping at the first NUL would
  // name.
  const std::string victim = views_ + "/victim.txt";
  const std::string working = dir_ / "working";
  ASSERT_TRUE(files::CreateFolder(working));
  const struct {
    const char* what;
    ValueType type;
    std::string data;
    std::string target;
  } cases[] = {
      {"binary", ValueType::kBinary, victim + "\0\0"s, victim},
      {"dword", ValueType::kDword, "\x64\0\0\0"s, working + "/d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetViewFolderValue(c.type, c.data);
    // The target exists first, so the failing removal run (4) is shown not to delete it.
    ASSERT_TRUE(files::WriteWholeFile(c.target, "precious"));
    EXPECT_EQ(Run({"-remove"}, working).exit_code, 4);
    EXPECT_EQ(Run({}, working).exit_code, 3);
    EXPECT_EQ(files::ReadWholeFile(c.target), "precious");
    ASSERT_TRUE(files::DeleteFile(c.target));
    // With the target gone, a write run still fails with 3 and must not create it.
    EXPECT_EQ(Run({}, working).exit_code, 3);
    EXPECT_FALSE(fs::exists(c.target));
  }
  // No run left anything in either folder.
  EXPECT_TRUE(FolderContent(views_).empty());
  EXPECT_TRUE(FolderContent(working).empty());
}

}  // namespace
}  // namespace pellumar::installer
