/*
 * Checks FileExist and GetSpecialFolder on a memory file system, where files and folder paths are
 * set directly, and then once on the disk. The disk test takes its folders from the environment
 * variables set for that scope. Names are written as UTF-8 on the file system side and as ANSI
 * text on the caller's side.
 */
#include "common/file_helpers.h"

#include <gtest/gtest.h>

#include "platform/files/disk_file_system.h"
#include "platform/files/files.h"
#include "platform/files/memory_file_system.h"
#include "support/temp_dir.h"

namespace pellumar {
namespace {

using platform::files::MemoryFileSystem;
using platform::files::SpecialFolder;
using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(FileExist, TrueForFilesOnly) {
  MemoryFileSystem files;
  ASSERT_TRUE(files.CreateFolder("/dir"));
  ASSERT_TRUE(files.WriteWholeFile("/dir/f.txt", "x"));
  EXPECT_TRUE(FileExist(files, "/dir/f.txt"));
  EXPECT_FALSE(FileExist(files, "/dir/missing.txt"));
  EXPECT_FALSE(FileExist(files, "/dir"));
  // An empty path is not a file either.
  EXPECT_FALSE(FileExist(files, ""));
}

TEST(FileExist, PathsAreAnsiTexts) {
  MemoryFileSystem files;
  // The file is made with its UTF-8 name, then found by the ANSI text of the same name.
  ASSERT_TRUE(files.WriteWholeFile("/caf\xC3\xA9.txt", "x"));  // UTF-8 name
  EXPECT_TRUE(FileExist(files, "/caf\xE9.txt"));               // ANSI text
}

TEST(GetSpecialFolder, AnswersTheCallingUsersFolders) {
  MemoryFileSystem files;
  // A trailing "/" set here comes back trimmed.
  files.SetFolderPath(SpecialFolder::kProgramFiles, "/opt/programs/");
  files.SetFolderPath(SpecialFolder::kPersonal, "/home/r\xC3\xA9my/Docs");
  EXPECT_EQ(GetSpecialFolder(files, 38, 0), "/opt/programs");
  EXPECT_EQ(GetSpecialFolder(files, 5, 0), "/home/r\xE9my/Docs");
  // 26 is not a number the function knows, so it answers "".
  EXPECT_EQ(GetSpecialFolder(files, 26, 0), "");
  // A file system with no folder set gives "" for a known number too.
  EXPECT_EQ(GetSpecialFolder(MemoryFileSystem(), 38, 0), "");
}

TEST(GetSpecialFolder, AnswersNothingForAFolderTheAnsiCodePageCannotName) {
  MemoryFileSystem files;
  // Both names hold characters outside the ANSI code page, so both folders answer "".
  files.SetFolderPath(SpecialFolder::kProgramFiles, "/opt/pf\xE6\xBC\xA2");
  files.SetFolderPath(SpecialFolder::kPersonal, "/home/\xF0\x9F\x98\x80/Docs");
  EXPECT_EQ(GetSpecialFolder(files, 38, 0), "");
  EXPECT_EQ(GetSpecialFolder(files, 5, 0), "");
}

// The process's file system: the disk, with the folders the environment names.
TEST(FileHelpersOnTheDisk, ReachTheDiskAndTheEnvironmentsFolders) {
  TempDir dir;
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "caf\xC3\xA9.txt", "x"));
  EXPECT_TRUE(FileExist(dir / "caf\xE9.txt"));
  EXPECT_FALSE(FileExist(dir.path()));
  // Each ScopedEnv sets its variable for the test's scope; the disk takes folder 38 from the first
  // and folder 5 from the second.
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", "/opt/programs/");
  ScopedEnv docs("XDG_DOCUMENTS_DIR", "/home/r\xC3\xA9my/Docs");
  const auto& disk = platform::files::DiskFileSystem::Instance();
  EXPECT_EQ(GetSpecialFolder(disk, 38, 0), "/opt/programs");
  EXPECT_EQ(GetSpecialFolder(disk, 5, 0), "/home/r\xE9my/Docs");
}

}  // namespace
}  // namespace pellumar
