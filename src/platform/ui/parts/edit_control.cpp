/*
 * Turns keys, typed characters, mouse presses and clipboard work into calls on the EditBuffer, and
 * measures and paints one line of its text for the owner. Every user edit goes through Edited,
 * which runs the owner's callback only when the buffer reports a change. A selection the user
 * stretches with Shift, drags or double-clicks is offered as the primary selection. selecting_
 * links the mouse calls: a left press sets it, moves stretch the selection while it holds, and the
 * left release clears it.
 */
#include "platform/ui/parts/edit_control.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

// The clipboard is reached through the owner's parent form's event loop, so the controls of one
// loop share it.
Clipboard& EditControl::TheClipboard() const { return owner_.Parent().Loop().Clipboard(); }

// Edits return false when nothing changed, such as Backspace at the start or a full limit. Then no
// Change is raised.
void EditControl::Edited(bool changed) {
  if (changed) edited_();
}

bool EditControl::KeyDown(std::int16_t key_code, std::int16_t shift) {
  const bool extend = (shift & vbShiftMask) != 0;
  // Ctrl counts only without Alt: both masks are taken and must equal Ctrl alone. Shift is left
  // out, so Ctrl+Shift+Right still moves by word.
  const bool ctrl = (shift & (vbCtrlMask | vbAltMask)) == vbCtrlMask;
  const std::size_t caret = buffer_.Caret();
  const bool selected = buffer_.SelectionStart() != buffer_.SelectionEnd();
  switch (key_code) {
    case vbKeyLeft:
      if (ctrl) {
        MoveCaret(buffer_.PreviousWordStart(caret), extend);
      } else {
        // A plain Left with a selection collapses it to its start instead of stepping, so [1, 3)
        // becomes caret 1. With Shift the caret steps one position.
        MoveCaret(selected && !extend ? buffer_.SelectionStart() : buffer_.PreviousPosition(caret),
                  extend);
      }
      return true;
    case vbKeyRight:
      if (ctrl) {
        MoveCaret(buffer_.NextWordStart(caret), extend);
      } else {
        MoveCaret(selected && !extend ? buffer_.SelectionEnd() : buffer_.NextPosition(caret),
                  extend);
      }
      return true;
    case vbKeyHome: MoveCaret(0, extend); return true;
    // Home and End go to the whole text's first and last position, 0 and its byte size.
    case vbKeyEnd: MoveCaret(buffer_.Text().size(), extend); return true;
    case vbKeyDelete:
      if (extend) {
        Cut();
      } else {
        Edited(buffer_.DeleteForward());
      }
      return true;
    case vbKeyInsert:
      // Ctrl+Insert copies, Shift+Insert pastes, and a plain Insert is taken and does nothing.
      if (ctrl) {
        Copy();
      } else if (extend) {
        Paste(Clipboard::Selection::kClipboard);
      }
      return true;
    case 'X':
    case 'C':
    case 'V':
    case 'Z':
      // The letters act only with Ctrl alone. With Shift or Alt they return false and stay the
      // owner's, so Ctrl+Shift+V pastes nothing.
      if (!ctrl || extend) return false;
      if (key_code == 'X') Cut();
      if (key_code == 'C') Copy();
      if (key_code == 'V') Paste(Clipboard::Selection::kClipboard);
      if (key_code == 'Z') Edited(buffer_.Undo());
      return true;
    default: return false;
  }
}

void EditControl::MoveCaret(std::size_t to, bool extend) {
  buffer_.MoveCaret(to, extend);
  if (extend) OfferSelection();
}

void EditControl::Type(char32_t character, std::int16_t key_ascii) {
  if (key_ascii == 0) return;
  // While KeyPress left the key unchanged, the full character is kept, so a UTF-8 buffer gets it
  // even when its ANSI form was '?'. A replaced key is typed as the ANSI character it names.
  if (key_ascii != KeyAsciiOf(character)) {
    character = text::CodePointOfAnsi(static_cast<char>(key_ascii));
  }
  Edited(buffer_.Type(character));
}

void EditControl::Cut() {
  // Copy runs first, while the selection still holds the text. In a read-only buffer the copy
  // happens and the cut changes nothing.
  Copy();
  Edited(buffer_.Cut());
}

void EditControl::Copy() const {
  if (buffer_.SelectionStart() == buffer_.SelectionEnd()) return;
  TheClipboard().SetText(Clipboard::Selection::kClipboard, buffer_.CopyText());
}

void EditControl::Paste(Clipboard::Selection selection) {
  // A read-only buffer returns before the clipboard is read. An empty optional means there is
  // nothing to paste.
  if (buffer_.ReadOnly()) return;
  if (const std::optional<std::string> text = TheClipboard().Text(selection)) {
    Edited(buffer_.Paste(*text));
  }
}

void EditControl::OfferSelection() const {
  if (buffer_.SelectionStart() == buffer_.SelectionEnd()) return;
  TheClipboard().SetText(Clipboard::Selection::kPrimary, buffer_.CopyText());
}

void EditControl::MouseDown(std::int16_t button, std::int16_t shift, std::size_t position) {
  if (button == vbLeftButton) {
    // The press also starts a drag. The selection is offered on the release, not here.
    buffer_.MoveCaret(position, (shift & vbShiftMask) != 0);
    selecting_ = true;
  } else if (button == vbMiddleButton && !buffer_.ReadOnly()) {
    // The caret collapses to the pressed position before the paste, so the primary text goes in
    // there.
    buffer_.MoveCaret(position, false);
    Paste(Clipboard::Selection::kPrimary);
  }
}

void EditControl::DoubleClick(std::size_t character) {
  const EditBuffer::Span word = buffer_.WordAround(character);
  buffer_.Select(word.start, word.end);
  OfferSelection();
}

void EditControl::MouseMove(std::size_t position) {
  if (selecting_) buffer_.MoveCaret(position, true);
}

void EditControl::MouseUp(std::int16_t button) {
  if (button != vbLeftButton || !selecting_) return;
  selecting_ = false;
  OfferSelection();
}

std::size_t EditControl::PositionAt(std::size_t from, std::size_t length, int x, Snap snap) const {
  const std::string_view line = std::string_view(buffer_.Text()).substr(from, length);
  // edges holds each character's left edge and then the line's end, so edges[i + 1] - edges[i] is
  // character i's width.
  const std::vector<int> edges = draw::CharacterEdges(owner_.Font(), line, buffer_.Coding());
  std::size_t character = 0;
  // NextCharacter moves `at` past one whole character, so the returned positions are always
  // character starts.
  for (std::size_t at = 0; at < line.size(); ++character) {
    const std::size_t start = at;
    text::NextCharacter(buffer_.Coding(), line, at);
    const int pen = edges[character];
    const int width = edges[character + 1] - pen;
    // For a character at pen 10 that is 8 wide: under kNearest, x = 13 returns its start (13 < 14)
    // and x = 15 passes on. kBefore returns it up to x = 17, and kAfter only up to x = 10.
    const bool here = snap == Snap::kNearest  ? x < pen + width / 2
                      : snap == Snap::kBefore ? x < pen + width
                                              : x <= pen;
    if (here) return from + start;
  }
  return from + line.size();
}

// position must be at or after from. The answer is the width of the text between them in the
// owner's font.
int EditControl::OffsetOf(std::size_t from, std::size_t position) const {
  return draw::TextExtent(owner_.Font(),
                          std::string_view(buffer_.Text()).substr(from, position - from),
                          buffer_.Coding())
      .cx;
}

void EditControl::PaintLine(draw::Surface& surface, std::size_t from, std::size_t length,
                            const draw::Rect& line) const {
  const std::string_view shown = std::string_view(buffer_.Text()).substr(from, length);
  constexpr unsigned kFlags =
      draw::DT_LEFT | draw::DT_BOTTOM | draw::DT_SINGLELINE | draw::DT_NOPREFIX;
  surface.SetFont(owner_.Font());
  surface.SetTextColor(owner_.IsEnabledEffectively() ? draw::ResolveColor(owner_.ForeColor())
                                                     : draw::GetSysColor(draw::COLOR_GRAYTEXT));
  surface.DrawText(shown, line, kFlags, buffer_.Coding());
  // Without the keyboard only the text is drawn, with no highlight or caret.
  if (!owner_.HasKeyboard()) return;
  const std::size_t to = from + length;
  // The selection is clamped to this line: for line [10, 20) and selection [5, 14), [10, 14) is
  // highlighted. A selection wholly elsewhere clamps to an empty range.
  const std::size_t start = std::clamp(buffer_.SelectionStart(), from, to);
  const std::size_t end = std::clamp(buffer_.SelectionEnd(), from, to);
  if (start < end) {
    const int left = line.left + OffsetOf(from, start);
    const draw::Rect selected =
        draw::Intersect({left, line.top, left + OffsetOf(start, end), line.bottom}, line);
    surface.FillRect(selected, draw::GetSysColor(draw::COLOR_HIGHLIGHT));
    surface.SetTextColor(draw::GetSysColor(draw::COLOR_HIGHLIGHTTEXT));
    // The selected text is drawn again over the fill in the highlight text colour.
    surface.DrawText(std::string_view(buffer_.Text()).substr(start, end - start),
                     {left, line.top, selected.right, line.bottom}, kFlags, buffer_.Coding());
  }
  const std::size_t caret = buffer_.Caret();
  // The range includes `to`, so a caret at the line's end is drawn after its last character.
  if (caret < from || caret > to) return;
  const int x = line.left + OffsetOf(from, caret);
  surface.Line(x, line.top + 1, x, line.bottom - 1, draw::ResolveColor(owner_.ForeColor()));
}

}  // namespace platform::ui
