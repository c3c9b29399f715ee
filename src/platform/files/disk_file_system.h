#pragma once
// The process's file system: the disk, through the whole-file functions of files.h (a whole file
// is written to a temporary file beside it, then renamed over it). Its special folders are the
// calling user's, as the process's environment names them at each call (see GetFolderPath in
// files.h).

#include "platform/files/file_system.h"

namespace platform::files {

class DiskFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) const override;
  bool FolderExists(const std::string& path) const override;
  std::string MakeFolder(const std::string& path) override;
  std::optional<std::string> ReadWholeFile(const std::string& path) const override;
  bool DeleteFile(const std::string& path) override;
  std::optional<std::string> GetFolderPath(int csidl) const override;
  std::optional<std::string> GetFallbackFolderPath(int csidl) const override;

  // The one the process's code shares; it holds no state.
  static DiskFileSystem& Instance();

 private:
  bool Write(const std::string& path, std::initializer_list<std::string_view> pieces) override;
  bool Append(const std::string& path, std::initializer_list<std::string_view> pieces) override;
};

}  // namespace platform::files
