// libformweave.so: the in-process server of the CUIML class. It registers the class, its program
// id and the Formweave type library under its own path.

#include <atomic>
#include <memory>

#include "platform/com/server.h"
#include "uiml/cuiml.h"

namespace pellumar {
namespace {

namespace com = platform::com;

std::atomic<long> g_live_objects{0};

const com::ClassRegistration& CuimlRegistration() {
  static const com::ClassRegistration registration{kClsidCUIML,   "CUIML",     kProgIdCUIML,
                                                   kCUIMLVersion, "Apartment", kLibidFormweave};
  return registration;
}

const com::TypeLibraryRegistration& FormweaveTypeLibrary() {
  static const com::TypeLibraryRegistration registration{kLibidFormweave, kFormweaveLibraryVersion,
                                                         "Formweave"};
  return registration;
}

std::string OwnPath() {
  return com::ModulePathOf(reinterpret_cast<const void*>(&CuimlRegistration));
}

com::HResult RegisterServer() {
  const std::string path = OwnPath();
  const com::HResult result = com::RegisterTypeLibrary(FormweaveTypeLibrary(), path);
  return result != com::kOk ? result : com::RegisterClass(CuimlRegistration(), path);
}

com::HResult UnregisterServer() {
  const com::HResult result = com::UnregisterClass(CuimlRegistration());
  return result != com::kOk ? result : com::UnregisterTypeLibrary(FormweaveTypeLibrary());
}

com::HResult GetClassObject(const com::Guid& clsid, std::shared_ptr<com::IClassFactory>* factory) {
  if (clsid != kClsidCUIML) return com::kClassNotAvailable;
  *factory = std::make_shared<com::CountingFactory<CUIML>>(g_live_objects);
  return com::kOk;
}

com::HResult CanUnloadNow() { return g_live_objects == 0 ? com::kOk : com::kFalse; }

}  // namespace
}  // namespace pellumar

extern "C" platform::com::HResult DllRegisterServer() { return pellumar::RegisterServer(); }

extern "C" platform::com::HResult DllUnregisterServer() { return pellumar::UnregisterServer(); }

extern "C" platform::com::HResult DllGetClassObject(
    const platform::com::Guid& clsid, std::shared_ptr<platform::com::IClassFactory>* factory) {
  return pellumar::GetClassObject(clsid, factory);
}

extern "C" platform::com::HResult DllCanUnloadNow() { return pellumar::CanUnloadNow(); }
