/*
 * Applies the registration helpers to every class and the type library of a ServerModule, and
 * finds the factory for a requested class id.
 */
#include "platform/com/server_module.h"

#include <optional>

#include "platform/text/ansi.h"

namespace platform::com {

// The path is converted exactly, or nothing is written. The type library goes first, then the
// classes in vector order; the first failure stops the loop and leaves earlier keys in place.
HResult RegisterServerModule(const ServerModule& module, const std::string& library_path) {
  const std::optional<std::string> path = text::Utf8ToAnsiExactly(library_path);
  if (!path) return kSelfRegClassError;
  if (module.type_library) {
    const HResult result = RegisterTypeLibrary(*module.type_library, *path);
    if (result != kOk) return result;
  }
  for (const ServedClass& served : module.classes) {
    const HResult result = RegisterClass(served.registration, *path);
    if (result != kOk) return result;
  }
  return kOk;
}

// Keys are removed in the reverse order of registration: classes first, then the type library.
HResult UnregisterServerModule(const ServerModule& module) {
  for (const ServedClass& served : module.classes) {
    const HResult result = UnregisterClass(served.registration);
    if (result != kOk) return result;
  }
  return module.type_library ? UnregisterTypeLibrary(*module.type_library) : kOk;
}

// Linear search in which the first class with a matching clsid wins. A fresh factory, bound to the
// caller's live counter, is made on each call.
HResult GetServedClassObject(const ServerModule& module, const Guid& clsid,
                             std::atomic<long>& live, std::shared_ptr<IClassFactory>* factory) {
  for (const ServedClass& served : module.classes) {
    if (served.registration.clsid == clsid) {
      *factory = served.make_factory(live);
      return kOk;
    }
  }
  return kClassNotAvailable;
}

}  // namespace platform::com
