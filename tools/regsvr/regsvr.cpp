// regsvr: registers an in-process server library in the registry stand-in by calling its
// DllRegisterServer, or unregisters it with /u (DllUnregisterServer).
//
//   regsvr LIBRARY        register
//   regsvr /u LIBRARY     unregister
//
// Exit status 0 on success, 1 when the library cannot be loaded, lacks the entry point or the
// entry point fails, 2 for a wrong command line.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/com/server.h"
#include "platform/text/runtime_error.h"

namespace {

int Usage() {
  std::fputs("usage: regsvr [/u] LIBRARY\n", stderr);
  return 2;
}

int Run(const std::string& library, bool unregister) {
  namespace com = platform::com;
  // The registered path must not depend on the folder regsvr ran in.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(library, error);
  const std::string path = error ? library : absolute.lexically_normal().string();
  const char* entry_name = unregister ? com::kDllUnregisterServer : com::kDllRegisterServer;
  try {
    const com::ServerLibrary server = com::ServerLibrary::Load(path);
    auto* entry = reinterpret_cast<com::DllRegisterServerFn*>(server.EntryPoint(entry_name));
    if (entry == nullptr) {
      std::fprintf(stderr, "regsvr: %s was loaded, but the %s entry point was not found.\n",
                   path.c_str(), entry_name);
      return 1;
    }
    const com::HResult result = entry();
    if (result != com::kOk) {
      std::fprintf(stderr, "regsvr: %s in %s failed with code 0x%08X.\n", entry_name, path.c_str(),
                   static_cast<unsigned>(result));
      return 1;
    }
  } catch (const platform::text::RuntimeError& failure) {
    std::fprintf(stderr, "regsvr: %s\n", failure.what());
    return 1;
  }
  std::printf("%s in %s succeeded.\n", entry_name, path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) != "/u") return Run(argv[1], false);
  if (argc == 3 && std::string_view(argv[1]) == "/u") return Run(argv[2], true);
  return Usage();
}
