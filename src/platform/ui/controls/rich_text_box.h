#pragma once
// RichTextBox: takes RTF (TextRTF) and keeps its plain text and its runs of formatting. Setting
// Text replaces the content with plain text in the format of the first character (the box's
// own font and colour when it was empty). A content change raises Change and shows the text
// from its top.
//
// Content may also be set from a named source that the box builds only when something reads,
// lays out or paints it, as long as the box is not shown and has no Change handler (then
// nothing can tell); otherwise it is built at once. A source other than the one the box shows
// counts as a change of content.
//
// The text wraps at the box's width. With ScrollBars asking for a vertical bar (rtfVertical or
// rtfBoth; the horizontal bar has nothing to scroll, since the text wraps), the bar shows while
// the text runs past the bottom; the mouse works it, the wheel scrolls three lines a notch, Page
// Up and Page Down a page.
//
// The box has a caret, which it shows while it has the keyboard: new content puts it at the
// start, a click where it is pressed, and the keys move it: Left and Right a character (a line
// break as one), Up and Down a line, Home and End to the line's start and end, Ctrl+Home and
// Ctrl+End to the text's, Page Up and Page Down with the page. The view follows it, a line at a
// time. Its text cannot be selected.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/form/control.h"
#include "platform/ui/parts/scroll_bar.h"
#include "platform/ui/rtf/rtf_reader.h"

namespace platform::ui {

class RichTextBox final : public Control {
 public:
  RichTextBox(ControlKey key, Form& form, std::string name, int index);

  // Reads the document; a text that is not RTF shows as plain text.
  void SetTextRTF(std::string_view rtf);
  const std::string& Text() const { return Built().text; }
  void SetText(std::string_view text);
  const std::vector<rtf::Run>& Runs() const { return Built().runs; }
  // The whole content, text and runs, as TextRTF gives and takes it.
  const rtf::RichText& Content() const { return Built(); }
  void SetContent(rtf::RichText content) { Replace(std::move(content)); }

  // Builds the content of a source; the same source always builds the same content.
  using Builder = std::function<rtf::RichText(std::string_view source)>;
  // The content becomes `build(source)`, built when it is first needed. Nothing happens when
  // the box already shows `source`.
  void SetContentSource(std::string source, Builder build);
  // Whether the content is the one last set from `source`, not changed since.
  bool ShowsSource(std::string_view source) const { return source_ == source; }

  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  // One of ScrollBarsSetting (rtfNone 0 to rtfBoth 3).
  int ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(int setting);

  // The caret's place in the text, in characters.
  int SelStart() const { return static_cast<int>(caret_); }

  // The pixels scrolled from the top, and whether the vertical bar shows.
  int ScrollTop() const;
  bool HasVerticalBar() const;

  std::function<void()> on_change;

  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) override;
  bool HandleMouseWheel(int notches) override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  // One piece of a run placed on a line.
  struct Piece {
    const rtf::Run* run;
    std::string_view text;
    int x;
  };
  // A line of the text: where it shows and what of the text it holds, [start, end) without its
  // line break.
  struct Line {
    int top;
    int height;
    std::size_t start;
    std::size_t end;
    std::vector<Piece> pieces;
  };
  // Where a place of the text shows: its line, and the pixels from the box's left edge.
  struct Place {
    std::size_t line;
    int x;
  };

  // The font a run is drawn in.
  draw::Font FontOf(const rtf::CharFormat& format) const;
  void Replace(rtf::RichText content);
  // The content, built first when it waits for its source.
  const rtf::RichText& Built() const;
  // The text laid out in lines that fit `width` pixels from the left margin.
  std::vector<Line> LayOut(int right) const;
  // Lays the text out, showing the vertical bar when it is asked for and needed, and brings the
  // bar up to date.
  std::vector<Line> Synced() const;
  Place PlaceOf(const std::vector<Line>& lines, std::size_t position) const;
  // The line at `y`, pixels of the content from its top.
  static std::size_t LineAt(const std::vector<Line>& lines, int y);
  // The place on a line nearest to `x`, no further than the end that the caret takes on it.
  std::size_t PositionOnLine(const std::vector<Line>& lines, std::size_t line, int x) const;
  // Puts the caret at `position` and scrolls a line at a time to show it.
  void MoveCaret(const std::vector<Line>& lines, std::size_t position);

  mutable rtf::RichText content_;
  std::optional<std::string> source_;  // what the content was set from, if a source
  mutable Builder build_;              // set while the content waits for its source
  bool locked_ = false;
  int scroll_bars_ = vbSBNone;
  mutable ScrollBar vertical_{ScrollBar::Orientation::kVertical, *this};
  mutable bool vertical_shown_ = false;
  std::size_t caret_ = 0;
};

}  // namespace platform::ui
