#pragma once
// The registry values ACT! owns under HKCU "Software\Symantec\ACT!", written on its first start.

#include <string>
#include <string_view>

namespace pellumar::host {

inline constexpr std::string_view kActKey = "HKCU\\Software\\Symantec\\ACT!";
inline constexpr std::string_view kNetLinksValue = "NetLinks File Type";
inline constexpr std::string_view kGeneralKey = "HKCU\\Software\\Symantec\\ACT!\\General";
inline constexpr std::string_view kPhoneFormatsValue = "Phone Formats";
// Area code, local and long-distance patterns, each ended by ";".
inline constexpr std::string_view kDefaultPhoneFormats = "(###) ###-####;,###-####;,###-###-####;";

// ACT!'s own folder: pellumar/ACT in the user's data folder ($XDG_DATA_HOME when it is absolute,
// else ~/.local/share). Raises std::runtime_error when neither is set.
std::string ActDataFolder();

// Writes "NetLinks File Type" (the folder of view-tab files: NetLinks in ActDataFolder()) and
// "Phone Formats" when they are missing, creates the folder, and answers the folder the registry
// names. Raises std::runtime_error when the registry cannot be read or written, and when the
// default folder is needed but its name has no ANSI form.
std::string PrepareActRegistry();

}  // namespace pellumar::host
