#pragma once
// INI profile functions on the files of a file system. A file holds sections ("[name]" lines) of
// entries
// ("name=value" lines); section and entry names compare without regard to case, blanks and
// carriage returns around names and values are ignored, and lines starting with ";" are
// comments. Texts and file contents are ANSI-code-page bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace platform::registry {

// The entry's value (a pair of double or single quotes around it removed), or `defaultValue` with
// its trailing blanks removed when the file, section or entry is missing. At most
// `bufferSize` - 1 characters are answered, as a buffer of that size with its NUL would hold.
std::string GetPrivateProfileString(const files::FileSystem& files, std::string_view section,
                                    std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize, const std::string& fileName);

// The entry's value read as a decimal integer (an optional sign, then digits up to the first
// other character; 0 when there are none), or `defaultValue` when the entry is missing.
std::int32_t GetPrivateProfileInt(const files::FileSystem& files, std::string_view section,
                                  std::string_view key, std::int32_t defaultValue,
                                  const std::string& fileName);

// The section's entry lines, each "name=value" followed by a NUL (comments and blank lines left
// out), cut to at most `bufferSize` - 2 characters, the room that a buffer of that size leaves
// beside the list's closing NUL and its own. Empty when the section or the file is missing.
std::string GetPrivateProfileSection(const files::FileSystem& files, std::string_view section,
                                     std::size_t bufferSize, const std::string& fileName);

enum class ProfileWrite {
  kWritten,
  kRefused,     // a text would not read back as this entry: nothing written
  kNotWritten,  // the file could not be written
};

// Creates or replaces the entry, creating the section and the file when missing; every other line
// stays as it was. Refused when the entry's line would read back otherwise or split into lines of
// its own: a line break (CR or LF) in any text, "]" in the section, "=" in the key, or a key that
// begins with ";" or "[" (blanks aside).
ProfileWrite WritePrivateProfileString(files::FileSystem& files, std::string_view section,
                                       std::string_view key, std::string_view value,
                                       const std::string& fileName);

}  // namespace platform::registry
