// The file system's contract, held by the disk and by the in-memory file system alike, and what
// each adds: the disk's special folders from the environment, the in-memory one's given folders
// and read-only files.

#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files/disk_file_system.h"
#include "platform/files/memory_file_system.h"
#include "support/temp_dir.h"

namespace platform::files {
namespace {

using namespace std::string_literals;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// The disk, in a temporary folder.
struct OnDisk {
  // Every OnDisk shares the one DiskFileSystem; only the TempDir is new for each test, so each
  // test works in a folder of its own.
  DiskFileSystem& files = DiskFileSystem::Instance();
  TempDir dir;
  // Initialized after dir because members are built in declaration order. Putting root above dir
  // would read the path of an unbuilt TempDir.
  std::string root = dir.path();
};

// A file system in memory, in a folder made for the test.
struct InMemory {
  MemoryFileSystem files;
  std::string root = "/work/test";
  // The in-memory file system starts without this folder, and files are written only inside a
  // folder that exists, so it is made first.
  InMemory() { files.CreateFolder(root); }
};

template <typename Place>
class FileSystemContract : public ::testing::Test {
 protected:
  std::string At(const std::string& name) const { return place_.root + "/" + name; }
  FileSystem& Files() { return place_.files; }

  Place place_;
};

using Places = ::testing::Types<OnDisk, InMemory>;
// Each TYPED_TEST runs twice, once on disk and once in memory, holding both to the same contract.
TYPED_TEST_SUITE(FileSystemContract, Places);

TYPED_TEST(FileSystemContract, WholeFilesKeepEveryByteAndAppendsGoToTheEnd) {
  FileSystem& files = this->Files();
  std::string bytes;
  // All 256 byte values, NUL included, show that contents are kept as bytes rather than as text.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string path = this->At("f.bin");
  EXPECT_EQ(files.ReadWholeFile(path), std::nullopt);
  ASSERT_TRUE(files.WriteWholeFile(path, bytes));
  EXPECT_EQ(files.ReadWholeFile(path), bytes);
  // The shorter content leaves no tail of the old one: "short" fully replaces the 256 bytes.
  ASSERT_TRUE(files.WriteWholeFile(path, "short"));
  EXPECT_EQ(files.ReadWholeFile(path), "short");
  ASSERT_TRUE(files.AppendToFile(path, "+more"));
  EXPECT_EQ(files.ReadWholeFile(path), "short+more");
  // Empty pieces add nothing and CR LF is kept as it is: {"a", "", "\r\n"} reads back as "a\r\n".
  ASSERT_TRUE(files.WriteWholeFile(path, {"a", "", "\r\n"}));
  EXPECT_EQ(files.ReadWholeFile(path), "a\r\n");
  // Appending to a file that does not exist creates it.
  ASSERT_TRUE(files.AppendToFile(this->At("new.txt"), {"", "b", "c"}));
  EXPECT_EQ(files.ReadWholeFile(this->At("new.txt")), "bc");
  // An empty file reads back as an empty text, not as nullopt.
  ASSERT_TRUE(files.WriteWholeFile(this->At("empty"), ""));
  EXPECT_EQ(files.ReadWholeFile(this->At("empty")), "");
}

TYPED_TEST(FileSystemContract, FilesAndFolders) {
  FileSystem& files = this->Files();
  const std::string file = this->At("x");
  const std::string deep = this->At("a/b/c");
  EXPECT_FALSE(files.FolderExists(this->At("a")));
  ASSERT_TRUE(files.CreateFolder(deep));
  EXPECT_TRUE(files.FolderExists(this->At("a")));
  // A trailing slash still names the folder.
  EXPECT_TRUE(files.FolderExists(deep + "/"));
  EXPECT_TRUE(files.CreateFolder(deep));  // already there
  EXPECT_FALSE(files.FileExists(deep));
  ASSERT_TRUE(files.WriteWholeFile(file, "x"));
  EXPECT_TRUE(files.FileExists(file));
  // A doubled slash names the same file as a single one.
  EXPECT_TRUE(files.FileExists(this->place_.root + "//x"));
  EXPECT_FALSE(files.FolderExists(file));
  EXPECT_FALSE(files.CreateFolder(file + "/inner"));  // a file stands on the way
  // MakeFolder gives ENOTDIR's message both when a file stands on the way and when the path itself
  // is a file.
  EXPECT_EQ(files.MakeFolder(file + "/inner"), "Not a directory");
  EXPECT_EQ(files.MakeFolder(file), "Not a directory");
  // An empty text means the folder exists, here because it already did.
  EXPECT_EQ(files.MakeFolder(deep), "");
  EXPECT_TRUE(files.DeleteFile(file));
  EXPECT_FALSE(files.FileExists(file));
  // DeleteFile answers whether the file is absent afterwards, so deleting a missing file succeeds.
  EXPECT_TRUE(files.DeleteFile(file));   // already absent
  EXPECT_FALSE(files.DeleteFile(deep));  // a folder, even an empty one, is not a file
  EXPECT_TRUE(files.FolderExists(deep));
}

TYPED_TEST(FileSystemContract, AFailedWriteKeepsWhatWasThere) {
  FileSystem& files = this->Files();
  const std::string blocked = this->At("blocked");
  ASSERT_TRUE(files.CreateFolder(blocked + "/inner"));
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"a folder where the file goes", blocked},
      {"a missing folder", this->At("missing/f.txt")},
      {"a name ending in /", this->At("f.txt/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case must refuse both a whole write and an append, and leave no file at the path.
    EXPECT_FALSE(files.WriteWholeFile(c.path, "new"));
    EXPECT_FALSE(files.AppendToFile(c.path, "new"));
    EXPECT_FALSE(files.FileExists(c.path));
  }
  // The folder in the way was not replaced, and no missing parent folder was made.
  EXPECT_TRUE(files.FolderExists(blocked + "/inner"));
  EXPECT_FALSE(files.FolderExists(this->At("missing")));
}

TYPED_TEST(FileSystemContract, APathThatIsEmptyOrHoldsANulNamesNoFile) {
  FileSystem& files = this->Files();
  const std::string victim = this->At("victim.txt");
  ASSERT_TRUE(files.WriteWholeFile(victim, "precious"));
  // Each path is the victim's, or the root's, with a NUL in it, plus the empty path. Acting on the
  // part before the NUL would read or change victim.txt.
  for (const std::string& path : {""s, victim + "\0"s, victim + "\0\0/0050Pellumar.ctl"s,
                                  this->place_.root + "\0/victim.txt"s}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    EXPECT_FALSE(files.FileExists(path));
    EXPECT_FALSE(files.FolderExists(path));
    EXPECT_EQ(files.ReadWholeFile(path), std::nullopt);
    EXPECT_FALSE(files.WriteWholeFile(path, "overwritten"));
    EXPECT_FALSE(files.AppendToFile(path, "appended"));
    EXPECT_FALSE(files.DeleteFile(path));
    EXPECT_FALSE(files.CreateFolder(path));
  }
  // A trailing NUL must not lead to a folder "new" being created.
  EXPECT_FALSE(files.CreateFolder(this->At("new\0"s)));
  EXPECT_FALSE(files.FolderExists(this->At("new")));
  EXPECT_EQ(files.ReadWholeFile(victim), "precious");
}

TEST(DiskFileSystem, SpecialFoldersAreTheEnvironmentsAtEachCall) {
  const FileSystem& files = DiskFileSystem::Instance();
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", "/opt/pf");
  // 38 is kProgramFiles, which PELLUMAR_PROGRAM_FILES names.
  EXPECT_EQ(files.GetFolderPath(38), "/opt/pf");
  {
    // The new value shows in the next call, so GetFolderPath reads the environment each time and
    // keeps nothing.
    ScopedEnv other("PELLUMAR_PROGRAM_FILES", "/opt/other");
    EXPECT_EQ(files.GetFolderPath(38), "/opt/other");
  }
  // 26 is no SpecialFolder, so it has no folder.
  EXPECT_EQ(files.GetFolderPath(26), std::nullopt);
  ScopedEnv home("HOME", "/home/u");
  ScopedEnv documents("XDG_DOCUMENTS_DIR", "/home/u/Dokumente");
  // The fallback for kPersonal (5) ignores XDG_DOCUMENTS_DIR and is $HOME/Documents.
  EXPECT_EQ(files.GetFallbackFolderPath(5), "/home/u/Documents");
  EXPECT_EQ(files.GetFallbackFolderPath(38), std::nullopt);
}

TEST(MemoryFileSystem, SpecialFoldersAreTheOnesGiven) {
  MemoryFileSystem files;
  EXPECT_EQ(files.GetFolderPath(38), std::nullopt);
  // SetFolderPath only records the path; FolderExists shows that no folder is made.
  files.SetFolderPath(SpecialFolder::kProgramFiles, "/Program Files");
  files.SetFolderPath(SpecialFolder::kPersonal, "/home/u/Documents");
  EXPECT_EQ(files.GetFolderPath(38), "/Program Files");
  EXPECT_EQ(files.GetFolderPath(5), "/home/u/Documents");
  EXPECT_EQ(files.GetFolderPath(26), std::nullopt);
  EXPECT_FALSE(files.FolderExists("/Program Files"));
  EXPECT_EQ(files.GetFallbackFolderPath(5), std::nullopt);
  files.SetFallbackFolderPath(SpecialFolder::kPersonal, "/home/u/Docs");
  EXPECT_EQ(files.GetFallbackFolderPath(5), "/home/u/Docs");
  EXPECT_EQ(files.GetFallbackFolderPath(38), std::nullopt);
}

TEST(MemoryFileSystem, AReadOnlyFileIsReadButNeverChanged) {
  MemoryFileSystem files;
  ASSERT_TRUE(files.WriteWholeFile("/kept.ini", "[Main]\r\n"));
  ASSERT_TRUE(files.MakeReadOnly("/kept.ini"));
  // An absent path can also be made read-only, which then keeps it from ever being written; a path
  // holding a NUL is refused.
  ASSERT_TRUE(files.MakeReadOnly("/never.ini"));
  EXPECT_FALSE(files.MakeReadOnly("/x\0"s));
  EXPECT_FALSE(files.WriteWholeFile("/kept.ini", "new"));
  EXPECT_FALSE(files.AppendToFile("/kept.ini", "more"));
  EXPECT_FALSE(files.DeleteFile("/kept.ini"));
  EXPECT_EQ(files.ReadWholeFile("/kept.ini"), "[Main]\r\n");
  EXPECT_FALSE(files.WriteWholeFile("/never.ini", "new"));
  EXPECT_FALSE(files.FileExists("/never.ini"));
  // Nothing is at the path, so it counts as deleted even though it is read-only.
  EXPECT_TRUE(files.DeleteFile("/never.ini"));  // absent: nothing to delete
}

TEST(MemoryFileSystem, FilePathsNameEveryFileAndNoFolderInOrder) {
  MemoryFileSystem files;
  EXPECT_TRUE(files.FilePaths().empty());
  ASSERT_TRUE(files.CreateFolder("/b/empty"));
  ASSERT_TRUE(files.WriteWholeFile("/b//c.txt", "x"));
  ASSERT_TRUE(files.WriteWholeFile("/a.txt", "x"));
  ASSERT_TRUE(files.WriteWholeFile("/gone.txt", "x"));
  ASSERT_TRUE(files.DeleteFile("/gone.txt"));
  // The list is sorted and normalized: "/b//c.txt" appears as "/b/c.txt", while the folder
  // /b/empty and the deleted file do not appear.
  EXPECT_EQ(files.FilePaths(), (std::vector<std::string>{"/a.txt", "/b/c.txt"}));
}

TEST(MemoryFileSystem, RelativePathsLieInTheCurrentFolder) {
  MemoryFileSystem files;
  ASSERT_TRUE(files.WriteWholeFile("here.txt", "x"));
  EXPECT_TRUE(files.FileExists("here.txt"));
  // A relative name does not resolve to the root, so the current folder is some folder other than
  // "/".
  EXPECT_FALSE(files.FileExists("/here.txt"));
  // A relative subfolder must exist before a file can be written into it, just as an absolute one
  // must.
  EXPECT_FALSE(files.WriteWholeFile("sub/f.txt", "x"));
  ASSERT_TRUE(files.CreateFolder("sub"));
  EXPECT_TRUE(files.WriteWholeFile("sub/f.txt", "x"));
}

}  // namespace
}  // namespace platform::files
