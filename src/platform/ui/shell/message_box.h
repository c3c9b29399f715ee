#pragma once
// The message box. Every box goes through one sink: the window presenter draws it, a test records
// it and answers a scripted reply. Texts are ANSI-code-page byte strings; a Unicode window's own
// box (ACT!'s) has its prompt in UTF-8.

#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/coding.h"

namespace platform::ui {

// Style flags, combined by adding one value of each group (the original's constants).
enum MsgBoxStyle : int {
  // Buttons.
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  // Icon.
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  // Default button.
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  // Modality.
  vbApplicationModal = 0,
  vbSystemModal = 4096,
};

// The button that closed the box.
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

// One box as the caller asked for it. An empty title stands for the default title.
struct MessageBoxRequest {
  std::string prompt;
  int buttons = vbOKOnly;
  std::string title;
  text::Coding prompt_coding = text::Coding::kAnsi;
};

// The buttons a style shows, in their order on the box.
std::vector<MsgBoxResult> ButtonsOf(int buttons);

// The button a style makes the default (the first one unless vbDefaultButton2/3 picks another
// that exists).
MsgBoxResult DefaultButtonOf(int buttons);

class MessageBoxSink {
 public:
  virtual ~MessageBoxSink() = default;
  // Shows the box and answers the button that closed it; one of ButtonsOf(request.buttons).
  virtual MsgBoxResult Show(const MessageBoxRequest& request) = 0;
};

// Shows a message box through the current sink and answers the button that closed it. Without a
// sink set, nothing is shown and the style's default button is answered.
MsgBoxResult MsgBox(std::string_view prompt, int buttons = vbOKOnly, std::string_view title = {},
                    text::Coding prompt_coding = text::Coding::kAnsi);

// Runs `procedure`; an error it raises ends it and is shown in a message box with the error's own
// description, the OK button and the default title, instead of reaching the caller.
template <typename Procedure>
void ShowingErrors(Procedure&& procedure) {
  try {
    std::forward<Procedure>(procedure)();
  } catch (const std::exception& error) {
    MsgBox(error.what());
  }
}

// Makes `sink` (not owned; nullptr for none) the current sink and answers the one it replaces.
MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink);

// A sink for tests: records every box and answers the scripted replies in order, then the
// style's default button. It installs itself while it lives and puts the previous sink back.
class RecordingMessageBoxSink final : public MessageBoxSink {
 public:
  RecordingMessageBoxSink();
  ~RecordingMessageBoxSink() override;
  RecordingMessageBoxSink(const RecordingMessageBoxSink&) = delete;
  RecordingMessageBoxSink& operator=(const RecordingMessageBoxSink&) = delete;

  // Queues the answer to a coming box. A reply that the box does not show fails that box's
  // Show() with std::logic_error, so a wrong script is noticed.
  void Reply(MsgBoxResult answer) { replies_.push_back(answer); }

  const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
  // The prompts of every box shown, in order.
  std::vector<std::string> Prompts() const;
  void Clear() { shown_.clear(); }

  MsgBoxResult Show(const MessageBoxRequest& request) override;

 private:
  MessageBoxSink* previous_;
  std::vector<MessageBoxRequest> shown_;
  std::deque<MsgBoxResult> replies_;
};

}  // namespace platform::ui
