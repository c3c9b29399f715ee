#pragma once
// The base of every object that COM creates, and the typed way to ask an object for one of its
// interfaces. An interface is a C++ abstract class that declares `static constexpr Guid kIid`;
// its member functions are its table of methods, in the order the class declares them.

#include <memory>

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"

namespace platform::com {

inline constexpr Guid kIidIUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid kIidIDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");

class IUnknown {
 public:
  static constexpr Guid kIid = kIidIUnknown;
  virtual ~IUnknown() = default;
  // This object seen as the interface named by `iid` (a pointer to that interface class, owned
  // by the object), or null when it does not offer that interface.
  virtual void* QueryInterface(const Guid& iid) = 0;
};

// The identifier of interface class I.
template <class I>
inline constexpr Guid kIidOf = I::kIid;
template <>
inline constexpr Guid kIidOf<IDispatch> = kIidIDispatch;

// The object as interface I, sharing the object's ownership; null when it does not offer I.
template <class I>
std::shared_ptr<I> QueryInterface(const std::shared_ptr<IUnknown>& object) {
  if (!object) return nullptr;
  void* found = object->QueryInterface(kIidOf<I>);
  return found == nullptr ? nullptr : std::shared_ptr<I>(object, static_cast<I*>(found));
}

}  // namespace platform::com
