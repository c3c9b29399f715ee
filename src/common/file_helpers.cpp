/*
 * Paths and folder names cross between the system's ANSI texts and the file system's native names
 * here. FileExist converts the ANSI path to UTF-8 before asking. GetSpecialFolder asks for the
 * folder and passes its native name through FolderText, which rejects names that do not convert
 * exactly and trims trailing "/".
 */
#include "common/file_helpers.h"

#include <optional>
#include <utility>

#include "platform/files/disk_file_system.h"
#include "platform/text/ansi.h"

namespace pellumar {

bool FileExist(const platform::files::FileSystem& files, const std::string& Path) {
  return files.FileExists(platform::text::AnsiToUtf8(Path));
}

std::string GetSpecialFolder(const platform::files::FileSystem& files, std::int32_t CSIDL,
                             std::int32_t /*Flags*/) {
  const auto folder = files.GetFolderPath(CSIDL);
  // No folder for this number gives "", and so does a name FolderText cannot convert.
  if (!folder) return "";
  return FolderText(*folder).value_or("");
}

std::optional<std::string> FolderText(std::string_view native) {
  std::optional<std::string> path = platform::text::Utf8ToAnsiExactly(native);
  if (!path) return std::nullopt;
  while (path->size() > 1 && path->back() == '/') path->pop_back();
  return path;
}

bool FileExist(const std::string& Path) {
  return FileExist(platform::files::DiskFileSystem::Instance(), Path);
}

}  // namespace pellumar
