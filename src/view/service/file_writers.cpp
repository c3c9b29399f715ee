/*
 * Both writers run their file operation through ShowingFileFailure. It catches a platform
 * RuntimeError and shows its description in an OK-only message box, so the caller carries on.
 */
#include "view/service/file_writers.h"

#include "platform/ui/shell/message_box.h"
#include "view/service/text_files.h"

namespace pellumar {

void WriteTextFile(platform::files::FileSystem& files, std::string_view Folder,
                   std::string_view FileName, std::string_view Text) {
  ShowingFileFailure([&] { ReplaceTextFile(files, Folder, FileName, Text); });
}

void AppendToFile(platform::files::FileSystem& files, std::string_view Folder,
                  std::string_view FileName, std::string_view Text) {
  ShowingFileFailure([&] { AppendTextLine(files, Folder, FileName, Text); });
}

void ShowFileFailure(const platform::text::RuntimeError& failure) {
  platform::ui::MsgBox(failure.Description(), platform::ui::vbOKOnly);
}

void ShowingFileFailure(const std::function<void()>& write) {
  // Only RuntimeError is caught; any other exception reaches the caller.
  try {
    write();
  } catch (const platform::text::RuntimeError& failure) {
    ShowFileFailure(failure);
  }
}

}  // namespace pellumar
