/*
 * Writes and deletes the registry keys that a server library registers, and loads server libraries
 * through the dynamic loader. WriteAll and DeleteAll apply a fixed list in order, stop at the
 * first failure and report it as kSelfRegClassError. ServerLibrary::Load vets a file named by path
 * before dlopen, and runs dlopen and dlerror under one mutex.
 */
#include "platform/com/server.h"

#include <dlfcn.h>

#include <initializer_list>
#include <mutex>
#include <string_view>

#include "platform/com/creation.h"
#include "platform/com/shared_object.h"
#include "platform/registry/registry.h"
#include "platform/text/runtime_error.h"

namespace platform::com {
namespace {

namespace reg = platform::registry;

struct KeyValue {
  std::string key;
  std::string_view name;
  std::string value;
};

// Writes happen in list order; values written before a refused write stay in the registry.
HResult WriteAll(std::initializer_list<KeyValue> entries) {
  for (const KeyValue& entry : entries) {
    if (reg::WriteString(entry.key, entry.name, entry.value) != reg::kSuccess) {
      return kSelfRegClassError;
    }
  }
  return kOk;
}

HResult DeleteAll(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) {
    const reg::Status status = reg::DeleteKeyPath(key);
    // kFileNotFound is accepted, so unregistering something already removed still answers kOk.
    if (status != reg::kSuccess && status != reg::kFileNotFound) return kSelfRegClassError;
  }
  return kOk;
}

std::string ClassKey(const Guid& clsid) { return "HKCR\\CLSID\\" + ToString(clsid); }
std::string ProgIdKey(const std::string& prog_id) { return "HKCR\\" + prog_id; }
std::string TypeLibraryKey(const Guid& id) { return "HKCR\\TypeLib\\" + ToString(id); }

}  // namespace

HResult RegisterClass(const ClassRegistration& entry, const std::string& library_path) {
  const std::string key = ClassKey(entry.clsid);
  const HResult written = WriteAll({
      {key, "", entry.name},
      {key + "\\InprocServer32", "", library_path},
      {key + "\\InprocServer32", "ThreadingModel", entry.threading_model},
      {key + "\\ProgID", "", entry.prog_id},
      {key + "\\Version", "", entry.version},
      {ProgIdKey(entry.prog_id), "", entry.name},
      {ProgIdKey(entry.prog_id) + "\\CLSID", "", ToString(entry.clsid)},
  });
  // The TypeLib key is written only after every other key succeeded, and only when the class names
  // a type library.
  if (written != kOk || !entry.type_library) return written;
  return WriteAll({{key + "\\TypeLib", "", ToString(*entry.type_library)}});
}

HResult RegisterTypeLibrary(const TypeLibraryRegistration& entry, const std::string& library_path) {
  // For example, version "1.0" gives TypeLib\{id}\1.0 holding the name and
  // TypeLib\{id}\1.0\0\win32 holding the path.
  const std::string key = TypeLibraryKey(entry.id) + "\\" + entry.version;
  return WriteAll({{key, "", entry.name}, {key + "\\0\\win32", "", library_path}});
}

HResult UnregisterClass(const ClassRegistration& entry) {
  return DeleteAll({ClassKey(entry.clsid), ProgIdKey(entry.prog_id)});
}

HResult UnregisterTypeLibrary(const TypeLibraryRegistration& entry) {
  // Deletion targets TypeLib\{id} itself rather than the version subkey that registration wrote.
  return DeleteAll({TypeLibraryKey(entry.id)});
}

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  // Answers an empty string when dladdr cannot place the address or gives no file name.
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

ServerLibrary ServerLibrary::Load(const std::string& path) {
  // A bare name is looked for by the loader in its folders; a path names the file to check.
  if (path.find('/') != std::string::npos) {
    if (const auto defect = SharedObjectDefect(path)) {
      throw text::RuntimeError(kCantCreateObject,
                               "The server library '" + path + "' cannot be loaded: it " + *defect);
    }
  }
  // dlerror's message belongs to the thread until the next dl call; one loader at a time.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  // RTLD_NOW resolves every symbol during dlopen, so unresolved symbols fail the load here rather
  // than at a later call. RTLD_LOCAL keeps each server's identically named entry points out of
  // global symbol lookup.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    throw text::RuntimeError(kCantCreateObject,
                             "The server library '" + path +
                                 "' cannot be loaded: " + (reason ? reason : "unknown reason"));
  }
  return ServerLibrary(path, handle);
}

// dlsym answers null for a missing name; callers check before casting and calling.
void* ServerLibrary::EntryPoint(const char* name) const { return dlsym(handle_, name); }

}  // namespace platform::com
