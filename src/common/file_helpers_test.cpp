#include "common/file_helpers.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace pellumar {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(FileExist, TrueForFilesOnly) {
  TempDir dir;
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "f.txt", "x"));
  EXPECT_TRUE(FileExist(dir / "f.txt"));
  EXPECT_FALSE(FileExist(dir / "missing.txt"));
  EXPECT_FALSE(FileExist(dir.path()));
  EXPECT_FALSE(FileExist(""));
}

TEST(FileExist, PathsAreAnsiTexts) {
  TempDir dir;
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "caf\xC3\xA9.txt", "x"));  // UTF-8 name
  EXPECT_TRUE(FileExist(dir / "caf\xE9.txt"));                                 // ANSI text
}

TEST(GetSpecialFolder, AnswersTheCallingUsersFolders) {
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", "/opt/programs/");
  ScopedEnv docs("XDG_DOCUMENTS_DIR", "/home/r\xC3\xA9my/Docs");
  EXPECT_EQ(GetSpecialFolder(38, 0), "/opt/programs");
  EXPECT_EQ(GetSpecialFolder(5, 0), "/home/r\xE9my/Docs");
  EXPECT_EQ(GetSpecialFolder(26, 0), "");
}

TEST(GetSpecialFolder, AnswersNothingForAFolderTheAnsiCodePageCannotName) {
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", "/opt/pf\xE6\xBC\xA2");
  ScopedEnv docs("XDG_DOCUMENTS_DIR", "/home/\xF0\x9F\x98\x80/Docs");
  EXPECT_EQ(GetSpecialFolder(38, 0), "");
  EXPECT_EQ(GetSpecialFolder(5, 0), "");
}

}  // namespace
}  // namespace pellumar
