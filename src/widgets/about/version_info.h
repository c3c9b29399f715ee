#pragma once
// The control library's own version information, set when the library is built. Texts are ANSI.

#include <cstdint>
#include <string>

namespace pellumar {

struct VersionInfo {
  std::string Title;
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Revision = 0;
  std::string LegalCopyright;
  std::string LegalTrademarks;
  std::string Comments;
};

// The library's version information: the project's version numbers and its own texts.
const VersionInfo& LibraryVersionInfo();

// The title and version line: the title, " (", the major, minor and revision numbers in plain
// decimal joined by ".", and ")"; "Pellumar (2.1.6)".
std::string TitleAndVersion(const VersionInfo& version);

}  // namespace pellumar
