#pragma once
// Creating COM objects: early-bound by class id from a registered in-process server, late-bound
// by program id from a class object that a running program published or else from the registry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/registry/registry.h"

namespace platform::com {

// The run-time's error for an object that cannot be created ("ActiveX component can't create
// object"); its description says which class and why.
inline constexpr long kCantCreateObject = 429;

// A new object of class `clsid`: loads the library that HKCR\CLSID\{clsid}\InprocServer32 of
// `registry` names (once per process) and asks its factory. Raises platform::text::RuntimeError
// (kCantCreateObject) when the class is not registered, its library cannot be loaded or does not
// serve it, or the factory fails.
std::shared_ptr<IUnknown> CreateInstance(registry::Registry& registry, const Guid& clsid);

// A new object of the class with program id `prog_id`, for late-bound calls: a class object
// published in this process by that id is asked first; otherwise HKCR\prog_id\CLSID of
// `registry` gives the class id for CreateInstance, and the object must offer IDispatch. Raises
// platform::text::RuntimeError (kCantCreateObject) when neither yields an object.
std::shared_ptr<IDispatch> CreateObject(registry::Registry& registry, std::string_view prog_id);

// The same on the process's registry (registry::ProcessRegistry()).
std::shared_ptr<IUnknown> CreateInstance(const Guid& clsid);
std::shared_ptr<IDispatch> CreateObject(std::string_view prog_id);

using ClassObject = std::function<std::shared_ptr<IDispatch>()>;

// Keeps a published class object available while it lives.
class Publication {
 public:
  Publication(Publication&& other) noexcept;
  Publication& operator=(Publication&& other) noexcept;
  ~Publication();
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;

 private:
  friend Publication PublishClassObject(std::string prog_id, ClassObject create);
  explicit Publication(std::string prog_id) : prog_id_(std::move(prog_id)) {}
  std::string prog_id_;
};

// Makes CreateObject(prog_id) answer `create()` in this process (program ids compare without
// regard to case), until the answer is destroyed. Publishing an id that is already published
// raises platform::text::RuntimeError (kInvalidCall).
[[nodiscard]] Publication PublishClassObject(std::string prog_id, ClassObject create);

}  // namespace platform::com
