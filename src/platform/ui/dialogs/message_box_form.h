#pragma once
// Message boxes as modal forms, as a host that presents windows shows them: the prompt beside
// the style's icon and the style's buttons in a row under them, the default one focused. Enter
// presses the focused button, an access key its button, and Escape the Cancel button (OK of a
// box with OK alone). The box answers the button that closed it; a box closed otherwise (its
// form unloaded) answers what Escape would, else its default button.
//
// Controls, for scripts: "lblPrompt", "imgIcon", and the buttons "cmdOK", "cmdCancel",
// "cmdAbort", "cmdRetry", "cmdIgnore", "cmdYes" and "cmdNo".

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"

namespace platform::ui {

class MessageBoxForm final : public Form {
 public:
  // The box for `request`, captioned `title`, laid out and not loaded.
  MessageBoxForm(const MessageBoxRequest& request, std::string_view title, EventLoop& loop);

  const std::string& Prompt() const { return prompt_; }
  // The button that closed the box; nullopt while it has not closed.
  std::optional<MsgBoxResult> Answer() const { return answer_; }

 private:
  void Close(MsgBoxResult answer);

  std::string prompt_;
  MsgBoxResult default_button_;
  std::optional<MsgBoxResult> escape_button_;  // the button Escape presses, if any
  std::optional<MsgBoxResult> answer_;
};

// The sink that shows every box as a MessageBoxForm, modally on the current event loop. It
// installs itself while it lives and puts the previous sink back.
class FormMessageBoxes final : public MessageBoxSink {
 public:
  // `default_title` captions the boxes that ask for the default title.
  explicit FormMessageBoxes(std::string default_title);
  ~FormMessageBoxes() override;
  FormMessageBoxes(const FormMessageBoxes&) = delete;
  FormMessageBoxes& operator=(const FormMessageBoxes&) = delete;

  void SetDefaultTitle(std::string_view title) { default_title_ = title; }

  // Told of each box as it opens.
  std::function<void(const MessageBoxRequest& request)> on_show;

  MsgBoxResult Show(const MessageBoxRequest& request) override;

 private:
  std::string default_title_;
  MessageBoxSink* previous_;
};

}  // namespace platform::ui
