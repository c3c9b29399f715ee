// The install as a user makes it: `cmake --install` under a prefix or DESTDIR puts every file under
// that prefix, with a record of them there, and the installed programs find their files from where
// they lie; an upgrade replaces the changed files without touching what running programs mapped;
// scripts/uninstall.sh removes what the record holds, and nothing outside the prefix.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "support/run_program.h"
#include "support/scratch_install.h"
#include "support/temp_dir.h"

namespace {

namespace files = platform::files;
namespace fs = std::filesystem;
using testing_support::NewUser;
using testing_support::ProgramResult;
using testing_support::RunningProgram;
using testing_support::RunProgram;
using testing_support::ScratchInstall;
using testing_support::TempDir;

// The files (and links) below `folder`, relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory() || entry.is_symlink()) {
      found.insert(entry.path().lexically_relative(folder).string());
    }
  }
  return found;
}

std::set<std::string> RecordedFiles(const ScratchInstall& install) {
  std::set<std::string> recorded;
  std::istringstream lines(files::ReadWholeFile(install.Record()).value_or(""));
  for (std::string line; std::getline(lines, line);) recorded.insert(line);
  return recorded;
}

ino_t Inode(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The line of /proc/PID/maps that maps `path`, empty while there is none.
std::string MappingOf(pid_t pid, const std::string& path) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(" " + path) != std::string::npos) return line;
  }
  return {};
}

// The inode that a line of /proc/PID/maps names (its fifth field).
ino_t MappedInode(const std::string& line) {
  std::istringstream fields(line);
  std::string range, mode, offset, device;
  ino_t inode = 0;
  fields >> range >> mode >> offset >> device >> inode;
  return inode;
}

class Install : public testing::TestWithParam<ScratchInstall::Kind> {};

INSTANTIATE_TEST_SUITE_P(UnderAPrefixOrDestDir, Install,
                         testing::Values(ScratchInstall::Kind::kPrefix,
                                         ScratchInstall::Kind::kDestDir),
                         [](const auto& kind) {
                           return kind.param == ScratchInstall::Kind::kPrefix ? "Prefix"
                                                                              : "DestDir";
                         });

TEST_P(Install, PutsEveryFileUnderThePrefixAndRecordsThemThere) {
  const ScratchInstall install(GetParam());
  std::set<std::string> found;
  for (const std::string& file : FilesBelow(install.Folder().path())) {
    const std::string path = install.Folder() / file;
    EXPECT_TRUE(path.starts_with(install.Root() + "/")) << path << " lies outside the prefix";
    found.insert(fs::path(path).lexically_relative(install.Root()).string());
  }
  found.erase(ScratchInstall::RecordInPrefix());
  EXPECT_EQ(RecordedFiles(install), found);
  const std::string program_folder = ScratchInstall::ProgramFolderInPrefix();
  for (const std::string& expected :
       {ScratchInstall::BinFolder() + "/pellumar-host",
        ScratchInstall::BinFolder() + "/pellumar-demo",
        ScratchInstall::LibraryFolder() + "/libpellumar_files.so.2",
        program_folder + "/libpellumar.so", program_folder + "/Pellumar.htm"}) {
    EXPECT_EQ(found.count(expected), 1u) << expected;
  }
}

TEST_P(Install, ProgramsFindTheirFilesFromWhereTheyLie) {
  const ScratchInstall install(GetParam());
  const NewUser user;
  const ProgramResult help = RunProgram(install.Program("verification-server"), {"--help"});
  EXPECT_EQ(help.exit_code, 0) << help.err;
  EXPECT_NE(help.out.find(install.DataPath("verification-server/fixtures.xml")), std::string::npos)
      << help.out;

  const ProgramResult setup = RunProgram(install.Program("pellumar-user-setup"), {});
  ASSERT_EQ(setup.exit_code, 0) << setup.out << setup.err;
  EXPECT_NE(setup.out.find("from the seed \"" + install.DataPath("demo-contacts.seed") + "\""),
            std::string::npos)
      << setup.out;
  const auto tab =
      files::ReadWholeFile(user.Home() / ".local/share/pellumar/ACT/NetLinks/0050Pellumar.ctl");
  ASSERT_TRUE(tab);
  EXPECT_NE(tab->find(install.ProgramFolder()), std::string::npos) << *tab;
}

// What happened to the name `name` in the folder that `watch` (an inotify descriptor) watches, in
// order: "created", "written", "deleted", "renamed to" or "renamed from".
std::vector<std::string> EventsOf(int watch, const std::string& name) {
  std::vector<std::string> events;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t size; (size = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      at += sizeof(inotify_event) + event->len;
      if (event->len == 0 || name != event->name) continue;
      // clang-format off
      const std::pair<std::uint32_t, const char*> kinds[] = {
          {IN_CREATE, "created"}, {IN_MODIFY, "written"}, {IN_DELETE, "deleted"},
          {IN_MOVED_TO, "renamed to"}, {IN_MOVED_FROM, "renamed from"}};
      // clang-format on
      for (const auto& [mask, kind] : kinds) {
        if ((event->mask & mask) != 0) events.push_back(kind);
      }
    }
  }
  return events;
}

// An upgrade writes each changed file anew beside it and renames it over the old one: the name
// always holds a whole file, a program that runs keeps the file it mapped, and a file that did not
// change stays as it is.
TEST(Upgrade, ReplacesChangedFilesByRenamingAndLeavesRunningProgramsTheirs) {
  const ScratchInstall install;
  const NewUser user;
  const std::string library =
      install.Path(ScratchInstall::LibraryFolder() + "/libpellumar_files.so.2.0");
  const std::string unchanged = install.Program("reg");
  const auto built = files::ReadWholeFile(library);
  ASSERT_TRUE(built);
  // The installed library as an older build left it: other bytes, written before the build's.
  ASSERT_TRUE(files::WriteWholeFile(library, *built + "older"));
  fs::last_write_time(library, fs::last_write_time(library) - std::chrono::hours(24));
  const ino_t older = Inode(library);
  const ino_t unchanged_inode = Inode(unchanged);

  RunningProgram server(install.Program("verification-server"), {"--customer-id", "123456789"});
  std::string mapping;
  for (int i = 0; i < 500 && mapping.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mapping = MappingOf(server.Pid(), library);
  }
  ASSERT_EQ(MappedInode(mapping), older) << mapping;

  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, fs::path(library).parent_path().c_str(),
                                IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVE),
            0);
  const ProgramResult upgrade = install.InstallAgain();
  ASSERT_EQ(upgrade.exit_code, 0) << upgrade.out << upgrade.err;
  EXPECT_THAT(EventsOf(watch, fs::path(library).filename()), testing::ElementsAre("renamed to"));
  ::close(watch);
  EXPECT_EQ(files::ReadWholeFile(library), *built);
  EXPECT_NE(Inode(library), older) << "the library was written over in place";
  EXPECT_EQ(MappedInode(MappingOf(server.Pid(), library)), older);
  EXPECT_EQ(Inode(unchanged), unchanged_inode);
  EXPECT_EQ(::kill(server.Pid(), 0), 0) << "the running program ended";
  server.Terminate();
  EXPECT_EQ(server.Wait().exit_code, 0);
}

// scripts/uninstall.sh, its folder copied away from the clone and its build tree, for the install.
class Uninstall : public testing::Test {
 protected:
  void SetUp() override { fs::copy(SOURCE_DIR "/scripts", elsewhere_ / "scripts"); }

  ProgramResult Run(const std::vector<std::string>& args) const {
    return RunProgram(elsewhere_ / "scripts/uninstall.sh", args, elsewhere_.path());
  }

  TempDir elsewhere_;
  ScratchInstall install_;
};

TEST_F(Uninstall, RemovesWhatTheRecordHoldsAndNothingElse) {
  const std::set<std::string> recorded = RecordedFiles(install_);
  ASSERT_FALSE(recorded.empty());
  // What the control makes in its program folder and what an install that failed half-way staged
  // go too; what is not Pellumar's stays.
  const std::string made = install_.ProgramFolder() + "/PellumarVer.xml";
  const std::string staged = install_.Path(".pellumar-staging/lib/libpellumar_files.so.2.0");
  const std::string others_program = install_.Program("other-program");
  const std::string others_data = install_.Path("share/other/data.txt");
  for (const std::string& path : {made, staged, others_program, others_data}) {
    ASSERT_TRUE(files::CreateFolder(fs::path(path).parent_path()));
    ASSERT_TRUE(files::WriteWholeFile(path, "x"));
  }

  const ProgramResult removed = Run({"--prefix", install_.Root()});
  ASSERT_EQ(removed.exit_code, 0) << removed.out << removed.err;
  for (const std::string& file : recorded) EXPECT_FALSE(Exists(install_.Path(file))) << file;
  EXPECT_FALSE(Exists(made));
  EXPECT_FALSE(Exists(install_.Path(".pellumar-staging")));
  EXPECT_FALSE(Exists(install_.Record()));
  EXPECT_FALSE(Exists(install_.DataPath(""))) << "the emptied data folder stays";
  EXPECT_TRUE(Exists(others_program));
  EXPECT_TRUE(Exists(others_data));
}

TEST_F(Uninstall, RefusesARecordThatNamesAFileOutsideThePrefix) {
  const std::string victim = install_.Folder() / "victim.txt";
  ASSERT_TRUE(files::WriteWholeFile(victim, "not Pellumar's"));
  // A link in the prefix that leads out of it.
  const std::string link = install_.DataPath("elsewhere");
  fs::create_directory_symlink(install_.Folder().path(), link);
  const std::string kept = install_.Program("pellumar-host");
  const std::string record = *files::ReadWholeFile(install_.Record());
  for (const std::string& entry :
       {std::string("../victim.txt"), victim,
        fs::path(link).lexically_relative(install_.Root()).string() + "/victim.txt",
        ScratchInstall::BinFolder() + "/../../victim.txt"}) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(files::WriteWholeFile(install_.Record(), record + entry + "\n"));
    const ProgramResult refused = Run({"--prefix", install_.Root()});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find(entry), std::string::npos) << refused.err;
    EXPECT_TRUE(Exists(victim));
    EXPECT_TRUE(Exists(kept)) << "nothing is removed";
  }
}

TEST_F(Uninstall, SaysSoWhereNoInstallIs) {
  const TempDir empty;
  const ProgramResult refused = Run({"--prefix", empty.path()});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find(empty.path()), std::string::npos) << refused.err;
}

TEST_F(Uninstall, RemovesTheCallingUsersDataWithUserData) {
  const NewUser user;
  const ProgramResult setup = RunProgram(install_.Program("pellumar-user-setup"), {});
  ASSERT_EQ(setup.exit_code, 0) << setup.out << setup.err;
  const std::string data = user.Home() / ".local/share/pellumar";
  ASSERT_TRUE(Exists(data));

  const ProgramResult removed = Run({"--prefix", install_.Root(), "--user-data"});
  ASSERT_EQ(removed.exit_code, 0) << removed.out << removed.err;
  EXPECT_FALSE(Exists(data));
  EXPECT_FALSE(Exists(install_.Program("pellumar-user-setup")));
}

}  // namespace
