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
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/com/server.h"
#include "platform/command_line/command_line.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"

namespace {

namespace cli = platform::command_line;
namespace com = platform::com;
namespace reg = platform::registry;

constexpr std::string_view kUsage =
    "usage: regsvr [/u] LIBRARY\n"
    "  /u          unregister the library (DllUnregisterServer) instead of registering it\n"
    "  -h, --help  show this usage\n"
    "  --version   show the version\n";

int Register(cli::Arguments& arguments) {
  bool unregister = false;
  std::optional<std::string> library;
  while (!arguments.AtEnd()) {
    const std::string_view argument = arguments.Next();
    if (argument == "/u" && !unregister && !library) {
      unregister = true;
    } else if (argument.starts_with('-')) {
      throw cli::UnknownOption(argument);
    } else if (library) {
      throw cli::UnexpectedArgument(argument);
    } else {
      library = argument;
    }
  }
  if (!library) throw cli::BadCommandLine("missing LIBRARY");

  // The registered path must not depend on the folder regsvr ran in.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(*library, error);
  const std::string path = error ? *library : absolute.lexically_normal().string();
  if (!unregister && !platform::text::Utf8ToAnsiExactly(path)) {
    throw std::runtime_error(path +
                             " cannot be registered: the registry keeps a library's path in the "
                             "ANSI code page (Windows-1252), which cannot hold its name. Put the "
                             "library in a folder whose name it can hold.");
  }
  const char* entry_name = unregister ? com::kDllUnregisterServer : com::kDllRegisterServer;
  // The entry point answers only a code; a registry it cannot write is named here first.
  reg::HKey classes{};
  if (const reg::Status status = reg::CreateKey(reg::kClassesRoot, "", reg::kWrite, &classes);
      status != reg::kSuccess) {
    throw std::runtime_error(reg::StatusMessage(status));
  }
  reg::CloseKey(classes);
  const com::ServerLibrary server = com::ServerLibrary::Load(path);
  auto* entry = reinterpret_cast<com::DllRegisterServerFn*>(server.EntryPoint(entry_name));
  if (entry == nullptr) {
    throw std::runtime_error(path + " was loaded, but the " + entry_name +
                             " entry point was not found.");
  }
  if (const com::HResult result = entry(); result != com::kOk) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    throw std::runtime_error(std::string(entry_name) + " in " + path + " failed with code " + code +
                             ".");
  }
  std::printf("%s in %s succeeded.\n", entry_name, path.c_str());
  return cli::kExitDone;
}

}  // namespace

int main(int argc, char** argv) { return cli::Run("regsvr", kUsage, argc, argv, Register); }
