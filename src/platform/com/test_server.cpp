// A minimal in-process server for the com tests: serves IGreeter and IDispatch.

#include <atomic>
#include <memory>

#include "platform/com/server.h"
#include "platform/com/test_server.h"
#include "platform/text/runtime_error.h"

namespace platform::com::testing_server {
namespace {

std::atomic<int> g_live{0};

class Greeter final : public IUnknown, public IGreeter, public IDispatch {
 public:
  Greeter() { ++g_live; }
  ~Greeter() override { --g_live; }
  void* QueryInterface(const Guid& iid) override {
    if (iid == kIidIUnknown) return static_cast<IUnknown*>(this);
    if (iid == IGreeter::kIid) return static_cast<IGreeter*>(this);
    if (iid == kIidIDispatch) return static_cast<IDispatch*>(this);
    return nullptr;
  }
  std::string Greet(const std::string& name) override { return "Hello " + name; }
  Variant Invoke(DispId, std::span<const Variant> args) override {
    if (args.size() != 1 || !std::holds_alternative<std::string>(args[0])) {
      throw text::RuntimeError(text::kTypeMismatch, "Greet takes one text.");
    }
    return Greet(std::get<std::string>(args[0]));
  }
};

class Factory final : public IClassFactory {
 public:
  std::shared_ptr<IUnknown> CreateInstance() override { return std::make_shared<Greeter>(); }
};

ClassRegistration Registration() {
  return {kClsidGreeter, "Greeter", kProgIdGreeter, "1.0", "Apartment", std::nullopt};
}

}  // namespace
}  // namespace platform::com::testing_server

using namespace platform::com;

extern "C" HResult DllRegisterServer() {
  return RegisterClass(testing_server::Registration(),
                       ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

extern "C" HResult DllUnregisterServer() { return UnregisterClass(testing_server::Registration()); }

extern "C" HResult DllGetClassObject(const Guid& clsid, std::shared_ptr<IClassFactory>* factory) {
  if (clsid != testing_server::kClsidGreeter) return kClassNotAvailable;
  *factory = std::make_shared<testing_server::Factory>();
  return kOk;
}

extern "C" HResult DllCanUnloadNow() { return testing_server::g_live == 0 ? kOk : kFalse; }
