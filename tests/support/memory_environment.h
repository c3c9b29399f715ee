#pragma once
// Test helper: an environment held in memory: an empty file system with the special folders a
// test gives it, a registry of its own and the settings at their defaults, which a test changes
// at will. Nothing reaches the disk or the process's environment variables.

#include "common/environment.h"
#include "common/settings.h"
#include "platform/files/memory_file_system.h"
#include "platform/registry/registry.h"

namespace testing_support {

struct MemoryEnvironment {
  platform::files::MemoryFileSystem files;
  platform::registry::Registry registry{platform::registry::Registry::InMemory{}};
  pellumar::InstallationSettings settings;

  pellumar::Environment Get() { return {files, registry, settings}; }
};

}  // namespace testing_support
