/*
 * Keeps the library's version record in a function-local static, built once from the build's
 * version macros, and formats the title and version line from its title and three numbers.
 */
#include "widgets/about/version_info.h"

namespace pellumar {

const VersionInfo& LibraryVersionInfo() {
  static const VersionInfo info{
      "Pellumar",
      PELLUMAR_VERSION_MAJOR,
      PELLUMAR_VERSION_MINOR,
      PELLUMAR_VERSION_REVISION,
      "Copyright \xA9 Quenlor. All rights reserved.",
      "Pellumar is a trademark of Quenlor.",
      "Checks and enriches the addresses, telephone numbers and names of ACT! contacts.",
  };
  return info;
}

std::string TitleAndVersion(const VersionInfo& version) {
  return version.Title + " (" + std::to_string(version.Major) + "." +
         std::to_string(version.Minor) + "." + std::to_string(version.Revision) + ")";
}

}  // namespace pellumar
