// libpellumar.so: the in-process server of the Pellumar control and its Settings property page.
// It registers both classes under its own path, and makes each object on the creating thread's
// event loop, the control with the process's environment.

#include <memory>
#include <string>

#include "common/environment.h"
#include "platform/com/server_module.h"
#include "platform/ui/form/event_loop.h"
#include "view/shell/pellumar.h"
#include "widgets/settings/settings.h"

namespace pellumar {
namespace {

namespace com = platform::com;

constexpr char kLibraryVersion[] = "1.0";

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

}  // namespace
}  // namespace pellumar

const platform::com::ServerModule& platform::com::ThisServerModule() {
  namespace pl = pellumar;
  static const ServerModule module{
      .classes = {{{pl::kClsidPellumar, "Pellumar", pl::kProgIdPellumar, pl::kLibraryVersion,
                    "Apartment", std::nullopt},
                   &CountingFactoryOf<pl::PellumarObject>},
                  {{pl::kSettingsClassId, "Settings", std::string(pl::kSettingsProgId),
                    pl::kLibraryVersion, "Apartment", std::nullopt},
                   &CountingFactoryOf<pl::SettingsObject>}},
      .type_library = std::nullopt};
  return module;
}
