/*
 * Routes every message box through one process-wide sink pointer and decodes the style flags it is
 * given. MsgBox hands a MessageBoxRequest to the current sink, or, when none is set, answers the
 * style's default button without showing anything. RecordingMessageBoxSink installs itself on
 * construction and restores its predecessor on destruction, so nested sinks must end in reverse
 * order. It records each request and answers scripted replies, checked against ButtonsOf.
 */
#include "platform/ui/shell/message_box.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform::ui {
namespace {

// The current sink. It is not owned; nullptr means no sink.
MessageBoxSink* g_sink = nullptr;

// The button group sits in the low four bits, so icon and modality flags do not disturb it. Values
// 6 to 15 fall to OK.
constexpr int kButtonsMask = 0x0F;
// The default-button choice is held as 256, 512, ..., so shifting by 8 gives a zero-based button
// index.
constexpr int kDefaultMask = 0xF00;

}  // namespace

std::vector<MsgBoxResult> ButtonsOf(int buttons) {
  switch (buttons & kButtonsMask) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

MsgBoxResult DefaultButtonOf(int buttons) {
  const std::vector<MsgBoxResult> shown = ButtonsOf(buttons);
  // For example, vbYesNoCancel + vbDefaultButton3 = 515 gives index 2, which is vbCancel. vbOKOnly
  // + vbDefaultButton2 gives index 1, which is past the single button, so the answer is vbOK.
  const std::size_t index = static_cast<std::size_t>((buttons & kDefaultMask) >> 8);
  return index < shown.size() ? shown[index] : shown.front();
}

MsgBoxResult MsgBox(std::string_view prompt, int buttons, std::string_view title,
                    text::Coding prompt_coding) {
  if (g_sink == nullptr) return DefaultButtonOf(buttons);
  return g_sink->Show(
      MessageBoxRequest{std::string(prompt), buttons, std::string(title), prompt_coding});
}

MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink) { return std::exchange(g_sink, sink); }

RecordingMessageBoxSink::RecordingMessageBoxSink() : previous_(SetMessageBoxSink(this)) {}

RecordingMessageBoxSink::~RecordingMessageBoxSink() { SetMessageBoxSink(previous_); }

std::vector<std::string> RecordingMessageBoxSink::Prompts() const {
  std::vector<std::string> prompts;
  prompts.reserve(shown_.size());
  for (const MessageBoxRequest& box : shown_) prompts.push_back(box.prompt);
  return prompts;
}

MsgBoxResult RecordingMessageBoxSink::Show(const MessageBoxRequest& request) {
  // The box is recorded before the reply is checked, and the reply is dequeued even when it is
  // then rejected.
  shown_.push_back(request);
  if (replies_.empty()) return DefaultButtonOf(request.buttons);
  const MsgBoxResult answer = replies_.front();
  replies_.pop_front();
  const std::vector<MsgBoxResult> offered = ButtonsOf(request.buttons);
  if (std::find(offered.begin(), offered.end(), answer) == offered.end()) {
    throw std::logic_error("scripted reply " + std::to_string(answer) +
                           " is not a button of the message box \"" + request.prompt + "\"");
  }
  return answer;
}

}  // namespace platform::ui
