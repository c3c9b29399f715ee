#include "view/shell/program_files.h"

#include <optional>
#include <utility>

#include "platform/com/variant_convert.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/message_box.h"

namespace pellumar {
namespace {

using platform::text::RuntimeError;

// The domain of the default-configuration file's root attribute; nothing reads it.
constexpr std::string_view kConfigDomain = "www.example.com";
constexpr std::string_view kMakersNotice = "\xA9 Quenlor. All rights reserved.";

// A file of a folder, as the system's text (for messages) and as a native path.
struct FilePath {
  FilePath(std::string_view folder, std::string_view name)
      : text(platform::files::JoinPath(folder, name)), native(platform::text::AnsiToUtf8(text)) {}

  std::string text;
  std::string native;
};

[[noreturn]] void RaiseAccessError(const FilePath& file) {
  throw RuntimeError(
      platform::text::kFileAccessError,
      platform::text::DescriptionOf(platform::text::kFileAccessError) + ": " + file.text);
}

// The text and the line end that closes a file's last line, written without joining them.
void WriteWholeText(const FilePath& file, std::string_view text) {
  if (!platform::files::WriteWholeFile(file.native, {text, kLineEnd})) RaiseAccessError(file);
}

// Runs a writer, showing its failure in a message box.
template <class Write>
void ReportingFailure(Write&& write) {
  try {
    write();
  } catch (const RuntimeError& error) {
    platform::ui::MsgBox(error.Description(), platform::ui::vbOKOnly);
  }
}

std::string ReadWholeText(const FilePath& file) {
  std::optional<std::string> content = platform::files::ReadWholeFile(file.native);
  if (!content) RaiseAccessError(file);
  return std::move(*content);
}

// The whole file of the program folder; when it cannot be read, it is first written with
// `make_text()` as WriteTextFile writes.
template <class MakeText>
std::string ReadOrCreate(const ControlTexts& texts, std::string_view name, MakeText&& make_text) {
  const FilePath file(texts.mstrCPROJECTPATH, name);
  if (std::optional<std::string> content = platform::files::ReadWholeFile(file.native)) {
    return std::move(*content);
  }
  WriteWholeText(file, make_text());
  return ReadWholeText(file);
}

}  // namespace

std::string GetTagValue(std::string_view Source, std::string_view StartTag,
                        std::string_view EndTag) {
  using platform::text::Compare;
  const long start = platform::text::InStr(1, Source, StartTag, Compare::kText);
  if (start == 0) return std::string(kErrorFindTag);
  const long value_start = start + static_cast<long>(StartTag.size());
  const long end = platform::text::InStr(value_start, Source, EndTag, Compare::kText);
  if (end <= value_start) return "";
  return std::string(Source.substr(value_start - 1, end - value_start));
}

std::string ProgramXmlText(std::initializer_list<std::string_view> element_lines) {
  std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  text += kLineEnd;
  for (const std::string_view line : element_lines) text.append(line).append(kLineEnd);
  return text;
}

void AppendToFile(std::string_view Folder, std::string_view FileName, std::string_view Text) {
  ReportingFailure([&] {
    const FilePath file(Folder, FileName);
    if (!platform::files::AppendToFile(file.native, {Text, kLineEnd})) RaiseAccessError(file);
  });
}

void WriteTextFile(std::string_view Folder, std::string_view FileName, std::string_view Text) {
  ReportingFailure([&] { WriteWholeText(FilePath(Folder, FileName), Text); });
}

std::string ReadTextFile(std::string_view Folder, std::string_view FileName) {
  return ReadWholeText(FilePath(Folder, FileName));
}

std::string ProductVersionXml(const ControlTexts& texts) {
  std::string version;
  try {
    version = platform::com::CStr(texts.mvarProductVersion);
  } catch (const RuntimeError&) {
    return ProgramXmlText({"<Record>"});
  }
  return ProgramXmlText(
      {"<Record>", "<ProductVersion>" + version + "</ProductVersion>", "</Record>"});
}

std::string DefaultConfigDefXml() {
  return ProgramXmlText({"<root foo=\"" + std::string(kConfigDomain) + "\">", "<Record>",
                         "<DefaultCountry>US</DefaultCountry>", "</Record>", "</root>"});
}

void ReadProductVersion(ControlTexts& texts) {
  const std::string text =
      ReadOrCreate(texts, kVersionFileName, [&] { return ProductVersionXml(texts); });
  std::string version = GetTagValue(text, "<ProductVersion>", "</ProductVersion>");
  if (version != kErrorFindTag) texts.mvarProductVersion = std::move(version);
}

void EnsureConfigDefFile(const ControlTexts& texts) {
  ReadOrCreate(texts, kConfigDefFileName, DefaultConfigDefXml);
}

std::string LogHeadLine() { return "Pellumar v 2.0, " + std::string(kMakersNotice); }

void WriteLogHead(const ControlTexts& texts) {
  WriteTextFile(texts.mstrCPERSONALFOLDER, kLogFileName, LogHeadLine());
}

void AppendLogLine(const ControlTexts& texts, std::string_view line) {
  AppendToFile(texts.mstrCPERSONALFOLDER, kLogFileName, line);
}

}  // namespace pellumar
