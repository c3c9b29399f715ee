#include "installer/installer_form.h"

#include "installer/view_tab_file.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "registry/mod_registry.h"

namespace pellumar::installer {
namespace {

constexpr std::string_view kActKey = "Software\\Symantec\\ACT!";
constexpr std::string_view kViewFolderValue = "NetLinks File Type";
constexpr std::string_view kRemoveWord = "-remove";
constexpr std::int32_t kCsidlProgramFiles = 38;
constexpr std::size_t kMaxWords = 3;

}  // namespace

LoadResult txtValueName::Form_Load() {
  modRegistry::RegistryValue folder = std::string();
  lResult =
      modRegistry::ReadKeyValue("HKCU", kActKey, kViewFolderValue, "S", std::string(), folder);
  strValue = modRegistry::ToText(folder);
  txtNetLinks.Text = strValue;

  lngCSIDL = kCsidlProgramFiles;
  strPath = GetSpecialFolderPath(lngCSIDL, 0);
  txtSpecialFolderLocation.Text = strPath;
  txtCTLFileName.Text = kViewTabFileName;
  GetCommandLine();

  // Without either folder the file would land in, or name a start page under, the root folder.
  if (txtNetLinks.Text.empty()) return LoadResult::kNoViewFolder;
  if (txtSpecialFolderLocation.Text.empty()) return LoadResult::kNoProgramFiles;

  if (strWords[1] == kRemoveWord) {
    return DeleteViewFile(txtCTLFileName.Text) ? LoadResult::kDone : LoadResult::kFileNotDeleted;
  }
  txtCTLFile.Text = ViewTabText(txtSpecialFolderLocation.Text);
  strPath = txtCTLFile.Text;
  return WriteViewFile(txtCTLFileName.Text, strPath) ? LoadResult::kDone
                                                     : LoadResult::kFileNotWritten;
}

std::array<std::string, 4> txtValueName::GetCommandLine() {
  std::size_t word = 0;
  bool in_word = false;
  for (const char c : commandLine_) {
    if (c == ' ') {
      in_word = false;
      continue;
    }
    if (!in_word) {
      if (word == kMaxWords) break;
      ++word;
      in_word = true;
    }
    strWords[word] += c;
  }
  return strWords;
}

std::string txtValueName::GetSpecialFolderPath(std::int32_t csidl, std::int32_t flags) {
  const auto folder = platform::files::GetFolderPath(csidl);
  if (!folder || !platform::files::FolderExists(*folder)) return {};
  return TrimNull(platform::text::Utf8ToAnsi(*folder));
}

std::string txtValueName::ViewFilePath(std::string_view fileName) const {
  return platform::files::JoinPath(platform::text::AnsiToUtf8(txtNetLinks.Text),
                                   platform::text::AnsiToUtf8(fileName));
}

bool txtValueName::WriteViewFile(std::string_view fileName, std::string_view text) {
  std::string content(text);
  content += "\r\n";
  return platform::files::WriteWholeFile(ViewFilePath(fileName), content);
}

bool txtValueName::DeleteViewFile(std::string_view fileName) {
  return platform::files::DeleteFile(ViewFilePath(fileName));
}

std::string TrimNull(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace pellumar::installer
