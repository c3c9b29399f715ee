#pragma once
// The control's two file writers, which every file-writing procedure uses: a file that cannot be
// written is shown in a message box (OK button) with what could not be written, and the
// procedure goes on.

#include <functional>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/text/runtime_error.h"

namespace pellumar {

// Replaces Folder/FileName whole by Text and CR LF (a failure leaves the old file).
void WriteTextFile(platform::files::FileSystem& files, std::string_view Folder,
                   std::string_view FileName, std::string_view Text);

// Appends Text and CR LF to Folder/FileName, creating the file when missing; a failure leaves
// the file as far as it got.
void AppendToFile(platform::files::FileSystem& files, std::string_view Folder,
                  std::string_view FileName, std::string_view Text);

// Shows a file that could not be written as the writers show it.
void ShowFileFailure(const platform::text::RuntimeError& failure);

// Runs `write`; a run-time error it raises is shown as the writers show a failure.
void ShowingFileFailure(const std::function<void()>& write);

}  // namespace pellumar
