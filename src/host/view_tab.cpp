/*
 * Reads view-tab files. ReadViewTabs collects a folder's .ctl files in name order and passes each
 * file's text to ParseViewTab, which keeps only contact tabs that give a start URL. StartPagePath
 * turns such a URL into a local path, and the functions share no state.
 */
#include "host/view_tab.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/strings.h"

namespace pellumar::host {
namespace {

using platform::text::EqualsIgnoringCase;
using platform::text::StartsWithIgnoringCase;
using platform::text::TakeLine;
using platform::text::TrimWhitespace;
using platform::text::UCase;
using platform::text::Unquoted;

}  // namespace

// A later key overwrites an earlier one, and each section header resets in_view, so only lines
// under the latest [VIEW] header count.
std::optional<ViewTab> ParseViewTab(std::string_view text) {
  ViewTab tab;
  bool in_view = false;
  bool contact_tab = false;
  while (!text.empty()) {
    const std::string_view line = TrimWhitespace(TakeLine(text));
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      in_view = EqualsIgnoringCase(line, "[VIEW]");
      continue;
    }
    const auto equals = line.find('=');
    // The key is everything before the first '='; a line without one is skipped.
    if (!in_view || equals == std::string_view::npos) continue;
    const std::string key = UCase(TrimWhitespace(line.substr(0, equals)));
    const std::string_view value = Unquoted(TrimWhitespace(line.substr(equals + 1)));
    if (key == "TYPE") contact_tab = EqualsIgnoringCase(value, "CONTACTTAB");
    if (key == "STARTURL") tab.start_url = value;
    if (key == "TITLE") tab.title = value;
  }
  if (!contact_tab || tab.start_url.empty()) return std::nullopt;
  return tab;
}

std::vector<ViewTab> ReadViewTabs(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // Because ec is passed, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The size() > 4 test keeps out a file named just ".ctl".
    if (name.size() > 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".CTL") &&
        entry.is_regular_file(ec)) {
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<ViewTab> tabs;
  for (const auto& file : files) {
    const auto text = platform::files::ReadWholeFile(file);
    if (!text) continue;
    if (auto tab = ParseViewTab(*text)) {
      tab->file = file;
      tabs.push_back(std::move(*tab));
    }
  }
  return tabs;
}

std::optional<std::string> StartPagePath(std::string_view start_url) {
  constexpr std::string_view kFileScheme = "file://";
  std::string_view path = start_url;
  if (StartsWithIgnoringCase(path, kFileScheme)) {
    path.remove_prefix(kFileScheme.size());
  } else if (const auto colon = path.find(':');
             colon != std::string_view::npos && colon > 1 && path.find('/') > colon) {
    return std::nullopt;  // another scheme, such as http: (a drive letter's colon is no scheme)
  }
  if (path.empty()) return std::nullopt;
  const std::string written = platform::text::AnsiToUtf8(path);
  if (platform::files::FileExists(written)) return written;
  std::string slashed = written;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return slashed;
}

}  // namespace pellumar::host
