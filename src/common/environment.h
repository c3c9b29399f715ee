#pragma once
// The environment the system's code reaches outside itself through: the file system, the
// registry and the installation's settings. Code is handed an Environment rather than reaching
// for the process's own, so that a test gives it ones in memory. Time comes through the event
// loop each form lives on (its clock), and the service's requests through the control's request
// factory.

#include "common/settings.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"

namespace pellumar {

// The parts, each owned elsewhere and outliving every user of the Environment.
struct Environment {
  platform::files::FileSystem& files;
  platform::registry::Registry& registry;
  const InstallationSettings& settings;
};

// The process's own: the disk, the process's registry (platform::registry::ProcessRegistry) and
// the settings as the process's environment variables give them when this is made.
class ProcessEnvironment {
 public:
  ProcessEnvironment();
  ProcessEnvironment(const ProcessEnvironment&) = delete;
  ProcessEnvironment& operator=(const ProcessEnvironment&) = delete;

  const Environment& Get() const { return environment_; }

 private:
  InstallationSettings settings_;
  Environment environment_;
};

}  // namespace pellumar
