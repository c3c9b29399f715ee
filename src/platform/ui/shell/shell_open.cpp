/*
 * Opens a document with its associated program and, only when there is none, shows an exclamation
 * box naming the file. The path is converted from UTF-8 to the ANSI code page that box prompts
 * use.
 */
#include "platform/ui/shell/shell_open.h"

#include "platform/text/ansi.h"
#include "platform/ui/shell/message_box.h"

namespace platform::ui {

files::ShellOpenResult ShellOpenDocument(const std::string& path) {
  const files::ShellOpenResult result = files::ShellOpen(path);
  if (result == files::ShellOpenResult::kNoProgram) {
    MsgBox("This file cannot be opened:\r\n\r\n" + text::Utf8ToAnsi(path) +
               "\r\n\r\nNo program on this computer is set to open files of this type.",
           vbOKOnly | vbExclamation, "Open File");
  }
  return result;
}

}  // namespace platform::ui
