#pragma once
// The desktop's user folders as user-dirs.dirs names them: the file in the configuration folder
// that xdg-user-dirs-update writes and `xdg-user-dir` reads by sourcing it in a shell. Its lines
// are shell assignments such as XDG_DOCUMENTS_DIR="$HOME/Documents" or XDG_MUSIC_DIR="/srv/music";
// "#" starts a comment.

#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// The folder that `text` assigns to `variable` (such as "XDG_DOCUMENTS_DIR"), the last assignment
// winning as in the shell; an assignment may follow "export". The value is double-quoted (with the
// shell's escapes \" \\ \$ \`), bare (a backslash escapes any character) or single-quoted (taken
// as it stands); outside single quotes a leading "$HOME" or "${HOME}" becomes `home`. An assignment
// whose folder is not absolute, or that needs $HOME when `home` is nullopt, is passed over; nullopt
// when none is left.
std::optional<std::string> UserDirFromConfig(std::string_view text, std::string_view variable,
                                             const std::optional<std::string>& home);

}  // namespace platform::files
