#pragma once
// The shell's "Open" of a document as a program asks for it: the document goes to the program
// the desktop associates with its type (platform/files launch.h). Where the desktop has no
// program for it, the shell says so itself, as the platform's shell does: a message box names
// the file that cannot be opened.

#include <string>

#include "platform/files/launch.h"

namespace platform::ui {

// `path` is a native (UTF-8) file name. Answers what became of the document; the message box,
// when there is one, has closed by then.
files::ShellOpenResult ShellOpenDocument(const std::string& path);

}  // namespace platform::ui
