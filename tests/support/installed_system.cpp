/*
 * Sets up an installed system in a temporary folder. The environment-variable members are set as
 * they are built; the constructor then copies the data files and the database, registers the two
 * libraries with the regsvr program, starts the host once on a script that only closes it, runs
 * the installer, and starts both verification servers. Each program runs through Run, so one that
 * fails stops the setup with an exception, and the members already built are destroyed.
 */
#include "support/installed_system.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/files/files.h"
#include "support/run_program.h"

namespace testing_support {
namespace {

// Both servers use the same customer id that the environment is given.
verification_server::VerificationServer MakeServer(const BuiltSystem& built) {
  return {"123456789", verification_server::FixtureTable::Load(built.fixtures_file),
          std::chrono::seconds(30)};
}

// Throws with the program's exit code and standard error when the exit code is not 0.
void Run(const std::string& program, const std::vector<std::string>& args) {
  const ProgramResult result = RunProgram(program, args);
  if (result.exit_code != 0) {
    throw std::runtime_error(program + " failed (" + std::to_string(result.exit_code) +
                             "): " + result.err);
  }
}

}  // namespace

InstalledSystem::InstalledSystem(const BuiltSystem& built, const std::string& database)
    : servers_{MakeServer(built), MakeServer(built)} {
  const std::string program_folder = ProgramFolder();
  platform::files::CreateFolder(program_folder);
  platform::files::CreateFolder(dir_ / "Documents");
  for (const char* name : {"Pellumar.htm", "PellumarxStructure.xml", "PellumarUIML.dtd"}) {
    std::filesystem::copy_file(built.data_folder + "/" + name, program_folder + "/" + name);
  }
  std::filesystem::copy_file(database, database_);
  Run(built.regsvr_program, {built.formweave_library});
  Run(built.regsvr_program, {built.pellumar_library});
  const std::string script = dir_ / "close.txt";
  platform::files::WriteWholeFile(script, "close\n");
  Run(built.host_program, {"--db", database_, "--script", script});  // ACT!'s registry values
  Run(built.installer_program, {});
  for (std::size_t i = 0; i < servers_.size(); ++i) {
    servers_[i].Start();
    // Each server's address goes into PELLUMAR_SERVER1_HOST or PELLUMAR_SERVER2_HOST for the
    // programs started afterwards.
    server_hosts_[i].emplace("PELLUMAR_SERVER" + std::to_string(i + 1) + "_HOST",
                             "127.0.0.1:" + std::to_string(servers_[i].port()));
  }
}

}  // namespace testing_support
