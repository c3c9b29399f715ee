#pragma once
// The disk's whole-file access, special folders and path joining (DiskFileSystem offers the
// file operations as a FileSystem). Paths are native (UTF-8) file names;
// file contents are bytes, which for the system's texts are in the ANSI code page. A path that
// is empty or holds a NUL names no file: every function here refuses it (answers false or
// nullopt) rather than act on the part before the NUL.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace platform::files {

// True when the path can name a file: it is not empty and holds no NUL.
bool IsFileName(std::string_view path);

// The calling user's folder as the process's environment names it now: kPersonal is the documents
// folder the desktop names, $XDG_DOCUMENTS_DIR, else XDG_DOCUMENTS_DIR in user-dirs.dirs of the
// configuration folder ($XDG_CONFIG_HOME when it is absolute, else $HOME/.config; see
// user_dirs.h), else $HOME/Documents; kProgramFiles is $PELLUMAR_PROGRAM_FILES, else the installed
// program-files root (InstalledDataPath("program-files")). nullopt when it cannot be determined
// (unknown number included).
std::optional<std::string> GetFolderPath(int csidl);

// `name` in the data folder of the install this library belongs to (share/pellumar under its
// prefix), found from where the library was loaded, so that an install under any prefix or
// DESTDIR finds its own files.
std::string InstalledDataPath(std::string_view name);

// The folder the desktop's rules come to when the one GetFolderPath names cannot be used:
// for kPersonal $HOME/Documents; nullopt for other numbers or when HOME is not set.
std::optional<std::string> GetFallbackFolderPath(int csidl);

// The calling user's data folder: $XDG_DATA_HOME when it is absolute (a relative one is
// ignored), else $HOME/.local/share; nullopt when neither is set.
std::optional<std::string> UserDataFolder();

// Joins two path parts with exactly one "/" between them; an empty part adds nothing.
std::string JoinPath(std::string_view base, std::string_view name);

// True when a regular file (not a folder) exists at the path.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolder(const std::string& path);
// As CreateFolder: empty when the folder exists afterwards, else why not in the system's words
// ("Permission denied").
std::string MakeFolder(const std::string& path);

// The whole content, or nullopt when the file cannot be read (or is no regular file).
std::optional<std::string> ReadWholeFile(const std::string& path);
// As above; when the file cannot be read, `why` says why in the system's words ("No such file or
// directory", "Is a directory", "Permission denied").
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& why);

// Replaces the whole content: writes a temporary file in the same folder, then renames it over the
// target, so the target holds either its old or its new content; a file replaced keeps its
// permissions. False when that failed. The content may be given in pieces, written one after the
// other.
bool WriteWholeFile(const std::string& path, std::string_view content);
bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces);

// A path beside `path` for building a file that then takes its place: the target's name with a
// suffix unique to this process and call.
std::string TemporaryPathBeside(const std::string& path);

// Moves a finished file to `to` unless a file is there already: false, leaving both as they
// were, when one is or the move fails (errno then says why).
bool MoveWithoutReplacing(const std::string& from, const std::string& to);

// Appends to the file in one write, creating it when missing. False when that failed (errno then
// says why).
bool AppendToFile(const std::string& path, std::string_view content);
bool AppendToFile(const std::string& path, std::initializer_list<std::string_view> pieces);

// Removes the file (or a link); true when it is absent afterwards. A folder at the path is left
// alone, even an empty one, and answers false.
bool DeleteFile(const std::string& path);

}  // namespace platform::files
