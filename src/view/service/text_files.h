#pragma once
// The control's small text files, without any user interface: a text replaces a file whole or is
// appended to it, each followed by CR LF, and a whole file is read back, on the file system given;
// program XML files are built and their values taken out by tag. Folders and file names are texts
// of the system (ANSI); files are written by absolute path and the process's current directory is
// never changed. A file that cannot be written or read raises run-time error 75 (path/file access
// error) naming it; the control's two writers (file_writers.h) show that in a message box instead.
//
// A program XML file is a text of lines each ended by CR LF: the prolog, then one element per
// line. It is read back whole and its values are taken out with GetTagValue; nothing parses it
// as XML.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace pellumar {

inline constexpr std::string_view kLineEnd = "\r\n";
// What GetTagValue answers when the start tag does not occur.
inline constexpr std::string_view kErrorFindTag = "<ErrorFindTag>";

// The text between the first StartTag in Source and the next EndTag after it, unchanged; tags
// are found ignoring case. kErrorFindTag when StartTag does not occur; the empty text when
// EndTag does not follow or follows StartTag directly.
std::string GetTagValue(std::string_view Source, std::string_view StartTag,
                        std::string_view EndTag);

// The prolog line "<?xml version="1.0" encoding="ISO-8859-1"?>" and then each element line,
// every line ended by CR LF.
std::string ProgramXmlText(std::initializer_list<std::string_view> element_lines);

// Replaces Folder/FileName whole by Text and CR LF; when it cannot be written the old file
// stays.
void ReplaceTextFile(platform::files::FileSystem& files, std::string_view Folder,
                     std::string_view FileName, std::string_view Text);

// Appends Text and CR LF to Folder/FileName, creating the file when missing.
void AppendTextLine(platform::files::FileSystem& files, std::string_view Folder,
                    std::string_view FileName, std::string_view Text);

// The whole text of Folder/FileName.
std::string ReadTextFile(const platform::files::FileSystem& files, std::string_view Folder,
                         std::string_view FileName);

// The whole text of Folder/FileName; none, rather than an error, when it cannot be read.
std::optional<std::string> TryReadTextFile(const platform::files::FileSystem& files,
                                           std::string_view Folder, std::string_view FileName);

}  // namespace pellumar
