#pragma once
// Test helper: this build installed with `cmake --install` into a temporary folder, as a user
// installs it (under a prefix of their choosing, or under DESTDIR), and a new user of the machine
// who runs the installed programs.

#include <optional>
#include <ostream>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace testing_support {

class ScratchInstall {
 public:
  enum class Kind {
    kPrefix,   // cmake --install BUILD --prefix FOLDER
    kDestDir,  // DESTDIR=FOLDER cmake --install BUILD --prefix /opt/pellumar
  };

  // Installs this build; raises std::runtime_error when the install fails.
  explicit ScratchInstall(Kind kind = Kind::kPrefix);

  // Installs this build once more over the install, as an upgrade does.
  ProgramResult InstallAgain() const;

  // The temporary folder that holds the install and nothing else.
  const TempDir& Folder() const { return dir_; }
  // Where the install's files lie: the prefix, within DESTDIR for an install under it.
  const std::string& Root() const { return root_; }
  // `relative` (as the install's folders name it, "bin/reg") in the install.
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string Program(const std::string& name) const;
  std::string ProgramFolder() const;
  std::string DataPath(const std::string& name) const;
  // The record of the installed files.
  std::string Record() const;

  // The install's folders relative to its prefix.
  static std::string BinFolder();
  static std::string LibraryFolder();
  static std::string ProgramFolderInPrefix();
  static std::string RecordInPrefix();

 private:
  ProgramResult Install() const;

  Kind kind_;
  TempDir dir_;
  std::string root_;
};

// The kind of install as a test's name shows it.
inline void PrintTo(ScratchInstall::Kind kind, std::ostream* out) {
  *out << (kind == ScratchInstall::Kind::kPrefix ? "under a prefix" : "under DESTDIR");
}

// A user of the machine whom nothing was set up for: a home folder of their own, and none of the
// variables that would point the programs elsewhere (nor an X display).
class NewUser {
 public:
  const TempDir& Home() const { return home_; }

 private:
  TempDir home_;
  ScopedEnv home_env_{"HOME", home_.path()};
  ScopedEnv data_{"XDG_DATA_HOME", std::nullopt};
  ScopedEnv config_{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnv documents_{"XDG_DOCUMENTS_DIR", std::nullopt};
  ScopedEnv registry_{"PELLUMAR_REGISTRY", std::nullopt};
  ScopedEnv program_files_{"PELLUMAR_PROGRAM_FILES", std::nullopt};
  ScopedEnv server1_{"PELLUMAR_SERVER1_HOST", std::nullopt};
  ScopedEnv server2_{"PELLUMAR_SERVER2_HOST", std::nullopt};
  ScopedEnv customer_{"PELLUMAR_CUSTOMER_ID", std::nullopt};
  ScopedEnv display_{"DISPLAY", std::nullopt};
  ScopedEnv wayland_{"WAYLAND_DISPLAY", std::nullopt};
};

}  // namespace testing_support
