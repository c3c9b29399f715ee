/*
 * Reads and writes the control's small text files and takes values out of program XML by plain
 * text search. Each path is joined from folder and name once, kept as ANSI text for messages and
 * converted to UTF-8 for the file system. Any failed write or read throws a RuntimeError with
 * kFileAccessError that names the ANSI path.
 */
#include "view/service/text_files.h"

#include <optional>
#include <utility>

#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace pellumar {
namespace {

// A file of a folder, as the system's text (for messages) and as a native path.
struct FilePath {
  FilePath(std::string_view folder, std::string_view name)
      : text(platform::files::JoinPath(folder, name)), native(platform::text::AnsiToUtf8(text)) {}

  std::string text;
  std::string native;
};

// The message is the error's standard description, a colon and the path, e.g. "Path/File access
// error: /home/ann/data/b.xml".
[[noreturn]] void RaiseAccessError(const FilePath& file) {
  using platform::text::kFileAccessError;
  throw platform::text::RuntimeError(
      kFileAccessError, platform::text::DescriptionOf(kFileAccessError) + ": " + file.text);
}

}  // namespace

std::string GetTagValue(std::string_view Source, std::string_view StartTag,
                        std::string_view EndTag) {
  using platform::text::Compare;
  // InStr counts from 1 and answers 0 when not found: for "<Name>Ann</Name>", start is 1,
  // value_start 7 and end 10, so the substring at offset 6 of length 3 is "Ann".
  const long start = platform::text::InStr(1, Source, StartTag, Compare::kText);
  if (start == 0) return std::string(kErrorFindTag);
  const long value_start = start + static_cast<long>(StartTag.size());
  const long end = platform::text::InStr(value_start, Source, EndTag, Compare::kText);
  // Covers both a missing end tag (end is 0) and an end tag right after the start tag.
  if (end <= value_start) return "";
  return std::string(Source.substr(value_start - 1, end - value_start));
}

std::string ProgramXmlText(std::initializer_list<std::string_view> element_lines) {
  std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  text += kLineEnd;
  for (const std::string_view line : element_lines) text.append(line).append(kLineEnd);
  return text;
}

void ReplaceTextFile(platform::files::FileSystem& files, std::string_view Folder,
                     std::string_view FileName, std::string_view Text) {
  // The text and the line end that closes its last line, written without joining them.
  const FilePath file(Folder, FileName);
  if (!files.WriteWholeFile(file.native, {Text, kLineEnd})) RaiseAccessError(file);
}

void AppendTextLine(platform::files::FileSystem& files, std::string_view Folder,
                    std::string_view FileName, std::string_view Text) {
  const FilePath file(Folder, FileName);
  if (!files.AppendToFile(file.native, {Text, kLineEnd})) RaiseAccessError(file);
}

std::string ReadTextFile(const platform::files::FileSystem& files, std::string_view Folder,
                         std::string_view FileName) {
  const FilePath file(Folder, FileName);
  std::optional<std::string> content = files.ReadWholeFile(file.native);
  if (!content) RaiseAccessError(file);
  return std::move(*content);
}

std::optional<std::string> TryReadTextFile(const platform::files::FileSystem& files,
                                           std::string_view Folder, std::string_view FileName) {
  // Unlike ReadTextFile, a failure is answered as none and nothing is thrown.
  return files.ReadWholeFile(FilePath(Folder, FileName).native);
}

}  // namespace pellumar
