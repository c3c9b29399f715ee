/*
 * Keeps the text as bytes with two positions, anchor_ and caret_, whose ordered pair is the
 * selection. Positions set from outside go through Clamped. User edits go through Replace, which
 * applies read-only and MaxLength and calls Record before ReplaceSelection changes the text.
 * Program changes skip both and clear undo_. Undo swaps the record's bytes back into the text and
 * stores the inverse, so a second Undo redoes the edit.
 */
#include "platform/ui/parts/edit_buffer.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace platform::ui {
namespace {

// Clamped steps back over bytes of the form 10xxxxxx, so a position lands on a character's first
// byte.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// What separates words: blanks, and the line breaks' bytes. Each is a byte of its own in either
// coding.
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
bool IsWordBreak(char byte) { return IsBlank(byte) || byte == '\r' || byte == '\n'; }

// Clipboard text as the buffer's lines take it: every line break CR LF, or the first line only.
std::string WithLineBreaks(std::string_view text, bool multi_line) {
  // Each CR, LF or CR LF becomes one CR LF, so "a\nb\r\nc\rd" becomes "a\r\nb\r\nc\r\nd". A
  // single-line buffer keeps only the text before the first CR or LF.
  if (!multi_line) return std::string(text.substr(0, text.find_first_of("\r\n")));
  std::string broken;
  broken.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') {
      broken += text[at];
      continue;
    }
    broken += "\r\n";
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  return broken;
}

}  // namespace

void EditBuffer::SetCoding(text::Coding coding) {
  if (coding == coding_) return;
  // Converting through UTF-8 works for any pair of codings. The old positions and undo bytes no
  // longer match the new bytes, which is why they are reset.
  text_ = text::FromUtf8(coding, text::ToUtf8(coding_, text_));
  coding_ = coding;
  anchor_ = caret_ = 0;
  undo_ = {};
}

std::string_view EditBuffer::SelectedText() const {
  return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

std::size_t EditBuffer::Clamped(std::size_t at) const {
  at = std::min(at, text_.size());
  while (at > 0 && at < text_.size() && IsContinuation(text_[at])) --at;
  // A position between CR and LF moves back before the CR, so 2 in "a\r\nb" becomes 1.
  if (at > 0 && at < text_.size() && text_[at - 1] == '\r' && text_[at] == '\n') --at;
  return at;
}

std::size_t EditBuffer::NextPosition(std::size_t at) const {
  if (at >= text_.size()) return text_.size();
  if (text_.compare(at, 2, "\r\n") == 0) return at + 2;
  text::NextCharacter(coding_, text_, at);
  return at;
}

std::size_t EditBuffer::PreviousPosition(std::size_t at) const {
  if (at >= 2 && text_.compare(at - 2, 2, "\r\n") == 0) return at - 2;
  return text::PreviousCharacterStart(coding_, text_, at);
}

std::size_t EditBuffer::NextWordStart(std::size_t at) const {
  at = Clamped(at);
  if (text_.compare(at, 2, "\r\n") == 0) {
    at += 2;
  } else {
    while (at < text_.size() && !IsWordBreak(text_[at])) ++at;
  }
  while (at < text_.size() && IsBlank(text_[at])) ++at;
  return at;
}

std::size_t EditBuffer::PreviousWordStart(std::size_t at) const {
  at = Clamped(at);
  const std::size_t word_end = at;
  while (at > 0 && IsBlank(text_[at - 1])) --at;
  // If no blanks were skipped, a caret at a line's start goes back over the CR LF to the end of
  // the previous line; after blanks it stops at the line's start. In "ab\r\ncd", starting from 4
  // gives 2, and starting from 2 gives 0.
  if (at >= 2 && text_.compare(at - 2, 2, "\r\n") == 0) return at == word_end ? at - 2 : at;
  while (at > 0 && !IsWordBreak(text_[at - 1])) --at;
  return at;
}

EditBuffer::Span EditBuffer::WordAround(std::size_t at) const {
  at = Clamped(at);
  // On a line break, or at the end of the text, the click counts as being on the line's last
  // character; an empty line selects nothing.
  if (at == text_.size() || text_[at] == '\r' || text_[at] == '\n') {
    if (at == 0 || text_[at - 1] == '\r' || text_[at - 1] == '\n') return {at, at};
    at = PreviousPosition(at);
  }
  // Searching backward from one character later keeps a click on a word's first character inside
  // that word.
  return {PreviousWordStart(NextPosition(at)), NextWordStart(at)};
}

void EditBuffer::MoveCaret(std::size_t to, bool extend) {
  caret_ = Clamped(to);
  if (!extend) anchor_ = caret_;
}

void EditBuffer::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = Clamped(anchor);
  caret_ = Clamped(caret);
}

bool EditBuffer::SetText(std::string_view text) {
  const std::string valid =
      coding_ == text::Coding::kUtf8 ? text::ValidUtf8(text) : std::string(text);
  anchor_ = caret_ = 0;
  undo_ = {};
  // The caret and the undo record are reset even when the text is unchanged.
  if (valid == text_) return false;
  text_ = valid;
  return true;
}

bool EditBuffer::SetSelectedText(std::string_view text) {
  undo_ = {};
  return ReplaceSelection(coding_ == text::Coding::kUtf8 ? text::ValidUtf8(text)
                                                         : std::string(text));
}

bool EditBuffer::ReplaceSelection(std::string_view text) {
  const std::size_t start = SelectionStart();
  const bool changed = text != SelectedText();
  text_.replace(start, SelectionEnd() - start, text);
  anchor_ = caret_ = start + text.size();
  return changed;
}

bool EditBuffer::Replace(std::string_view text) {
  if (read_only_) return false;
  if (max_length_ > 0) {
    const std::size_t kept =
        text::CharacterCount(coding_, text_) - text::CharacterCount(coding_, SelectedText());
    const auto limit = static_cast<std::size_t>(max_length_);
    // Only as many characters are kept as the limit leaves after the unselected text. With
    // MaxLength 5 and 4 other characters, "xy" inserts just "x"; with nothing left, the text is
    // empty and, if nothing is selected, no edit happens.
    text = text.substr(0, text::OffsetOfCharacter(coding_, text, limit - std::min(limit, kept)));
  }
  if (text.empty() && anchor_ == caret_) return false;
  Record(SelectionStart(), SelectedText(), text.size());
  return ReplaceSelection(text);
}

void EditBuffer::Record(std::size_t at, std::string_view removed, std::size_t inserted) {
  if (!removed.empty()) {
    // Deletions merge only into a record that is a pure removal. Delete again at the same place
    // appends; a Backspace that ends where the record began prepends and moves at back.
    const bool deleting = undo_.inserted == 0 && !undo_.removed.empty();
    if (deleting && at == undo_.at) {
      undo_.removed += removed;  // Delete again
    } else if (deleting && at + removed.size() == undo_.at) {
      undo_.removed.insert(0, removed);  // Backspace again
      undo_.at = at;
    } else {
      undo_ = {at, std::string(removed), 0};
    }
  }
  if (inserted == 0) return;
  // An insertion joins the record when it starts at the record's position (typing over what was
  // just removed) or at the end of the bytes it already inserted.
  if (at == undo_.at || (undo_.inserted > 0 && at == undo_.at + undo_.inserted)) {
    undo_.inserted += inserted;  // typing on, or over what was just removed
  } else {
    undo_ = {at, {}, inserted};
  }
}

bool EditBuffer::Type(char32_t character) {
  if (character == U'\b') return DeleteBackward();
  if (character == U'\r') return multi_line_ && Replace("\r\n");
  // Other control characters and DEL type nothing, and Enter in a single-line buffer also answers
  // false.
  if (character < U' ' || character == U'\x7F') return false;
  std::string typed;
  text::AppendCharacter(typed, coding_, character);
  return Replace(typed);
}

bool EditBuffer::DeleteBackward() {
  if (read_only_) return false;
  if (anchor_ == caret_) {
    if (caret_ == 0) return false;
    anchor_ = PreviousPosition(caret_);
  }
  return Replace("");
}

bool EditBuffer::DeleteForward() {
  if (read_only_) return false;
  if (anchor_ == caret_) {
    if (caret_ == text_.size()) return false;
    anchor_ = NextPosition(caret_);
  }
  return Replace("");
}

bool EditBuffer::Cut() { return anchor_ != caret_ && Replace(""); }

bool EditBuffer::Paste(std::string_view utf8) {
  const std::string text = WithLineBreaks(text::FromUtf8(coding_, utf8), multi_line_);
  return !text.empty() && Replace(text);
}

bool EditBuffer::Undo() {
  if (read_only_ || !CanUndo()) return false;
  const UndoRecord undone = std::move(undo_);
  // The bytes about to be replaced become the new record's removed text, so the next Undo puts
  // them back.
  std::string put_back = text_.substr(undone.at, undone.inserted);
  const bool changed = put_back != undone.removed;
  text_.replace(undone.at, undone.inserted, undone.removed);
  undo_ = {undone.at, std::move(put_back), undone.removed.size()};
  anchor_ = undone.at;
  caret_ = undone.at + undone.removed.size();
  return changed;
}

std::string EditBuffer::CopyText() const {
  // The reverse of Paste's conversion: UTF-8 with LF line breaks.
  return text::Replace(text::ToUtf8(coding_, SelectedText()), "\r\n", "\n");
}

}  // namespace platform::ui
