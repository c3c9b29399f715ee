// A minimal in-process server for the com tests: serves IGreeter and IDispatch.

#include <optional>

#include "platform/com/server_module.h"
#include "platform/com/test_server.h"
#include "platform/text/runtime_error.h"

namespace platform::com::testing_server {
namespace {

// QueryInterface casts this one object to each of its three bases, so QueryInterface<I> in
// unknown.h hands back pointers that share ownership of the same Greeter. Any other iid answers
// null.
class Greeter final : public IUnknown, public IGreeter, public IDispatch {
 public:
  void* QueryInterface(const Guid& iid) override {
    if (iid == kIidIUnknown) return static_cast<IUnknown*>(this);
    if (iid == IGreeter::kIid) return static_cast<IGreeter*>(this);
    if (iid == kIidIDispatch) return static_cast<IDispatch*>(this);
    return nullptr;
  }
  std::string Greet(const std::string& name) override { return "Hello " + name; }
  // The DispId is ignored, so every late-bound call is a Greet. It must get exactly one String
  // argument; any other count or kind raises text::kTypeMismatch.
  Variant Invoke(DispId, std::span<const Variant> args) override {
    if (args.size() != 1 || !std::holds_alternative<std::string>(args[0])) {
      throw text::RuntimeError(text::kTypeMismatch, "Greet takes one text.");
    }
    return Greet(std::get<std::string>(args[0]));
  }
};

}  // namespace

}  // namespace platform::com::testing_server

const platform::com::ServerModule& platform::com::ThisServerModule() {
  // The module is built on the first call and kept until the process ends. Its one class entry
  // pairs the Greeter's class id, name and ProgID, and the texts "1.0" and "Apartment", with
  // CountingFactoryOf<Greeter>. It has no type library.
  static const ServerModule module{
      .classes = {{{testing_server::kClsidGreeter, "Greeter", testing_server::kProgIdGreeter, "1.0",
                    "Apartment", std::nullopt},
                   &CountingFactoryOf<testing_server::Greeter>}},
      .type_library = std::nullopt};
  return module;
}
