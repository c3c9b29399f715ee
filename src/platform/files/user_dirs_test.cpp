/*
 * Checks UserDirFromConfig against configuration text the way the shell would read it, using one
 * table of texts and expected folders with home fixed at /home/u, plus a test without a home. The
 * table covers the file as xdg-user-dirs-update writes it, the quoting and escape forms, the last
 * assignment winning, and lines that must be passed over.
 */
#include "platform/files/user_dirs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform::files {
namespace {

TEST(UserDirs, DocumentsFolderIsReadAsTheShellReadsTheFile) {
  const std::optional<std::string> home = "/home/u";
  // Some expectations to note: "$HOME/" keeps its trailing slash, and \n inside double quotes
  // stays a backslash and n. A quoted \$HOME is a literal dollar that leaves a relative, rejected
  // path, and $HOMEDIR counts as another variable rather than $HOME followed by DIR.
  const struct {
    const char* text;
    std::optional<std::string> folder;
  } cases[] = {
      // As xdg-user-dirs-update writes it.
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n",
       "/home/u/Dokumente"},
      {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/My Files/Docs\"", "/home/u/My Files/Docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Écrits\"", "/home/u/Écrits"},
      {"XDG_DOCUMENTS_DIR='/srv/my docs'", "/srv/my docs"},
      {"XDG_DOCUMENTS_DIR='$HOME/Docs'", std::nullopt},  // no expansion within single quotes
      {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/u"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/u/"},
      {"  XDG_DOCUMENTS_DIR=\"$HOME/Docs\"  # mine", "/home/u/Docs"},
      {"XDG_DOCUMENTS_DIR=$HOME/Docs", "/home/u/Docs"},
      {"XDG_DOCUMENTS_DIR=$HOME/My\\ Docs", "/home/u/My Docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/say \\\"hi\\\" \\$5 \\\\ \\n\"", "/home/u/say \"hi\" $5 \\ \\n"},
      // The last assignment wins; one that cannot be used is passed over.
      {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", "/home/u/B"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"Relative\"\n", "/home/u/A"},
      // Not an assignment of the documents folder, or not one that names a folder.
      {"", std::nullopt},
      {"XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"", std::nullopt},
      {"MY_XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", std::nullopt},
      {"# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR = \"$HOME/Docs\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"Docs\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOMEDIR/Docs\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"\\$HOME/Docs\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/`id`\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\" extra", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"x", std::nullopt},
      // The shell's other ways of saying the same.
      {"XDG_DOCUMENTS_DIR=\"${HOME}/Docs\"", "/home/u/Docs"},
      {"XDG_DOCUMENTS_DIR=${HOME}/Docs", "/home/u/Docs"},
      {"XDG_DOCUMENTS_DIR=\"${HOME}x\"", "/home/ux"},
      {"export XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", "/home/u/Docs"},
      {"  export\tXDG_DOCUMENTS_DIR=\"${HOME}/Docs\"", "/home/u/Docs"},
      {"XDG_DOCUMENTS_DIR='${HOME}/Docs'", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"${HOMEDIR}/Docs\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"${HOME/Docs\"", std::nullopt},
      {"exportXDG_DOCUMENTS_DIR=\"$HOME/Docs\"", std::nullopt},
      {"export", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$(echo $HOME)/Docs\"", std::nullopt},
  };
  // Each case's text is the whole file, and it is printed on failure to name the case.
  for (const auto& c : cases) {
    EXPECT_EQ(UserDirFromConfig(c.text, "XDG_DOCUMENTS_DIR", home), c.folder) << c.text;
  }
}

// Without a home, an assignment through $HOME yields nothing, but an absolute folder is still
// read.
TEST(UserDirs, FolderInHomeNeedsAHome) {
  EXPECT_EQ(
      UserDirFromConfig("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", "XDG_DOCUMENTS_DIR", std::nullopt),
      std::nullopt);
  EXPECT_EQ(UserDirFromConfig("XDG_DOCUMENTS_DIR=\"/srv/docs\"", "XDG_DOCUMENTS_DIR", std::nullopt),
            "/srv/docs");
}

}  // namespace
}  // namespace platform::files
