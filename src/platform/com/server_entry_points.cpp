// The four entry points of a server library, built into each one: they serve the classes that
// the library's ThisServerModule() names and count their live objects.

#include <atomic>
#include <memory>

#include "platform/com/server_module.h"

namespace com = platform::com;

namespace {

std::atomic<long> g_live_objects{0};

}  // namespace

extern "C" com::HResult DllRegisterServer() {
  return com::RegisterServerModule(
      com::ThisServerModule(), com::ModulePathOf(reinterpret_cast<const void*>(&g_live_objects)));
}

extern "C" com::HResult DllUnregisterServer() {
  return com::UnregisterServerModule(com::ThisServerModule());
}

extern "C" com::HResult DllGetClassObject(const com::Guid& clsid,
                                          std::shared_ptr<com::IClassFactory>* factory) {
  return com::GetServedClassObject(com::ThisServerModule(), clsid, g_live_objects, factory);
}

extern "C" com::HResult DllCanUnloadNow() { return g_live_objects == 0 ? com::kOk : com::kFalse; }
