#include "common/file_helpers.h"

#include <optional>
#include <utility>

#include "platform/files/files.h"
#include "platform/text/ansi.h"

namespace pellumar {

bool FileExist(const std::string& Path) {
  return platform::files::FileExists(platform::text::AnsiToUtf8(Path));
}

std::string GetSpecialFolder(std::int32_t CSIDL, std::int32_t /*Flags*/) {
  const auto folder = platform::files::GetFolderPath(CSIDL);
  if (!folder) return "";
  std::optional<std::string> path = platform::text::Utf8ToAnsiExactly(*folder);
  if (!path) return "";
  while (path->size() > 1 && path->back() == '/') path->pop_back();
  return std::move(*path);
}

}  // namespace pellumar
