#pragma once
// The check a library file passes before the loader maps it: a file cut short or built for
// another machine is refused with a reason instead of crashing the process inside the loader.

#include <optional>
#include <string>

namespace platform::com {

// Nothing when the file at `path` is a whole ELF shared object of this process's class, byte
// order and machine: its ELF header, program headers, loadable segments and section headers all
// lie within the file. Otherwise what is wrong with it, as words that follow "it "
// ("is incomplete: the file ends before its section headers").
std::optional<std::string> SharedObjectDefect(const std::string& path);

}  // namespace platform::com
