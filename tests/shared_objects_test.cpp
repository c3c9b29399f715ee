// The linkage of the built system, read from its objects' symbol tables with nm: each piece of
// platform code lives in one shared library, which no other object of the system copies, and the
// in-process server libraries export their entry points and nothing else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/server.h"
#include "support/run_program.h"

namespace {

namespace com = platform::com;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing_support::RunProgram;

// The paths of a list the build gives, separated by ':'.
std::vector<std::string> Paths(std::string_view list) {
  std::vector<std::string> paths;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start) paths.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

struct Symbol {
  std::string name;  // as the object spells it (mangled)
  char type;         // nm's letter: upper case global, lower case local
};

// Which of an object's symbols to list: those its dynamic symbol table exports, or all it holds.
enum class Table { kExported, kAll };

// The symbols `object` defines in `table`.
std::vector<Symbol> DefinedSymbols(const std::string& object, Table table) {
  std::vector<std::string> args{"--portability", "--defined-only"};
  if (table == Table::kExported) args.emplace_back("--dynamic");
  args.push_back(object);
  const auto listed = RunProgram(NM_PROGRAM, args);
  EXPECT_EQ(listed.exit_code, 0) << object << ": " << listed.err;
  std::vector<Symbol> symbols;
  std::istringstream lines(listed.out);
  Symbol symbol;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    if (fields >> symbol.name >> symbol.type) symbols.push_back(symbol);
  }
  return symbols;
}

// Code or data with a strong global definition (not weak, not unique as inline code is).
bool IsStrong(char type) { return type == 'T' || type == 'D' || type == 'B' || type == 'R'; }

TEST(SharedObjects, EachPlatformSymbolIsDefinedByItsOwnLibraryOnly) {
  const std::vector<std::string> libraries = Paths(PLATFORM_LIBRARIES);
  // The platform library each C++ symbol that one defines strongly belongs to.
  std::map<std::string, std::string> home;
  for (const std::string& library : libraries) {
    for (const Symbol& symbol : DefinedSymbols(library, Table::kExported)) {
      if (IsStrong(symbol.type) && symbol.name.starts_with("_Z")) {
        home.emplace(symbol.name, library);
      }
    }
  }
  ASSERT_FALSE(home.empty());

  std::vector<std::string> objects = libraries;
  for (const char* list : {SERVER_LIBRARIES, PROGRAMS}) {
    for (std::string& path : Paths(list)) objects.push_back(std::move(path));
  }
  // "object: N symbols of library, such as S" for each object that copies platform code.
  std::vector<std::string> copies;
  for (const std::string& object : objects) {
    std::map<std::string, std::vector<std::string>> copied;  // by the library they belong to
    for (const Symbol& symbol : DefinedSymbols(object, Table::kAll)) {
      const auto found = home.find(symbol.name);
      if (found != home.end() && found->second != object) {
        copied[found->second].push_back(symbol.name);
      }
    }
    for (const auto& [library, names] : copied) {
      copies.push_back(object + ": " + std::to_string(names.size()) + " symbols of " + library +
                       ", such as " + names.front());
    }
  }
  EXPECT_THAT(copies, IsEmpty());
}

TEST(SharedObjects, ServerLibrariesExportOnlyTheirEntryPoints) {
  const std::vector<std::string> libraries = Paths(SERVER_LIBRARIES);
  ASSERT_FALSE(libraries.empty());
  for (const std::string& library : libraries) {
    std::vector<std::string> exported;
    for (const Symbol& symbol : DefinedSymbols(library, Table::kExported)) {
      exported.push_back(symbol.name);
    }
    EXPECT_THAT(exported, UnorderedElementsAre(com::kDllRegisterServer, com::kDllUnregisterServer,
                                               com::kDllGetClassObject, com::kDllCanUnloadNow))
        << library;
  }
}

}  // namespace
