#include "common/environment.h"

#include "platform/files/disk_file_system.h"

namespace pellumar {

// Reads the settings from the environment variables first, since settings_ is declared before
// environment_ and environment_ keeps a reference to it.
ProcessEnvironment::ProcessEnvironment()
    : settings_(InstallationSettings::FromEnvironment()),
      environment_{platform::files::DiskFileSystem::Instance(),
                   platform::registry::ProcessRegistry(), settings_} {}

}  // namespace pellumar
