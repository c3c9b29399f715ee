/*
 * Passes each FileSystem operation straight to the matching free function of files.h and adds
 * nothing; the private Write and Append become WriteWholeFile and AppendToFile. The one instance
 * is a function-local static.
 */
#include "platform/files/disk_file_system.h"

#include "platform/files/files.h"

namespace platform::files {

bool DiskFileSystem::FileExists(const std::string& path) const { return files::FileExists(path); }

bool DiskFileSystem::FolderExists(const std::string& path) const {
  return files::FolderExists(path);
}

std::string DiskFileSystem::MakeFolder(const std::string& path) { return files::MakeFolder(path); }

std::optional<std::string> DiskFileSystem::ReadWholeFile(const std::string& path) const {
  return files::ReadWholeFile(path);
}

bool DiskFileSystem::DeleteFile(const std::string& path) { return files::DeleteFile(path); }

std::optional<std::string> DiskFileSystem::GetFolderPath(int csidl) const {
  return files::GetFolderPath(csidl);
}

std::optional<std::string> DiskFileSystem::GetFallbackFolderPath(int csidl) const {
  return files::GetFallbackFolderPath(csidl);
}

bool DiskFileSystem::Write(const std::string& path,
                           std::initializer_list<std::string_view> pieces) {
  return files::WriteWholeFile(path, pieces);
}

bool DiskFileSystem::Append(const std::string& path,
                            std::initializer_list<std::string_view> pieces) {
  return files::AppendToFile(path, pieces);
}

DiskFileSystem& DiskFileSystem::Instance() {
  // Built once on the first call, which the language makes thread-safe, and kept until the process
  // ends. Every caller gets this same stateless object.
  static DiskFileSystem disk;
  return disk;
}

}  // namespace platform::files
