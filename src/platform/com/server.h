#pragma once
// In-process servers: shared libraries that create COM classes. A server library exports four
// C entry points (below); DllRegisterServer writes its classes into the registry stand-in, so
// that CreateInstance (creation.h) can find the library by class id. The helpers here write and
// remove the keys a server registers.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace platform::com {

// Results of the entry points, with the HRESULT values they stand for.
using HResult = std::int32_t;
inline constexpr HResult kOk = 0;                                                 // S_OK
inline constexpr HResult kFalse = 1;                                              // S_FALSE
inline constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111u);  // no such class
inline constexpr HResult kSelfRegClassError = static_cast<HResult>(0x80040201u);  // registry

// Makes objects of one class.
class IClassFactory {
 public:
  virtual ~IClassFactory() = default;
  // A new object; raises platform::text::RuntimeError when it cannot be made.
  virtual std::shared_ptr<IUnknown> CreateInstance() = 0;
};

// The factory of a server library's class T: makes objects of T with no arguments and counts
// those alive in the server's `live` counter (which its CanUnloadNow answers from).
template <typename T>
class CountingFactory final : public IClassFactory {
 public:
  explicit CountingFactory(std::atomic<long>& live) : live_(live) {}

  std::shared_ptr<IUnknown> CreateInstance() override {
    auto object = std::make_unique<T>();
    // Counted once made; from here the deleter (also run when the shared_ptr cannot be made)
    // takes the count back.
    ++live_;
    return std::shared_ptr<T>(object.release(), [&live = live_](T* made) {
      delete made;
      --live;
    });
  }

 private:
  std::atomic<long>& live_;
};

// The entry points a server library exports with C linkage, by these names.
using DllRegisterServerFn = HResult();
using DllUnregisterServerFn = HResult();
// Answers kOk and the factory of class `clsid`, or kClassNotAvailable.
using DllGetClassObjectFn = HResult(const Guid& clsid, std::shared_ptr<IClassFactory>* factory);
// kOk when no object of the library is alive, else kFalse. Libraries are never unloaded (an
// object's code must outlive every reference to it), so this is informative only.
using DllCanUnloadNowFn = HResult();
inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";
inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";

// What a server registers for one class. Keys written, all under HKCR:
//   CLSID\{clsid}                    default = name
//   CLSID\{clsid}\InprocServer32     default = library path, ThreadingModel = threading_model
//   CLSID\{clsid}\ProgID             default = prog_id
//   CLSID\{clsid}\TypeLib            default = {type_library}       (when it has one)
//   CLSID\{clsid}\Version            default = version
//   prog_id                          default = name
//   prog_id\CLSID                    default = {clsid}
struct ClassRegistration {
  Guid clsid;
  std::string name;
  std::string prog_id;
  std::string version;
  std::string threading_model = "Apartment";
  std::optional<Guid> type_library;
};

// What a server registers for its type library, under HKCR:
//   TypeLib\{id}\version             default = name
//   TypeLib\{id}\version\0\win32     default = library path
struct TypeLibraryRegistration {
  Guid id;
  std::string version;
  std::string name;
};

// Writes the keys of a class or a type library served by `library_path`. kOk, or
// kSelfRegClassError when the registry refused a write.
HResult RegisterClass(const ClassRegistration& entry, const std::string& library_path);
HResult RegisterTypeLibrary(const TypeLibraryRegistration& entry, const std::string& library_path);
// Removes those keys; keys already gone are no error.
HResult UnregisterClass(const ClassRegistration& entry);
HResult UnregisterTypeLibrary(const TypeLibraryRegistration& entry);

// The file of the loaded library (or program) that holds `address`, as it was loaded; what a
// server's DllRegisterServer names as its own path.
std::string ModulePathOf(const void* address);

// A loaded server library. Loading never unloads it again.
class ServerLibrary {
 public:
  // Loads the library at `path`. Raises platform::text::RuntimeError (kCantCreateObject, see
  // creation.h) naming the path and the loader's reason when it cannot be loaded.
  static ServerLibrary Load(const std::string& path);

  const std::string& Path() const { return path_; }
  // The entry point `name` (one of the kDll... names), or null when the library lacks it.
  void* EntryPoint(const char* name) const;

 private:
  ServerLibrary(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}
  std::string path_;
  void* handle_;
};

}  // namespace platform::com
