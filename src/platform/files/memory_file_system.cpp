/*
 * Keeps files and folders in memory. Every public operation checks the name with IsFileName,
 * reduces it with Normal, and holds the one mutex while it touches the maps and sets. Folders are
 * a set of normalised paths in which the root and the empty current folder are implied. Files map
 * a normalised path to its content, and read-only marks form a separate set that may name files
 * not yet written. Writes and appends pass through MayChange, while MakeFolder creates each
 * missing ancestor in turn.
 */
#include "platform/files/memory_file_system.h"

#include <cerrno>
#include <system_error>

#include "platform/files/files.h"

namespace platform::files {
namespace {

// The path with each run of "/" made one and a trailing "/" dropped ("/" stays the root).
std::string Normal(std::string_view path) {
  std::string normal;
  normal.reserve(path.size());
  // For example, "a//b/" becomes "a/b/" in the loop and "a/b" once the trailing slash is dropped;
  // "///" becomes "/" and stays "/".
  for (const char c : path) {
    if (c == '/' && !normal.empty() && normal.back() == '/') continue;
    normal += c;
  }
  // The size check keeps a lone "/" as the root.
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// The folder that holds a normalised path: "/" for a name in the root, "" (the current folder)
// for a relative name.
std::string_view Parent(std::string_view normal) {
  // For example, "/a/b" gives "/a", "/a" gives "/", and "a" gives "", the current folder.
  const auto slash = normal.rfind('/');
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? normal.substr(0, 1) : normal.substr(0, slash);
}

// A file's name may not end in "/", which names a folder.
bool IsWritableName(const std::string& path) { return IsFileName(path) && path.back() != '/'; }

}  // namespace

bool MemoryFileSystem::IsFolder(const std::string& normal) const {
  // The root and the current folder always exist, so they are never stored in folders_.
  return normal.empty() || normal == "/" || folders_.contains(normal);
}

bool MemoryFileSystem::MayChange(const std::string& normal) const {
  // Write and Append call this with mutex_ already held.
  return IsFolder(std::string(Parent(normal))) && !IsFolder(normal) && !read_only_.contains(normal);
}

bool MemoryFileSystem::FileExists(const std::string& path) const {
  if (!IsFileName(path)) return false;
  std::lock_guard lock(mutex_);
  return files_.contains(Normal(path));
}

bool MemoryFileSystem::FolderExists(const std::string& path) const {
  if (!IsFileName(path)) return false;
  std::lock_guard lock(mutex_);
  return IsFolder(Normal(path));
}

std::string MemoryFileSystem::MakeFolder(const std::string& path) {
  if (!IsFileName(path)) return std::generic_category().message(ENOENT);
  const std::string normal = Normal(path);
  std::lock_guard lock(mutex_);
  // Each folder on the way, from the outermost; a file standing on the way stops the walk.
  for (std::size_t end = normal.find('/', 1);; end = normal.find('/', end + 1)) {
    // Starting find at 1 skips the root's slash. For example, "/a/b" tries "/a" and then the whole
    // path at npos; a relative "a/b" tries "a" and then "a/b".
    const std::string folder = normal.substr(0, end);
    // Folders inserted before a blocking file stay made: for "/a/f/x" with a file at "/a/f", "/a"
    // is created before ENOTDIR is returned.
    if (files_.contains(folder)) return std::generic_category().message(ENOTDIR);
    if (!IsFolder(folder)) folders_.insert(folder);
    // An empty string means success; a failure answers the system's message text for ENOENT or
    // ENOTDIR.
    if (end == std::string::npos) return {};
  }
}

std::optional<std::string> MemoryFileSystem::ReadWholeFile(const std::string& path) const {
  if (!IsFileName(path)) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto found = files_.find(Normal(path));
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

bool MemoryFileSystem::Write(const std::string& path,
                             std::initializer_list<std::string_view> pieces) {
  // IsWritableName checks the raw path, before Normal would drop a trailing "/".
  if (!IsWritableName(path)) return false;
  const std::string normal = Normal(path);
  // The pieces are joined before locking, so the lock covers only the check and the store.
  std::string content;
  for (const std::string_view piece : pieces) content += piece;
  std::lock_guard lock(mutex_);
  if (!MayChange(normal)) return false;
  files_[normal] = std::move(content);
  return true;
}

bool MemoryFileSystem::Append(const std::string& path,
                              std::initializer_list<std::string_view> pieces) {
  if (!IsWritableName(path)) return false;
  const std::string normal = Normal(path);
  std::lock_guard lock(mutex_);
  if (!MayChange(normal)) return false;
  // operator[] makes an empty entry when there is none, so Append also creates a missing file.
  std::string& content = files_[normal];
  for (const std::string_view piece : pieces) content += piece;
  return true;
}

bool MemoryFileSystem::DeleteFile(const std::string& path) {
  if (!IsFileName(path)) return false;
  const std::string normal = Normal(path);
  std::lock_guard lock(mutex_);
  if (IsFolder(normal)) return false;
  // An absent file answers true before the read-only mark is looked at, so a mark on an absent
  // path does not make deleting it fail.
  if (!files_.contains(normal)) return true;
  if (read_only_.contains(normal)) return false;
  files_.erase(normal);
  return true;
}

std::optional<std::string> MemoryFileSystem::GetFolderPath(int csidl) const {
  std::lock_guard lock(mutex_);
  const auto found = special_folders_.find(csidl);
  if (found == special_folders_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> MemoryFileSystem::GetFallbackFolderPath(int csidl) const {
  std::lock_guard lock(mutex_);
  const auto found = fallback_folders_.find(csidl);
  if (found == fallback_folders_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> MemoryFileSystem::FilePaths() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> paths;
  paths.reserve(files_.size());
  // std::map iterates in key order, so the paths come out sorted.
  for (const auto& file : files_) paths.push_back(file.first);
  return paths;
}

void MemoryFileSystem::SetFolderPath(SpecialFolder folder, std::string path) {
  std::lock_guard lock(mutex_);
  // The enum is stored as its integer so that GetFolderPath's int csidl finds it.
  special_folders_[static_cast<int>(folder)] = std::move(path);
}

void MemoryFileSystem::SetFallbackFolderPath(SpecialFolder folder, std::string path) {
  std::lock_guard lock(mutex_);
  fallback_folders_[static_cast<int>(folder)] = std::move(path);
}

bool MemoryFileSystem::MakeReadOnly(const std::string& path) {
  if (!IsFileName(path)) return false;
  std::lock_guard lock(mutex_);
  // The normalised form is stored, so the same path written with extra slashes is also read-only.
  read_only_.insert(Normal(path));
  return true;
}

}  // namespace platform::files
