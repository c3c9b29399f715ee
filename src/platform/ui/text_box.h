#pragma once
// TextBox: an editable text with a caret and a selection. Setting Text to a different text
// raises Change, as every edit does. Typing replaces the selection; Backspace and Delete
// remove; Left, Right, Home and End move the caret and, with Shift, stretch the selection. A
// multi-line box takes Enter as CR LF. A locked box takes no edits, and MaxLength (0: none)
// limits what typing can add.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace platform::ui {

class TextBox final : public Control {
 public:
  TextBox(ControlKey key, Form& form, std::string name, int index);

  const std::string& Text() const { return text_; }
  // The caret goes to the start, the selection is emptied.
  void SetText(std::string_view text);

  // Caret position and selection, in characters; SelStart beyond the text goes to its end.
  int SelStart() const { return static_cast<int>(sel_start_); }
  void SetSelStart(int start);
  int SelLength() const { return static_cast<int>(sel_length_); }
  // Run-time error 380 for a negative length; a length beyond the text stops at its end.
  void SetSelLength(int length);
  std::string SelText() const { return text_.substr(sel_start_, sel_length_); }
  // Replaces the selection; the caret goes after the new text.
  void SetSelText(std::string_view text);

  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length) { max_length_ = length; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line) { multi_line_ = multi_line; }

  std::function<void()> on_change;

  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleKeyPress(std::int16_t key_ascii) override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  // Replaces the selection by `text` (cut to MaxLength when typed) and raises Change.
  void ReplaceSelection(std::string_view text, bool typed);
  void MoveCaret(std::size_t to, bool extend);
  std::size_t Caret() const { return caret_at_start_ ? sel_start_ : sel_start_ + sel_length_; }

  std::string text_;
  std::size_t sel_start_ = 0;
  std::size_t sel_length_ = 0;
  bool caret_at_start_ = false;  // the caret is at the selection's start (a leftward stretch)
  int max_length_ = 0;
  bool locked_ = false;
  bool multi_line_ = false;
};

}  // namespace platform::ui
