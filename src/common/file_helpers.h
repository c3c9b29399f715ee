#pragma once
// Whether a file exists, and the calling user's special folders, on a file system. Paths are
// texts of the system (ANSI); they meet the file system through the ANSI codec.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace pellumar {

// True when a file (not a folder) exists at the path; any failure answers false.
bool FileExist(const platform::files::FileSystem& files, const std::string& Path);

// The calling user's folder for the CSIDL (38 program files, 5 personal documents), without a
// trailing "/"; "" for a number it does not know, a folder it cannot determine or one whose name
// the ANSI code page cannot carry without loss (paths under it would name no file). Flags are
// accepted for the callers' sake; the only value in use, 0, asks for the current path.
std::string GetSpecialFolder(const platform::files::FileSystem& files, std::int32_t CSIDL,
                             std::int32_t Flags);

// A native folder path as the system's text, without a trailing "/"; nullopt when the ANSI code
// page cannot carry its name without loss.
std::optional<std::string> FolderText(std::string_view native);

// The same on the process's file system, the disk.
bool FileExist(const std::string& Path);

}  // namespace pellumar
