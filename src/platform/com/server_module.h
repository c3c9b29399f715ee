#pragma once
// What an in-process server library serves. Every server library defines ThisServerModule() and
// gets its four entry points from server_entry_points.cpp, which pellumar_server_library builds
// into it: they register, unregister and make the classes that ThisServerModule() names.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/server.h"

namespace platform::com {

// One class of a server library: its registration and the maker of its factory, whose objects
// are counted in `live` while they are alive.
struct ServedClass {
  ClassRegistration registration;
  std::shared_ptr<IClassFactory> (*make_factory)(std::atomic<long>& live);
};

// The maker of the counting factory of class T, for ServedClass::make_factory.
template <typename T>
std::shared_ptr<IClassFactory> CountingFactoryOf(std::atomic<long>& live) {
  return std::make_shared<CountingFactory<T>>(live);
}

struct ServerModule {
  std::vector<ServedClass> classes;
  std::optional<TypeLibraryRegistration> type_library;
};

// Writes the module's type library, then each class, as served by `library_path` (native), whose
// text in the code page the registry keeps; stops at the first refused write and answers its
// result. kSelfRegClassError, writing nothing, when the code page cannot hold the path.
HResult RegisterServerModule(const ServerModule& module, const std::string& library_path);
// Removes each class's keys, then the type library's; stops at the first failure.
HResult UnregisterServerModule(const ServerModule& module);
// The factory of class `clsid` of the module, counting its objects in `live`; kClassNotAvailable
// when the module does not serve it.
HResult GetServedClassObject(const ServerModule& module, const Guid& clsid,
                             std::atomic<long>& live, std::shared_ptr<IClassFactory>* factory);

// What this server library serves: defined once by each server library.
const ServerModule& ThisServerModule();

}  // namespace platform::com
