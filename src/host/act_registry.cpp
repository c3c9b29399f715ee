/*
 * Makes sure the registry values the host needs exist, and that the view-tab folder one of them
 * names exists too. ReadOrWrite reads a string value and writes a fallback first only when the
 * value is missing, so values already there are kept; any other failure stops with an error naming
 * the key, the value and the store. PrepareActRegistry does this for the phone formats and for the
 * view-tab folder, whose default lies under the user data folder, then converts the folder to
 * UTF-8, creates it and answers its path.
 */
#include "host/act_registry.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"

namespace pellumar::host {
namespace {

namespace registry = platform::registry;

std::string DefaultNetLinksFolder() {
  return platform::files::JoinPath(ActDataFolder(), "NetLinks");
}

// The value's text; writes `fallback()` first when the value is missing.
template <class Fallback>
std::string ReadOrWrite(std::string_view key, std::string_view name, Fallback&& fallback) {
  std::string text;
  registry::Status status = registry::ReadString(key, name, &text);
  // The fallback is computed only for a missing value, so any error it raises can happen only
  // then.
  if (status == registry::kFileNotFound) {
    text = fallback();
    status = registry::WriteString(key, name, text);
  }
  // Covers a failed read as well as a failed write of the fallback.
  if (status != registry::kSuccess) {
    throw std::runtime_error("The registry value " + std::string(key) + "\\" + std::string(name) +
                             " cannot be used: " + registry::StatusMessage(status) + " (" +
                             registry::StorePath() + ")");
  }
  return text;
}

// The default folder as the registry value's ANSI text.
std::string DefaultNetLinksValue() {
  const std::string folder = DefaultNetLinksFolder();
  // The registry value holds ANSI text, so a folder name the code page cannot hold exactly is
  // refused rather than stored altered.
  std::optional<std::string> ansi = platform::text::Utf8ToAnsiExactly(folder);
  if (!ansi) {
    throw std::runtime_error("The view-tab folder \"" + folder +
                             "\" cannot be named in the ANSI code page (Windows-1252): set "
                             "XDG_DATA_HOME to a folder whose name it can hold, where ACT!'s data "
                             "then lives, or name such a view-tab folder in the registry value " +
                             std::string(kActKey) + "\\" + std::string(kNetLinksValue) + ".");
  }
  return std::move(*ansi);
}

}  // namespace

std::string ActDataFolder() {
  const auto data = platform::files::UserDataFolder();
  if (!data) throw std::runtime_error("Neither an absolute XDG_DATA_HOME nor HOME is set.");
  return platform::files::JoinPath(*data, "pellumar/ACT");
}

std::string PrepareActRegistry() {
  // Only makes sure the phone formats' value exists; its text is not used here.
  ReadOrWrite(kGeneralKey, kPhoneFormatsValue, [] { return std::string(kDefaultPhoneFormats); });
  const std::string folder =
      platform::text::AnsiToUtf8(ReadOrWrite(kActKey, kNetLinksValue, DefaultNetLinksValue));
  // A non-empty answer is taken as the reason the folder could not be made.
  if (const std::string why = platform::files::MakeFolder(folder); !why.empty()) {
    throw std::runtime_error("The view-tab folder \"" + folder + "\" cannot be created: " + why +
                             ".");
  }
  return folder;
}

}  // namespace pellumar::host
