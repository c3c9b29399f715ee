#pragma once
// Test helper: an environment held in memory: an empty file system with the special folders a
// test gives it, a registry of its own and the settings given (else the defaults). Nothing
// reaches the disk or the process's environment variables.

#include <utility>

#include "common/environment.h"
#include "common/settings.h"
#include "platform/files/memory_file_system.h"
#include "platform/registry/registry.h"

namespace testing_support {

struct MemoryEnvironment {
  explicit MemoryEnvironment(pellumar::InstallationSettings given = {})
      : settings(std::move(given)) {}

  platform::files::MemoryFileSystem files;
  platform::registry::Registry registry{platform::registry::Registry::InMemory{}};
  pellumar::InstallationSettings settings;

  pellumar::Environment Get() { return {files, registry, settings}; }
};

}  // namespace testing_support
