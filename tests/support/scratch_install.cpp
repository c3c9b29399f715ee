/*
 * Installs this build with cmake --install into a temporary folder when a ScratchInstall is made,
 * either under a prefix there or under DESTDIR there with a fixed prefix; root_ holds where the
 * files land, and each path getter joins onto it through Path.
 */
#include "support/scratch_install.h"

#include <stdexcept>

namespace testing_support {
namespace {

// The prefix named for an install under DESTDIR.
constexpr const char* kDestDirPrefix = "/opt/pellumar";

}  // namespace

// dir_ is declared before root_, so the folder already exists here; under DESTDIR the files land
// at DESTDIR followed by the prefix, so root_ joins the two.
ScratchInstall::ScratchInstall(Kind kind)
    : kind_(kind), root_(kind == Kind::kPrefix ? dir_ / "prefix" : dir_ / "root" + kDestDirPrefix) {
  if (const ProgramResult installed = Install(); installed.exit_code != 0) {
    throw std::runtime_error("cmake --install failed: " + installed.out + installed.err);
  }
}

ProgramResult ScratchInstall::Install() const {
  if (kind_ == Kind::kPrefix) {
    // Unset so that a DESTDIR in the test's environment cannot move a prefix install; ScopedEnv
    // puts it back on return.
    const ScopedEnv no_destdir("DESTDIR", std::nullopt);
    return RunProgram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", root_});
  }
  const ScopedEnv destdir("DESTDIR", dir_ / "root");
  return RunProgram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", kDestDirPrefix});
}

ProgramResult ScratchInstall::InstallAgain() const { return Install(); }

std::string ScratchInstall::Program(const std::string& name) const {
  return Path(BinFolder() + "/" + name);
}

std::string ScratchInstall::ProgramFolder() const { return Path(ProgramFolderInPrefix()); }

std::string ScratchInstall::DataPath(const std::string& name) const {
  return Path(std::string(INSTALL_DATA_DIR) + "/" + name);
}

std::string ScratchInstall::Record() const { return Path(RecordInPrefix()); }

std::string ScratchInstall::BinFolder() { return INSTALL_BIN_DIR; }
std::string ScratchInstall::LibraryFolder() { return INSTALL_LIB_DIR; }
std::string ScratchInstall::ProgramFolderInPrefix() { return INSTALL_PROGRAM_DIR; }
std::string ScratchInstall::RecordInPrefix() { return INSTALL_RECORD; }

}  // namespace testing_support
