#pragma once
// A file system held in memory, for tests: the same contract as the disk's, over folders and
// files that exist only in this object. It starts with the root folder "/" alone and no special
// folder. Paths compare as written, but for repeated and trailing "/"; a relative path lies in a
// current folder that always exists. There are no links, and "." and ".." are ordinary names.
// Its operations may be called from several threads.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace platform::files {

class MemoryFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) const override;
  bool FolderExists(const std::string& path) const override;
  std::string MakeFolder(const std::string& path) override;
  std::optional<std::string> ReadWholeFile(const std::string& path) const override;
  bool DeleteFile(const std::string& path) override;
  std::optional<std::string> GetFolderPath(int csidl) const override;
  std::optional<std::string> GetFallbackFolderPath(int csidl) const override;

  // The paths of every file, in order; for a test that looks at all that was written.
  std::vector<std::string> FilePaths() const;

  // Makes GetFolderPath answer `path` for the folder; the folder itself is not made.
  void SetFolderPath(SpecialFolder folder, std::string path);
  // Makes GetFallbackFolderPath answer `path` for the folder; the folder itself is not made.
  void SetFallbackFolderPath(SpecialFolder folder, std::string path);

  // From now on the file at `path` (which need not exist yet) cannot be written, appended to or
  // deleted, as a file the user may only read; false for a path that names no file.
  bool MakeReadOnly(const std::string& path);

 private:
  bool Write(const std::string& path, std::initializer_list<std::string_view> pieces) override;
  bool Append(const std::string& path, std::initializer_list<std::string_view> pieces) override;

  bool IsFolder(const std::string& normal) const;
  // Whether a file may be made or changed at the normalised path: its folder exists, no folder
  // stands there and it is not read-only.
  bool MayChange(const std::string& normal) const;

  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> folders_;  // normalised paths; the root and "" implied
  std::map<std::string, std::string, std::less<>> files_;
  std::set<std::string, std::less<>> read_only_;
  std::map<int, std::string> special_folders_;
  std::map<int, std::string> fallback_folders_;
};

}  // namespace platform::files
