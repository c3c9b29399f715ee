#pragma once
// Test helper: the whole system installed for one user in a temporary folder, as scripts/run.sh
// installs it: the program folder with the start page and the form structure, Formweave and
// the Pellumar control registered, ACT!'s registry values from a first start of the host on a
// contact database, the Pellumar tab added by NetLinksPellumar, and two verification service
// stand-ins on 127.0.0.1 that the control is set to use. The environment points every program
// started meanwhile at it.

#include <array>
#include <optional>
#include <string>

#include "support/temp_dir.h"
#include "verification-server/verification_server.h"

namespace testing_support {

// Where the build put what the system is made of.
struct BuiltSystem {
  std::string host_program;
  std::string regsvr_program;
  std::string installer_program;
  std::string pellumar_library;
  std::string formweave_library;
  std::string data_folder;    // the source tree's data/
  std::string fixtures_file;  // the verification stand-in's answers
};

#ifdef PELLUMAR_LIBRARY
// The system as this build made it, for targets set up with pellumar_uses_built_system.
inline BuiltSystem ThisBuild() {
  return {.host_program = HOST_PROGRAM,
          .regsvr_program = REGSVR_PROGRAM,
          .installer_program = INSTALLER_PROGRAM,
          .pellumar_library = PELLUMAR_LIBRARY,
          .formweave_library = FORMWEAVE_LIBRARY,
          .data_folder = PELLUMAR_DATA_DIR,
          .fixtures_file = VERIFICATION_SERVER_FIXTURES};
}
#endif

class InstalledSystem {
 public:
  // Installs `built` with the contacts of the database file `database` (copied in); raises
  // std::runtime_error when a step fails.
  InstalledSystem(const BuiltSystem& built, const std::string& database);

  const TempDir& Folder() const { return dir_; }
  // The program folder: the start page, the form structure and the other program files.
  std::string ProgramFolder() const { return dir_ / "Program Files/Quenlor/Pellumar"; }
  // The installed copy of the contacts.
  const std::string& Database() const { return database_; }
  verification_server::VerificationServer& Server(int index) { return servers_.at(index); }

 private:
  TempDir dir_;
  ScopedEnv registry_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
  ScopedEnv data_home_{"XDG_DATA_HOME", dir_ / "data"};
  ScopedEnv home_{"HOME", dir_.path()};
  ScopedEnv documents_{"XDG_DOCUMENTS_DIR", dir_ / "Documents"};
  ScopedEnv program_files_{"PELLUMAR_PROGRAM_FILES", dir_ / "Program Files"};
  ScopedEnv customer_{"PELLUMAR_CUSTOMER_ID", "123456789"};
  std::array<verification_server::VerificationServer, 2> servers_;
  std::array<std::optional<ScopedEnv>, 2> server_hosts_;
  std::string database_ = dir_ / "contacts.db";
};

}  // namespace testing_support
