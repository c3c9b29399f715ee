#pragma once
// ACT!'s view-tab files: the contact-view tabs that the files in ACT!'s "NetLinks File Type"
// folder describe, and the local start page each one names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellumar::host {

struct ViewTab {
  std::string file;       // the view-tab file's path
  std::string title;      // "Title", without its quotes
  std::string start_url;  // "STARTURL", without its quotes (ANSI)
};

// The tab a view-tab file's text describes: "KEY = value" lines under "[VIEW]", keys in any case,
// values with or without double quotes, "##" comments. nullopt unless TYPE is CONTACTTAB and a
// STARTURL is given.
std::optional<ViewTab> ParseViewTab(std::string_view text);

// The contact tabs of every ".ctl" file in the folder, in order of file names. Files that are not
// contact tabs are skipped; a missing folder has none.
std::vector<ViewTab> ReadViewTabs(const std::string& folder);

// The local file a start URL names: a path, or a "file://" URL. ACT!'s "\" separators are taken
// as "/" when the path as written does not exist. nullopt for any other URL scheme and for a URL
// that names no path ("file://").
std::optional<std::string> StartPagePath(std::string_view start_url);

}  // namespace pellumar::host
