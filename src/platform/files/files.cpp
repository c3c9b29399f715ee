#include "platform/files/files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/user_dirs.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// An XDG base folder: $`variable` when it is absolute (a relative one is ignored), else
// `in_home` in $HOME; nullopt when neither is set.
std::optional<std::string> XdgBaseFolder(const char* variable, std::string_view in_home) {
  if (auto folder = Environment(variable); folder && folder->front() == '/') return folder;
  if (auto home = Environment("HOME")) return JoinPath(*home, in_home);
  return std::nullopt;
}

// Documents in the home folder: the documents folder when the desktop names none.
std::optional<std::string> HomeDocumentsFolder() {
  if (const auto home = Environment("HOME")) return JoinPath(*home, "Documents");
  return std::nullopt;
}

// The documents folder the desktop names: $XDG_DOCUMENTS_DIR, else XDG_DOCUMENTS_DIR of
// user-dirs.dirs in the configuration folder, else $HOME/Documents.
std::optional<std::string> DocumentsFolder() {
  if (auto dir = Environment("XDG_DOCUMENTS_DIR")) return dir;
  if (const auto config = XdgBaseFolder("XDG_CONFIG_HOME", ".config")) {
    if (const auto dirs = ReadWholeFile(JoinPath(*config, "user-dirs.dirs"))) {
      if (auto dir = UserDirFromConfig(*dirs, "XDG_DOCUMENTS_DIR", Environment("HOME"))) {
        return dir;
      }
    }
  }
  return HomeDocumentsFolder();
}

// Writes the pieces one after the other, with as few calls as the system allows.
bool WriteAll(int fd, std::initializer_list<std::string_view> pieces) {
  std::vector<iovec> parts;
  parts.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    if (!piece.empty()) parts.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  std::span<iovec> rest(parts);
  while (!rest.empty()) {
    const int count = static_cast<int>(std::min<std::size_t>(rest.size(), IOV_MAX));
    const ssize_t written = ::writev(fd, rest.data(), count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Drops what was written: whole pieces, then the front of a piece written in part.
    auto done = static_cast<std::size_t>(written);
    while (!rest.empty() && done >= rest.front().iov_len) {
      done -= rest.front().iov_len;
      rest = rest.subspan(1);
    }
    if (done > 0) {
      rest.front().iov_base = static_cast<char*>(rest.front().iov_base) + done;
      rest.front().iov_len -= done;
    }
  }
  return true;
}

}  // namespace

// The target's name, cut so that the suffix still fits into a file name's 255 bytes, then
// ".tmp<pid>-<number>".
std::string TemporaryPathBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  constexpr std::size_t kKeptNameBytes = 200;
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::string temp = path.substr(0, std::min(path.size(), name_start + kKeptNameBytes));
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return temp;
}

bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  // A hard link is made only where no file is; the old name then goes.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool IsFileName(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

std::optional<std::string> GetFolderPath(int csidl) {
  switch (static_cast<SpecialFolder>(csidl)) {
    case SpecialFolder::kProgramFiles:
      if (auto dir = Environment("PELLUMAR_PROGRAM_FILES")) return dir;
      return InstalledDataPath("program-files");
    case SpecialFolder::kPersonal: return DocumentsFolder();
  }
  return std::nullopt;
}

std::string InstalledDataPath(std::string_view name) {
  // The data folder lies at a fixed place from the library folder; the library's own folder is
  // the one it was loaded from, its links resolved.
  static const std::string data_folder = [] {
    fs::path folder;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&InstalledDataPath), &info) != 0 &&
        info.dli_fname != nullptr) {
      folder = fs::path(info.dli_fname).parent_path();
    }
    std::error_code ec;
    if (fs::path resolved = fs::canonical(folder, ec); !ec) folder = std::move(resolved);
    return (folder / PELLUMAR_DATA_FROM_LIBRARIES).lexically_normal().string();
  }();
  return JoinPath(data_folder, name);
}

std::optional<std::string> GetFallbackFolderPath(int csidl) {
  if (static_cast<SpecialFolder>(csidl) == SpecialFolder::kPersonal) return HomeDocumentsFolder();
  return std::nullopt;
}

std::optional<std::string> UserDataFolder() {
  return XdgBaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string JoinPath(std::string_view base, std::string_view name) {
  std::string joined(base);
  if (name.empty()) return joined;
  if (joined.empty()) return std::string(name);
  const bool base_slash = joined.back() == '/';
  const bool name_slash = name.front() == '/';
  if (base_slash && name_slash) {
    name.remove_prefix(1);
  } else if (!base_slash && !name_slash) {
    joined += '/';
  }
  joined += name;
  return joined;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return IsFileName(path) && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return IsFileName(path) && fs::is_directory(path, ec);
}

bool CreateFolder(const std::string& path) { return MakeFolder(path).empty(); }

std::string MakeFolder(const std::string& path) {
  if (!IsFileName(path)) return std::generic_category().message(ENOENT);
  std::error_code ec;
  fs::create_directories(path, ec);
  if (FolderExists(path)) return {};
  return ec ? ec.message() : std::generic_category().message(ENOTDIR);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::string why;
  return ReadWholeFile(path, why);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& why) {
  if (!IsFileName(path)) {
    why = std::generic_category().message(ENOENT);
    return std::nullopt;
  }
  // Not blocking makes a pipe's open return at once, to be refused as no regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::generic_category().message(errno);
    return std::nullopt;
  }
  std::optional<std::string> content;
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    why = std::generic_category().message(errno);
  } else if (S_ISDIR(status.st_mode)) {
    why = std::generic_category().message(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    why = "Not a regular file";
  } else {
    // Room for one byte more than the file has, so that the read that finds its end needs none.
    content.emplace(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
      if (filled == content->size()) content->resize(2 * filled);
      const ssize_t read = ::read(fd, content->data() + filled, content->size() - filled);
      if (read > 0) {
        filled += static_cast<std::size_t>(read);
      } else if (read == 0) {
        content->resize(filled);
        break;
      } else if (errno != EINTR) {
        why = std::generic_category().message(errno);
        content.reset();
        break;
      }
    }
  }
  ::close(fd);
  return content;
}

bool WriteWholeFile(const std::string& path, std::string_view content) {
  return WriteWholeFile(path, {content});
}

bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  if (!IsFileName(path) || path.back() == '/') return false;
  // The file replaced, if any, passes its permissions on to the new one.
  struct stat replaced {};
  const bool replacing = ::stat(path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = TemporaryPathBeside(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const bool written =
      (!replacing || ::fchmod(fd, replaced.st_mode & 07777) == 0) && WriteAll(fd, pieces);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool AppendToFile(const std::string& path, std::string_view content) {
  return AppendToFile(path, {content});
}

bool AppendToFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  if (!IsFileName(path)) {
    errno = ENOENT;
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, pieces);
  return (::close(fd) == 0) && written;
}

bool DeleteFile(const std::string& path) {
  if (!IsFileName(path)) return false;
  std::error_code ec;
  const auto status = fs::symlink_status(path, ec);
  if (fs::is_directory(status)) return false;  // a folder is never removed in a file's stead
  fs::remove(path, ec);
  return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace platform::files
