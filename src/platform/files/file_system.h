#pragma once
// The file system as the system's code reaches it: whole files read, written and appended to,
// files deleted, folders made, and the calling user's special folders. DiskFileSystem is the
// process's own; MemoryFileSystem keeps everything in memory, for tests.
//
// Paths are native (UTF-8) file names; contents are bytes. A path that is empty or holds a NUL
// names no file: every operation refuses it (answers false or nullopt) rather than act on the
// part before the NUL. A file is written or appended to only inside a folder that exists.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// The shell's folder numbers (CSIDL) the system asks for.
enum class SpecialFolder : int {
  kPersonal = 5,       // the user's documents
  kProgramFiles = 38,  // the programs' root folder
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when a regular file (not a folder) exists at the path.
  virtual bool FileExists(const std::string& path) const = 0;
  virtual bool FolderExists(const std::string& path) const = 0;

  // Creates the folder and any missing parents; true when it exists afterwards.
  bool CreateFolder(const std::string& path) { return MakeFolder(path).empty(); }
  // As CreateFolder: empty when the folder exists afterwards, else why not in the system's words
  // ("Permission denied").
  virtual std::string MakeFolder(const std::string& path) = 0;

  // The whole content, or nullopt when the file cannot be read.
  virtual std::optional<std::string> ReadWholeFile(const std::string& path) const = 0;

  // Replaces the whole content, so that the file holds either its old or its new content, never a
  // part; false when that failed (a folder at the path included). The content may be given in
  // pieces, written one after the other.
  bool WriteWholeFile(const std::string& path, std::string_view content) {
    return Write(path, {content});
  }
  bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
    return Write(path, pieces);
  }

  // Appends in one write, creating the file when missing; false when that failed.
  bool AppendToFile(const std::string& path, std::string_view content) {
    return Append(path, {content});
  }
  bool AppendToFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
    return Append(path, pieces);
  }

  // Removes the file; true when it is absent afterwards. A folder at the path, even an empty one,
  // is left alone and answers false.
  virtual bool DeleteFile(const std::string& path) = 0;

  // The calling user's folder for a shell folder number (CSIDL; see SpecialFolder), or nullopt
  // when it has none: an unknown number, or a folder that cannot be determined. The folder need
  // not exist.
  virtual std::optional<std::string> GetFolderPath(int csidl) const = 0;
  // The folder the desktop's rules come to when the one GetFolderPath answers cannot be used,
  // or nullopt when they have none. The folder need not exist.
  virtual std::optional<std::string> GetFallbackFolderPath(int csidl) const = 0;

 private:
  virtual bool Write(const std::string& path, std::initializer_list<std::string_view> pieces) = 0;
  virtual bool Append(const std::string& path, std::initializer_list<std::string_view> pieces) = 0;
};

}  // namespace platform::files
