/*
 * Creates objects either by class id, loading the in-process server library that the registry
 * names and asking its factory, or by program id, where a class object published in this process
 * is tried before the registry maps the id to a class id. Published class objects live in one
 * process-wide table behind a mutex, keyed by the upper-cased program id. PublishClassObject adds
 * an entry and returns a Publication, which erases that entry when it is destroyed. Every creation
 * failure raises RuntimeError with kCantCreateObject and a description of which class failed and
 * why.
 */
#include "platform/com/creation.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace platform::com {
namespace {

using text::RuntimeError;

[[noreturn]] void CannotCreate(const std::string& what) {
  throw RuntimeError(kCantCreateObject, what);
}

// Class objects published in this process, by upper-cased program id.
struct PublishedTable {
  std::mutex mutex;
  std::map<std::string, ClassObject, std::less<>> objects;
};

// A function-local static is built on first use, so publishing works even from other files' static
// initialisers, whatever order they run in.
PublishedTable& Published() {
  static PublishedTable table;
  return table;
}

// Upper-casing makes "My.Thing" and "MY.THING" the same entry, so lookup and withdrawal ignore
// case.
std::string Key(std::string_view prog_id) { return text::UCase(prog_id); }

// The ClassObject is copied out under the lock and called after the lock is released, so a maker
// may itself call CreateObject or publish without deadlocking on the non-recursive mutex. An
// unknown id yields an empty function, which tests false.
ClassObject FindPublished(std::string_view prog_id) {
  PublishedTable& table = Published();
  std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(Key(prog_id));
  return found == table.objects.end() ? ClassObject() : found->second;
}

// Reads the key's default value (empty value name). Any status other than kSuccess gives an empty
// string, so callers treat a missing key and a failed read alike.
std::string ReadDefault(registry::Registry& registry, const std::string& key_path) {
  std::string value;
  return registry.ReadString(key_path, "", &value) == registry::kSuccess ? value : std::string();
}

}  // namespace

std::shared_ptr<IUnknown> CreateInstance(registry::Registry& registry, const Guid& clsid) {
  const std::string name = ToString(clsid);
  const std::string server_key = "HKCR\\CLSID\\" + name + "\\InprocServer32";
  const std::string path = ReadDefault(registry, server_key);
  if (path.empty()) {
    CannotCreate("Class " + name + " is not registered (" + server_key +
                 " names no library); run regsvr on its library.");
  }
  // The registry holds the path in its code page, so it is converted to UTF-8 before the loader
  // sees it.
  const ServerLibrary library = ServerLibrary::Load(text::AnsiToUtf8(path));
  auto* get_class_object =
      reinterpret_cast<DllGetClassObjectFn*>(library.EntryPoint(kDllGetClassObject));
  if (get_class_object == nullptr) {
    CannotCreate("The library '" + path + "' registered for class " + name +
                 " is not a server library (it lacks " + kDllGetClassObject + ").");
  }
  std::shared_ptr<IClassFactory> factory;
  // Both a failing result and kOk with a null factory count as "does not serve".
  if (get_class_object(clsid, &factory) != kOk || !factory) {
    CannotCreate("The library '" + path + "' does not serve class " + name + ".");
  }
  std::shared_ptr<IUnknown> object = factory->CreateInstance();
  if (!object) CannotCreate("The factory of class " + name + " made no object.");
  return object;
}

std::shared_ptr<IDispatch> CreateObject(registry::Registry& registry, std::string_view prog_id) {
  // A published class object takes precedence, so a running program can answer for an id that is
  // also registered.
  if (const ClassObject published = FindPublished(prog_id)) {
    std::shared_ptr<IDispatch> object = published();
    if (!object) CannotCreate("The class object of '" + std::string(prog_id) + "' made no object.");
    return object;
  }
  const std::string clsid_key = "HKCR\\" + std::string(prog_id) + "\\CLSID";
  const std::optional<Guid> clsid = ParseGuid(ReadDefault(registry, clsid_key));
  if (!clsid) {
    CannotCreate("'" + std::string(prog_id) +
                 "' is neither published by a running program nor registered (" + clsid_key +
                 " names no class id).");
  }
  // QueryInterface yields null when the object lacks IDispatch, which is reported separately from
  // a failed creation.
  std::shared_ptr<IDispatch> object = QueryInterface<IDispatch>(CreateInstance(registry, *clsid));
  if (!object) {
    CannotCreate("Objects of '" + std::string(prog_id) + "' do not support late-bound calls.");
  }
  return object;
}

std::shared_ptr<IUnknown> CreateInstance(const Guid& clsid) {
  return CreateInstance(registry::ProcessRegistry(), clsid);
}

std::shared_ptr<IDispatch> CreateObject(std::string_view prog_id) {
  return CreateObject(registry::ProcessRegistry(), prog_id);
}

Publication PublishClassObject(std::string prog_id, ClassObject create) {
  if (prog_id.empty() || !create) {
    throw RuntimeError(text::kInvalidCall, "A class object needs a program id and a maker.");
  }
  PublishedTable& table = Published();
  std::lock_guard lock(table.mutex);
  // A duplicate id leaves the existing entry in place and throws. The Publication keeps the id as
  // given and re-derives the key when it withdraws it.
  if (!table.objects.emplace(Key(prog_id), std::move(create)).second) {
    throw RuntimeError(text::kInvalidCall, "'" + prog_id + "' is already published.");
  }
  return Publication(std::move(prog_id));
}

// Emptying the source's id means its destructor erases nothing, so exactly one Publication owns
// each entry.
Publication::Publication(Publication&& other) noexcept
    : prog_id_(std::exchange(other.prog_id_, std::string())) {}

Publication& Publication::operator=(Publication&& other) noexcept {
  if (this != &other) {
    // The id this object held is moved into a temporary that is destroyed at the end of the block,
    // withdrawing it before other's id is taken over. The self-check keeps self-assignment from
    // withdrawing its own entry.
    const Publication withdrawn(std::move(*this));
    prog_id_ = std::exchange(other.prog_id_, std::string());
  }
  return *this;
}

Publication::~Publication() {
  // An empty id marks a moved-from Publication.
  if (prog_id_.empty()) return;
  PublishedTable& table = Published();
  std::lock_guard lock(table.mutex);
  table.objects.erase(Key(prog_id_));
}

}  // namespace platform::com
