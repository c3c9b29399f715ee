/*
 * Checks the whole-file functions, special folders and path joining against real files in a
 * TempDir, with the environment variables a test depends on set through ScopedEnv for its scope.
 * The folder tests set HOME, XDG_* and PELLUMAR_PROGRAM_FILES before each lookup, and some also
 * write user-dirs.dirs files first. The file tests write, read back and count folder entries to
 * show what a call left on disk. As the expectations show, GetFolderPath(38) answers the
 * program-files folder and GetFolderPath(5) the documents folder.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "support/temp_dir.h"

namespace platform::files {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(Files, JoinPathPutsOneSlashBetweenParts) {
  struct Case {
    const char* base;
    const char* name;
    const char* joined;
  };
  // Covers a slash on either side, on both sides, and an empty part: "/a/" with "/b" must give
  // "/a/b", not "/a//b".
  const Case cases[] = {
      {"/a", "b", "/a/b"},   {"/a/", "b", "/a/b"}, {"/a", "/b", "/a/b"},
      {"/a/", "/b", "/a/b"}, {"", "b", "b"},       {"/a", "", "/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.base, c.name), c.joined) << c.base << c.name;
}

TEST(Files, SpecialFoldersAreTheCallingUsers) {
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", "/opt/pf");
  ScopedEnv docs("XDG_DOCUMENTS_DIR", std::nullopt);
  ScopedEnv home("HOME", "/home/u");
  // With neither XDG variable set, the documents folder comes from HOME: "/home/u" joined with
  // "Documents".
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(GetFolderPath(38), "/opt/pf");
  EXPECT_EQ(GetFolderPath(5), "/home/u/Documents");
  {
    ScopedEnv xdg("XDG_DOCUMENTS_DIR", "/home/u/Docs");
    EXPECT_EQ(GetFolderPath(5), "/home/u/Docs");
  }
  // 26 selects no folder here, so the answer is nullopt even though HOME is set.
  EXPECT_EQ(GetFolderPath(26), std::nullopt);
}

// The documents folder is the one the desktop names: the environment's, else user-dirs.dirs's
// in the configuration folder, else Documents in the home folder.
TEST(Files, DocumentsFolderIsTheOneTheDesktopNames) {
  TempDir dir;
  const std::string home = dir / "home";
  // The $HOME in the file is read against the HOME set below, so this line answers home +
  // "/Dokumente".
  const std::string dokumente = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  const std::string elsewhere = "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
  // Both configuration folders must exist beforehand, because WriteWholeFile fails when the parent
  // folder is missing.
  ASSERT_TRUE(CreateFolder(home + "/.config"));
  ASSERT_TRUE(CreateFolder(dir / "config"));
  const struct {
    std::optional<std::string> documents_dir;  // $XDG_DOCUMENTS_DIR
    std::optional<std::string> config_home;    // $XDG_CONFIG_HOME
    std::optional<std::string> home_dirs;      // ~/.config/user-dirs.dirs
    std::optional<std::string> config_dirs;    // $XDG_CONFIG_HOME/user-dirs.dirs
    std::string folder;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, home + "/Documents"},
      {std::nullopt, std::nullopt, dokumente, std::nullopt, home + "/Dokumente"},
      {"/env/docs", std::nullopt, dokumente, std::nullopt, "/env/docs"},
      {"", std::nullopt, dokumente, std::nullopt, home + "/Dokumente"},
      {std::nullopt, dir / "config", dokumente, elsewhere, "/srv/docs"},
      {std::nullopt, dir / "config", dokumente, std::nullopt, home + "/Documents"},
      {std::nullopt, "config", dokumente, elsewhere, home + "/Dokumente"},  // relative: ignored
      {std::nullopt, std::nullopt, "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", std::nullopt,
       home + "/Documents"},
  };
  ScopedEnv home_env("HOME", home);
  // An empty XDG_DOCUMENTS_DIR counts as unset. An absolute XDG_CONFIG_HOME makes its own
  // user-dirs.dirs the only one read, so when that file is absent the answer is $HOME/Documents. A
  // relative one is ignored and ~/.config is used.
  for (const auto& c : cases) {
    ScopedEnv documents("XDG_DOCUMENTS_DIR", c.documents_dir);
    ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
    for (const auto& [path, text] : {std::pair(home + "/.config/user-dirs.dirs", c.home_dirs),
                                     std::pair(dir / "config/user-dirs.dirs", c.config_dirs)}) {
      // Each case writes or removes both files, so no file lingers from the case before.
      // DeleteFile answers true when the file is already absent.
      ASSERT_TRUE(text ? WriteWholeFile(path, *text) : DeleteFile(path));
    }
    EXPECT_EQ(GetFolderPath(5), c.folder)
        << c.documents_dir.value_or("-") << " " << c.config_home.value_or("-") << " "
        << c.home_dirs.value_or("-") << " " << c.config_dirs.value_or("-");
  }
}

// Where the documents folder the desktop names cannot be used, its rules come to Documents in
// the home folder.
TEST(Files, DocumentsFolderFallsBackToDocumentsInTheHomeFolder) {
  // Both variables are set to show that the fallback ignores them.
  ScopedEnv documents("XDG_DOCUMENTS_DIR", "/home/u/Dokumente");
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", "/opt/pf");
  {
    ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(GetFallbackFolderPath(5), "/home/u/Documents");
    EXPECT_EQ(GetFallbackFolderPath(38), std::nullopt);
  }
  ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_EQ(GetFallbackFolderPath(5), std::nullopt);
}

TEST(Files, UserDataFolderIsAnAbsoluteXdgDataHomeElseInHome) {
  const struct {
    std::optional<std::string> data_home;
    std::optional<std::string> home;
    std::optional<std::string> folder;
  } cases[] = {
      {"/data", "/home/u", "/data"},
      {"relative", "/home/u", "/home/u/.local/share"},
      {std::nullopt, "/home/u", "/home/u/.local/share"},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.folder) << c.data_home.value_or("-");
  }
}

TEST(Files, MoveWithoutReplacingNeverOverwrites) {
  TempDir dir;
  const auto built = dir / "built";
  const auto target = dir / "target";
  ASSERT_TRUE(WriteWholeFile(built, "new"));
  ASSERT_TRUE(WriteWholeFile(target, "old"));
  // A refused move leaves both files with their content.
  EXPECT_FALSE(MoveWithoutReplacing(built, target));
  EXPECT_EQ(ReadWholeFile(target), "old");
  EXPECT_EQ(ReadWholeFile(built), "new");
  ASSERT_TRUE(DeleteFile(target));
  EXPECT_TRUE(MoveWithoutReplacing(built, target));
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_FALSE(FileExists(built));
  // The suffix is unique to each call, so two calls on the same target give two different paths.
  EXPECT_NE(TemporaryPathBeside(target), TemporaryPathBeside(target));
}

TEST(Files, ProgramFilesFallsBackToTheInstalledRoot) {
  ScopedEnv program("PELLUMAR_PROGRAM_FILES", std::nullopt);
  // Without the variable the answer comes from where the library was loaded, so only its presence
  // is checked.
  const auto dir = GetFolderPath(38);
  ASSERT_TRUE(dir.has_value());
  EXPECT_FALSE(dir->empty());
}

TEST(Files, WholeFileRoundTripKeepsEveryByte) {
  TempDir dir;
  std::string bytes;
  // All 256 byte values, NUL and CR LF among them: the round trip must neither translate line ends
  // nor stop at a NUL.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const auto path = dir / "f.bin";
  ASSERT_TRUE(WriteWholeFile(path, bytes));
  EXPECT_EQ(ReadWholeFile(path), bytes);
  // Shorter content must replace the longer one completely, leaving no tail of the old bytes.
  ASSERT_TRUE(WriteWholeFile(path, "short"));
  EXPECT_EQ(ReadWholeFile(path), "short");
  ASSERT_TRUE(AppendToFile(path, "+more"));
  EXPECT_EQ(ReadWholeFile(path), "short+more");
  // In pieces, empty ones included.
  ASSERT_TRUE(WriteWholeFile(path, {bytes, "", "\r\n"}));
  EXPECT_EQ(ReadWholeFile(path), bytes + "\r\n");
  ASSERT_TRUE(AppendToFile(path, {"", "a", "bc"}));
  EXPECT_EQ(ReadWholeFile(path), bytes + "\r\nabc");
}

// A file that cannot be read is refused with the cause, a pipe or a device at once.
TEST(Files, WholeFileReadSaysWhyNot) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {dir / "missing", "No such file or directory"},
      {dir / "missing/f", "No such file or directory"},
      {dir.path(), "Is a directory"},
      {fifo, "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {"", "No such file or directory"},
  };
  // The empty path is refused like a missing one, with "No such file or directory".
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(ReadWholeFile(c.path, why), std::nullopt) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
}

// The permission bits of the file at `path`, in octal.
std::string ModeOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "none";
  char octal[8];
  // Masking with 07777 drops the file-type bits, so a regular file whose st_mode is 0100640 prints
  // as "640".
  std::snprintf(octal, sizeof octal, "%o", status.st_mode & 07777);
  return octal;
}

// A file replaced whole keeps the permissions it had; a new one gets those the process gives.
TEST(Files, WholeFileWriteKeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  const auto path = dir / "kept.txt";
  // "400" passes as well, because the new content goes into a new file that is renamed over the
  // read-only target.
  for (const char* mode : {"600", "640", "755", "400"}) {
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    // The mode text is parsed as octal: "640" becomes 416.
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(std::stoi(mode, nullptr, 8))), 0);
    EXPECT_TRUE(WriteWholeFile(path, {"new", " text"}));
    EXPECT_EQ(ReadWholeFile(path), "new text");
    EXPECT_EQ(ModeOf(path), mode);
    ASSERT_TRUE(DeleteFile(path));
  }
  // A umask of 027 turns a created mode of 0666 into 0640. It is put back before the check, so
  // later code sees the process's own umask.
  const mode_t umask = ::umask(027);
  const auto made = dir / "made.txt";
  EXPECT_TRUE(WriteWholeFile(made, "new"));
  ::umask(umask);
  EXPECT_EQ(ModeOf(made), "640");
}

TEST(Files, WholeFileWriteTakesTheLongestFileName) {
  TempDir dir;
  // A 255-byte name. The write must work even though the temporary beside it has a longer name,
  // and the count of 1 shows no temporary is left behind.
  const auto path = dir / std::string(255, 'n');
  ASSERT_TRUE(WriteWholeFile(path, "long"));
  ASSERT_TRUE(WriteWholeFile(path, "longer"));
  EXPECT_EQ(ReadWholeFile(path), "longer");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(Files, FailedWriteKeepsTheOldContentAndLeavesNoTemporary) {
  TempDir dir;
  const auto path = dir / "keep.txt";
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  // A folder standing where the target is cannot be replaced by a file.
  const auto blocked = dir / "blocked";
  // A folder with content at the target's path cannot be renamed over, so the write fails after
  // the temporary has been made.
  ASSERT_TRUE(CreateFolder(blocked + "/inner"));
  EXPECT_FALSE(WriteWholeFile(blocked, "new"));
  // The parent folder is missing, so not even the temporary can be created.
  EXPECT_FALSE(WriteWholeFile(dir / "missing/f.txt", "new"));
  EXPECT_EQ(ReadWholeFile(path), "old");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // keep.txt and blocked
}

TEST(Files, ExistenceAndDeletion) {
  TempDir dir;
  const auto path = dir / "x";
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(ReadWholeFile(path), std::nullopt);
  // An empty file exists and reads back as empty text, not as nullopt.
  ASSERT_TRUE(WriteWholeFile(path, ""));
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_TRUE(FolderExists(dir.path()));
  EXPECT_TRUE(DeleteFile(path));
  EXPECT_FALSE(FileExists(path));
  // Deleting an absent file is a success, because the file is absent afterwards.
  EXPECT_TRUE(DeleteFile(path));  // already absent
  ASSERT_TRUE(CreateFolder(path));
  EXPECT_FALSE(DeleteFile(path));  // an empty folder is not a file
  EXPECT_TRUE(FolderExists(path));
}

TEST(Files, APathHoldingANulNamesNoFile) {
  TempDir dir;
  const std::string victim = dir / "victim.txt";
  ASSERT_TRUE(WriteWholeFile(victim, "precious"));
  using namespace std::string_literals;
  for (const std::string& path :
       {victim + "\0"s, victim + "\0\0/0050Pellumar.ctl"s, dir.path() + "\0/victim.txt"s}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FolderExists(path));
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    EXPECT_FALSE(WriteWholeFile(path, "overwritten"));
    EXPECT_FALSE(AppendToFile(path, "appended"));
    EXPECT_FALSE(DeleteFile(path));
    EXPECT_FALSE(CreateFolder(path));
  }
  // The text before the NUL is "new", and that folder must not be created either.
  EXPECT_FALSE(CreateFolder(dir / "new\0"s));
  EXPECT_FALSE(FolderExists(dir / "new"));
  EXPECT_EQ(ReadWholeFile(victim), "precious");
  // The victim is the only entry, so no call wrote anything beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace platform::files
