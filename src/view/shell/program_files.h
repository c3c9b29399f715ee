#pragma once
// The control's own files: the version and default-configuration files of the program folder
// (program XML files, text_files.h), and the log of the data folder.

#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "view/state/control_texts.h"

namespace pellumar {

inline constexpr std::string_view kVersionFileName = "PellumarVer.xml";
inline constexpr std::string_view kConfigDefFileName = "PellumarConfigDef.xml";
inline constexpr std::string_view kLogFileName = "Pellumar.log";

// The version file's text for the present `mvarProductVersion`. When the version cannot be
// made a text, answers the text built up to it.
std::string ProductVersionXml(const ControlTexts& texts);

// The default-configuration file's text.
std::string DefaultConfigDefXml();

// Reads the version file of the program folder (`mstrCPROJECTPATH`) into `mvarProductVersion`,
// first writing ProductVersionXml into it when it cannot be read. A file without a
// ProductVersion element leaves the version as it was. Raises run-time error 75 when the file
// can be neither read nor created.
void ReadProductVersion(platform::files::FileSystem& files, ControlTexts& texts);

// Reads the default-configuration file of the program folder, first writing
// DefaultConfigDefXml into it when it cannot be read. Raises run-time error 75 when the file can
// be neither read nor created.
void EnsureConfigDefFile(platform::files::FileSystem& files, const ControlTexts& texts);

// The log's head line: "Pellumar v 2.0, " and the maker's notice.
std::string LogHeadLine();

// Replaces the log of the data folder (`mstrCPERSONALFOLDER`) by its head line.
void WriteLogHead(platform::files::FileSystem& files, const ControlTexts& texts);

// Appends one line to the log of the data folder.
void AppendLogLine(platform::files::FileSystem& files, const ControlTexts& texts,
                   std::string_view line);

}  // namespace pellumar
