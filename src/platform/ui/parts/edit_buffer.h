#pragma once
// The text of an edit control with its caret, its selection and one level of undo, and what the
// user's edits do to it, as the platform's edit control does them. Typing and pasting replace
// the selection, cut to MaxLength characters (0: no limit); Backspace and Delete remove the
// selection, else the character before or after the caret (a line break CR LF as one); a
// read-only buffer takes no edit. Undo takes back the last edit, selecting what it put back, and
// undoing again takes back the undo. Typing on where the last typing ended adds to the same edit,
// and so do deletions that border on the last one.
//
// The text is in the buffer's coding: ANSI, where a character the code page lacks becomes "?",
// or UTF-8, which takes any character and is kept valid. Positions are byte offsets at the start
// of a character; the clipboard's texts are UTF-8 with LF line breaks.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/coding.h"

namespace platform::ui {

class EditBuffer {
 public:
  explicit EditBuffer(text::Coding coding = text::Coding::kAnsi) : coding_(coding) {}

  text::Coding Coding() const { return coding_; }
  // The text converts to the new coding; nothing is left to undo.
  void SetCoding(text::Coding coding);
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length) { max_length_ = length; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  // A multi-line buffer takes line breaks; a single-line one pastes the first line only.
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line) { multi_line_ = multi_line; }

  const std::string& Text() const { return text_; }
  std::size_t SelectionStart() const { return std::min(anchor_, caret_); }
  std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  std::size_t Caret() const { return caret_; }
  std::string_view SelectedText() const;

  // Where the character after (before) the one at `at` starts, CR LF counted as one.
  std::size_t NextPosition(std::size_t at) const;
  std::size_t PreviousPosition(std::size_t at) const;
  // Where Ctrl+Right (Ctrl+Left) takes the caret from `at`: the start of the next word (of the
  // word at or before `at`). Words are broken at blanks and tabs, which a move to the right
  // passes over, and at line breaks, which stop a move at the line's end and its start.
  std::size_t NextWordStart(std::size_t at) const;
  std::size_t PreviousWordStart(std::size_t at) const;
  // What a double click on the character at `at` selects: the word that holds it with the blanks
  // after it, as far as Ctrl+Right goes; on blanks, the word before them and the blanks; past a
  // line's end, the line's last word. Nothing (start == end) on an empty line.
  struct Span {
    std::size_t start;
    std::size_t end;
  };
  Span WordAround(std::size_t at) const;
  // Moves the caret (to the text's end at most), stretching the selection from where it was
  // anchored when `extend`, else leaving nothing selected.
  void MoveCaret(std::size_t to, bool extend);
  // Selects from `anchor` to `caret` (each kept inside the text).
  void Select(std::size_t anchor, std::size_t caret);

  // The program's changes, which leave nothing to undo and know no limit: the whole text (the
  // caret at its start), or the selection (the caret after the new text). They answer whether
  // the text changed.
  bool SetText(std::string_view text);
  bool SetSelectedText(std::string_view text);

  // The user's edits; each answers whether the text changed.
  // A character typed: Backspace deletes backwards, Enter breaks the line of a multi-line
  // buffer, other control characters type nothing.
  bool Type(char32_t character);
  bool DeleteBackward();
  bool DeleteForward();
  // Removes the selection (its text goes to the clipboard first: CopyText).
  bool Cut();
  // Replaces the selection by clipboard text.
  bool Paste(std::string_view utf8);
  bool Undo();
  bool CanUndo() const { return !undo_.removed.empty() || undo_.inserted > 0; }

  // The selection as clipboard text.
  std::string CopyText() const;

 private:
  // What Undo puts back: at `at`, the `inserted` bytes there are replaced by `removed`.
  struct UndoRecord {
    std::size_t at = 0;
    std::string removed;
    std::size_t inserted = 0;
  };

  // The user's replacement of the selection, cut to the limit and recorded for undo.
  bool Replace(std::string_view text);
  // Replaces the selection, the caret after the new text; answers whether the text changed.
  bool ReplaceSelection(std::string_view text);
  // Takes the replacement of `removed` at `at` by `inserted` bytes into the undo record.
  void Record(std::size_t at, std::string_view removed, std::size_t inserted);
  std::size_t Clamped(std::size_t at) const;

  text::Coding coding_;
  std::string text_;
  std::size_t anchor_ = 0;  // where the selection started; the caret is its other end
  std::size_t caret_ = 0;
  int max_length_ = 0;
  bool read_only_ = false;
  bool multi_line_ = false;
  UndoRecord undo_;
};

}  // namespace platform::ui
