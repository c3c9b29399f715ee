// libpellumar.so: the in-process server of the Pellumar control and its Settings property page.
// It registers both classes under its own path, and makes each object on the creating thread's
// event loop, the control with the process's environment.

#include <array>
#include <atomic>
#include <memory>

#include "common/environment.h"
#include "platform/com/server.h"
#include "platform/ui/event_loop.h"
#include "view/shell/pellumar.h"
#include "widgets/settings/settings.h"

namespace pellumar {
namespace {

namespace com = platform::com;

constexpr char kLibraryVersion[] = "1.0";

std::atomic<long> g_live_objects{0};

// The Settings page as a COM object: it owns the page's form.
class SettingsObject final : public com::IUnknown {
 public:
  void* QueryInterface(const com::Guid& iid) override {
    return iid == com::kIidIUnknown ? static_cast<com::IUnknown*>(this) : nullptr;
  }

 private:
  std::shared_ptr<Settings> page_ = std::make_shared<Settings>(platform::ui::EventLoop::Current());
};

// The control as a COM object: it owns the control and the process's environment, read when the
// control is made, that the control is handed.
class PellumarObject final : public com::IUnknown {
 public:
  void* QueryInterface(const com::Guid& iid) override { return control_.QueryInterface(iid); }

 private:
  ProcessEnvironment environment_;
  Pellumar control_{{platform::ui::EventLoop::Current(), environment_.Get()}};
};

const std::array<com::ClassRegistration, 2>& Registrations() {
  static const std::array<com::ClassRegistration, 2> registrations{{
      {kClsidPellumar, "Pellumar", kProgIdPellumar, kLibraryVersion, "Apartment", std::nullopt},
      {kSettingsClassId, "Settings", std::string(kSettingsProgId), kLibraryVersion, "Apartment",
       std::nullopt},
  }};
  return registrations;
}

com::HResult RegisterServer() {
  const std::string path = com::ModulePathOf(reinterpret_cast<const void*>(&Registrations));
  for (const com::ClassRegistration& registration : Registrations()) {
    const com::HResult result = com::RegisterClass(registration, path);
    if (result != com::kOk) return result;
  }
  return com::kOk;
}

com::HResult UnregisterServer() {
  for (const com::ClassRegistration& registration : Registrations()) {
    const com::HResult result = com::UnregisterClass(registration);
    if (result != com::kOk) return result;
  }
  return com::kOk;
}

com::HResult GetClassObject(const com::Guid& clsid, std::shared_ptr<com::IClassFactory>* factory) {
  if (clsid == kClsidPellumar) {
    *factory = std::make_shared<com::CountingFactory<PellumarObject>>(g_live_objects);
  } else if (clsid == kSettingsClassId) {
    *factory = std::make_shared<com::CountingFactory<SettingsObject>>(g_live_objects);
  } else {
    return com::kClassNotAvailable;
  }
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
