#include "view/service/file_writers.h"

#include "platform/ui/message_box.h"
#include "view/service/text_files.h"

namespace pellumar {

void WriteTextFile(std::string_view Folder, std::string_view FileName, std::string_view Text) {
  ShowingFileFailure([&] { ReplaceTextFile(Folder, FileName, Text); });
}

void AppendToFile(std::string_view Folder, std::string_view FileName, std::string_view Text) {
  ShowingFileFailure([&] { AppendTextLine(Folder, FileName, Text); });
}

void ShowFileFailure(const platform::text::RuntimeError& failure) {
  platform::ui::MsgBox(failure.Description(), platform::ui::vbOKOnly);
}

void ShowingFileFailure(const std::function<void()>& write) {
  try {
    write();
  } catch (const platform::text::RuntimeError& failure) {
    ShowFileFailure(failure);
  }
}

}  // namespace pellumar
