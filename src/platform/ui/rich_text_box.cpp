/*
 * Keeps a rich text box's content as plain text plus formatted runs, and paints it with simple
 * word wrapping. SetText and SetTextRTF both go through Replace, which fires on_change only when
 * the text or the runs differ. Paint walks the runs in order and splits each into line breaks and
 * words with their trailing blanks. A word that would cross the right margin wraps to the next
 * line.
 */
#include "platform/ui/rich_text_box.h"

#include <algorithm>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {
namespace {

constexpr int kMargin = 2;

// The next piece to lay out from `at`: a line break (CR LF, CR or LF), or a word with the
// blanks after it, never past `end`.
std::size_t PieceEnd(std::string_view text, std::size_t at, std::size_t end) {
  // CR LF counts as one break only when both characters lie inside `end`; for example, "\r\n"
  // gives at+2 and a lone "\r" gives at+1.
  if (text[at] == '\r') return at + 1 < end && text[at + 1] == '\n' ? at + 2 : at + 1;
  if (text[at] == '\n') return at + 1;
  std::size_t i = at;
  while (i < end && text[i] != ' ' && text[i] != '\r' && text[i] != '\n') ++i;
  while (i < end && text[i] == ' ') ++i;
  return i;
}

}  // namespace

RichTextBox::RichTextBox(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void RichTextBox::SetTextRTF(std::string_view rtf) { Replace(rtf::ReadRtf(rtf)); }

void RichTextBox::SetText(std::string_view text) {
  rtf::RichText content;
  content.text = text;
  rtf::CharFormat format;
  if (!content_.runs.empty()) {
    format = content_.runs.front().format;
  } else {
    format.font_name = Font().name;
    // Points become rounded half points: 8.25 points gives 16.5 + 0.5 = 17.
    format.half_points = static_cast<int>(Font().size * 2 + 0.5);
    format.bold = Font().bold;
  }
  // Empty text keeps no run, so a later SetText falls back to the box's own font.
  if (!text.empty()) content.runs.push_back({0, text.size(), format});
  Replace(std::move(content));
}

void RichTextBox::Replace(rtf::RichText content) {
  const bool changed = content.text != content_.text || content.runs != content_.runs;
  content_ = std::move(content);
  if (changed && on_change) on_change();
}

draw::Font RichTextBox::FontOf(const rtf::CharFormat& format) const {
  draw::Font font = Font();
  if (!format.font_name.empty()) font.name = format.font_name;
  font.size = format.Points();
  font.bold = format.bold;
  font.italic = format.italic;
  font.underline = format.underline;
  return font;
}

void RichTextBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const std::string_view text = content_.text;
  const int right = surface.Width() - kMargin;
  int x = kMargin;
  int y = kMargin;
  int line_height = 0;
  for (const rtf::Run& run : content_.runs) {
    surface.SetFont(FontOf(run.format));
    surface.SetTextColor(run.format.color ? *run.format.color : draw::ResolveColor(ForeColor()));
    // Clamped to the text length, so a run that claims to reach past the end cannot read beyond
    // it.
    const std::size_t end = std::min(run.start + run.length, text.size());
    for (std::size_t at = run.start; at < end;) {
      const std::size_t next = PieceEnd(text, at, end);
      const std::string_view piece = text.substr(at, next - at);
      at = next;
      const draw::Size extent = surface.TextExtent(piece);
      // A break moves down by the line's tallest piece, or by the break's own height when the line
      // was empty.
      if (piece.front() == '\r' || piece.front() == '\n') {
        y += std::max(line_height, extent.cy);
        x = kMargin;
        line_height = 0;
        continue;
      }
      // A word wraps only when it is not first on its line, so an overlong word still draws
      // instead of looping over empty lines.
      if (x > kMargin && x + extent.cx > right) {
        y += line_height;
        x = kMargin;
        line_height = 0;
      }
      if (run.format.highlight) {
        surface.FillRect(draw::Rect::FromXywh(x, y, extent.cx, extent.cy), *run.format.highlight);
      }
      x += surface.TextOut(x, y, piece);
      line_height = std::max(line_height, extent.cy);
    }
  }
}

}  // namespace platform::ui
