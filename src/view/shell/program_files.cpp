/*
 * Reads the program folder's version and default-configuration files, creating either from
 * generated XML when it cannot be read, and writes the log in the data folder. ReadOrCreate is the
 * common path: try the read, otherwise write the text and read it back. ReadProductVersion stores
 * the file's version tag in the shared texts. All paths come from ControlTexts, so its folder
 * fields must be filled before any call.
 */
#include "view/shell/program_files.h"

#include <optional>
#include <utility>

#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "view/service/file_writers.h"
#include "view/service/text_files.h"

namespace pellumar {
namespace {

// The domain of the default-configuration file's root attribute; nothing reads it.
constexpr std::string_view kConfigDomain = "www.example.com";
constexpr std::string_view kMakersNotice = "\xA9 Quenlor. All rights reserved.";

// The whole file of the program folder; when it cannot be read, it is first written with
// `make_text()` as WriteTextFile writes.
template <class MakeText>
std::string ReadOrCreate(platform::files::FileSystem& files, const ControlTexts& texts,
                         std::string_view name, MakeText&& make_text) {
  if (std::optional<std::string> content = TryReadTextFile(files, texts.mstrCPROJECTPATH, name)) {
    return std::move(*content);
  }
  // Reading back after the write means the caller gets the text as it now sits on disk, not the
  // generated string.
  ReplaceTextFile(files, texts.mstrCPROJECTPATH, name, make_text());
  return ReadTextFile(files, texts.mstrCPROJECTPATH, name);
}

}  // namespace

std::string ProductVersionXml(const ControlTexts& texts) {
  std::string version;
  try {
    version = platform::com::CStr(texts.mvarProductVersion);
  } catch (const platform::text::RuntimeError&) {
    return ProgramXmlText({"<Record>"});
  }
  return ProgramXmlText(
      {"<Record>", "<ProductVersion>" + version + "</ProductVersion>", "</Record>"});
}

std::string DefaultConfigDefXml() {
  return ProgramXmlText({"<root foo=\"" + std::string(kConfigDomain) + "\">", "<Record>",
                         "<DefaultCountry>US</DefaultCountry>", "</Record>", "</root>"});
}

void ReadProductVersion(platform::files::FileSystem& files, ControlTexts& texts) {
  const std::string text =
      ReadOrCreate(files, texts, kVersionFileName, [&] { return ProductVersionXml(texts); });
  std::string version = GetTagValue(text, "<ProductVersion>", "</ProductVersion>");
  // When the tag is absent, the earlier product version is kept rather than overwritten with the
  // error marker.
  if (version != kErrorFindTag) texts.mvarProductVersion = std::move(version);
}

void EnsureConfigDefFile(platform::files::FileSystem& files, const ControlTexts& texts) {
  ReadOrCreate(files, texts, kConfigDefFileName, DefaultConfigDefXml);
}

std::string LogHeadLine() { return "Pellumar v 2.0, " + std::string(kMakersNotice); }

void WriteLogHead(platform::files::FileSystem& files, const ControlTexts& texts) {
  WriteTextFile(files, texts.mstrCPERSONALFOLDER, kLogFileName, LogHeadLine());
}

void AppendLogLine(platform::files::FileSystem& files, const ControlTexts& texts,
                   std::string_view line) {
  // Adds to the log in the data folder; WriteLogHead is the call that writes the head line.
  AppendToFile(files, texts.mstrCPERSONALFOLDER, kLogFileName, line);
}

}  // namespace pellumar
