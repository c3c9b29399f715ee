#pragma once
// The control's small files: program XML files and their tag reader, the two file writers that
// every file-writing procedure uses, the version and default-configuration files of the program
// folder, and the log of the data folder.
//
// A program XML file is a text of lines each ended by CR LF: the prolog, then one element per
// line. It is read back whole and its values are taken out with GetTagValue; nothing parses it
// as XML. Folders and file names are texts of the system (ANSI); files are written by absolute
// path and the process's current directory is never changed.

#include <initializer_list>
#include <string>
#include <string_view>

#include "view/state/control_texts.h"

namespace pellumar {

inline constexpr std::string_view kLineEnd = "\r\n";
// What GetTagValue answers when the start tag does not occur.
inline constexpr std::string_view kErrorFindTag = "<ErrorFindTag>";

inline constexpr std::string_view kVersionFileName = "PellumarVer.xml";
inline constexpr std::string_view kConfigDefFileName = "PellumarConfigDef.xml";
inline constexpr std::string_view kLogFileName = "Pellumar.log";

// The text between the first StartTag in Source and the next EndTag after it, unchanged; tags
// are found ignoring case. kErrorFindTag when StartTag does not occur; the empty text when
// EndTag does not follow or follows StartTag directly.
std::string GetTagValue(std::string_view Source, std::string_view StartTag,
                        std::string_view EndTag);

// The prolog line "<?xml version="1.0" encoding="ISO-8859-1"?>" and then each element line,
// every line ended by CR LF.
std::string ProgramXmlText(std::initializer_list<std::string_view> element_lines);

// Appends Text and CR LF to Folder/FileName, creating the file when missing. A failure is shown
// in a message box (OK button) with what could not be written, and the file is left as far as
// it got.
void AppendToFile(std::string_view Folder, std::string_view FileName, std::string_view Text);

// Replaces Folder/FileName whole by Text and CR LF (a failure leaves the old file). A failure is
// shown as AppendToFile shows it.
void WriteTextFile(std::string_view Folder, std::string_view FileName, std::string_view Text);

// The whole text of Folder/FileName. Raises run-time error 75 (path/file access error, naming
// the file) when it cannot be read.
std::string ReadTextFile(std::string_view Folder, std::string_view FileName);

// The version file's text for the present `mvarProductVersion`. When the version cannot be
// made a text, answers the text built up to it.
std::string ProductVersionXml(const ControlTexts& texts);

// The default-configuration file's text.
std::string DefaultConfigDefXml();

// Reads the version file of the program folder (`mstrCPROJECTPATH`) into `mvarProductVersion`,
// first writing ProductVersionXml into it when it cannot be read. A file without a
// ProductVersion element leaves the version as it was. Raises run-time error 75 when the file
// can be neither read nor created.
void ReadProductVersion(ControlTexts& texts);

// Reads the default-configuration file of the program folder, first writing
// DefaultConfigDefXml into it when it cannot be read. Raises run-time error 75 when the file can
// be neither read nor created.
void EnsureConfigDefFile(const ControlTexts& texts);

// The log's head line: "Pellumar v 2.0, " and the maker's notice.
std::string LogHeadLine();

// Replaces the log of the data folder (`mstrCPERSONALFOLDER`) by its head line.
void WriteLogHead(const ControlTexts& texts);

// Appends one line to the log of the data folder.
void AppendLogLine(const ControlTexts& texts, std::string_view line);

}  // namespace pellumar
