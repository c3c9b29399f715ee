// The shell's Open as a program meets it: a document without a program is named in the shell's
// own message box; every other answer shows nothing.

#include "platform/ui/shell/shell_open.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/shell/message_box.h"

namespace platform::ui {
namespace {

using files::ShellOpenResult;

TEST(ShellOpenDocument, SaysWhichFileHasNoProgramAndNothingElse) {
  const struct {
    ShellOpenResult result;
    std::vector<std::string> prompts;
  } cases[] = {
      {ShellOpenResult::kStarted, {}},
      {ShellOpenResult::kNotStarted, {}},
      {ShellOpenResult::kNoProgram,
       {"This file cannot be opened:\r\n\r\n/opt/Quenlor/Pellumar/Pellumar\xE9.chm\r\n\r\n"
        "No program on this computer is set to open files of this type."}},
  };
  for (const auto& c : cases) {
    files::RecordingLauncher launcher;
    launcher.SetShellOpenResult(c.result);
    RecordingMessageBoxSink boxes;
    EXPECT_EQ(ShellOpenDocument("/opt/Quenlor/Pellumar/Pellumar\xC3\xA9.chm"), c.result);
    EXPECT_EQ(boxes.Prompts(), c.prompts);
    EXPECT_THAT(launcher.Starts(), ::testing::ElementsAre(files::RecordingLauncher::Start{
                                       files::RecordingLauncher::Start::Kind::kShellOpen,
                                       "/opt/Quenlor/Pellumar/Pellumar\xC3\xA9.chm"}));
  }
}

}  // namespace
}  // namespace platform::ui
