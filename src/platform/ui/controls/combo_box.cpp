/*
 * Implements the combo box with an editable line and a drop-down list. ComboBox owns a DropDown
 * pop-up that the parent form shows while it is open; the pop-up keeps its own scroll bar and
 * highlighted item, and ComboBox's mouse, key and focus handlers open, steer and close it. The
 * text lives in the EditControl buffer: SetText, SetListIndex and user edits all end by updating
 * that buffer and the list's selection. Synced recomputes the scroll bar's range and place from
 * the current item count, and most DropDown methods call it first, since items can change while
 * the list is closed.
 */
#include "platform/ui/controls/combo_box.h"

#include <algorithm>

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"
#include "platform/ui/form/popup.h"
#include "platform/ui/parts/scroll_bar.h"

namespace platform::ui {

// The list that drops down: up to kDropDownRows items in a framed box, a scroll bar for more.
class ComboBox::DropDown final : public Popup {
 public:
  explicit DropDown(ComboBox& combo) : combo_(combo) {}

  bool IsOpen() const { return open_; }
  int Highlighted() const { return highlighted_; }

  // The first item shown; the list keeps it while closed.
  int TopIndex() const { return Synced().Position(); }
  void SetTopIndex(int index) {
    // Runs first so the position is set against the current range.
    Synced();
    scroll_.SetPosition(index);
  }

  void Open() {
    open_ = true;
    // Opening starts from the current selection (or -1), highlighted and scrolled into view,
    // before the form shows the pop-up.
    Highlight(combo_.ListIndex());
    combo_.Parent().OpenPopup(*this);
  }

  void Close() {
    open_ = false;
    // Ends any drag of the scroll bar that was in progress when the list closed.
    scroll_.MouseUp();
    combo_.Parent().ClosePopup(*this);
  }

  // The highlighted item becomes the selection.
  void Choose() {
    // The highlight is read before Close, and SetListIndex runs after it, so the Click handler
    // finds the list already closed.
    const int chosen = highlighted_;
    Close();
    if (chosen >= 0) combo_.SetListIndex(chosen);
  }

  // Highlights an item (-1: none) and scrolls it into view.
  void Highlight(int item) {
    highlighted_ = item;
    Synced();
    if (item < 0) return;
    // Scrolls only as far as needed. For example, with 20 items and 8 rows at position 0,
    // highlighting 12 sets position 5, showing items 5 to 12; highlighting 3 then sets position 3.
    if (item < scroll_.Position()) scroll_.SetPosition(item);
    if (item >= scroll_.Position() + Rows()) scroll_.SetPosition(item - Rows() + 1);
  }

  // --- Popup ---
  Control& Owner() const override { return combo_; }

  draw::Rect Bounds() const override {
    const draw::Rect box = combo_.PixelBounds();
    // Rows times the text height, plus one frame pixel at the top and one at the bottom.
    const int height = Rows() * RowHeight() + 2;
    // Drops below the box when that fits within the form; otherwise it goes above, held at 0. For
    // example, with the box top at 30 and a height of 98, top becomes 0 and the list covers the
    // box.
    const bool room_below = box.bottom + height <= combo_.Parent().PixelHeight();
    const int top = room_below ? box.bottom : std::max(0, box.top - height);
    return draw::Rect::FromXywh(box.left, top, box.Width(), height);
  }

  void Paint(draw::Surface& surface) const override {
    Synced();
    surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                      draw::GetSysColor(draw::COLOR_WINDOWFRAME));
    surface.SetFont(combo_.Font());
    // Paints only the rows in view: from the scroll position, at most Rows() items, and never past
    // the last item.
    for (int item = scroll_.Position();
         item < combo_.ListCount() && item < scroll_.Position() + Rows(); ++item) {
      const draw::Rect row = RowBounds(item);
      const bool lit = item == highlighted_;
      if (lit) surface.FillRect(row, draw::GetSysColor(draw::COLOR_HIGHLIGHT));
      surface.SetTextColor(lit ? draw::GetSysColor(draw::COLOR_HIGHLIGHTTEXT)
                               : draw::GetSysColor(draw::COLOR_WINDOWTEXT));
      surface.DrawText(combo_.List(item), row.Offset(2, 0),
                       draw::DT_LEFT | draw::DT_SINGLELINE | draw::DT_NOPREFIX);
    }
    scroll_.Paint(surface);
  }

  void MouseDown(int x, int y) override {
    Synced();
    // A press that the scroll bar takes does not move the highlight.
    if (scroll_.MouseDown(x, y)) return;
    if (const int item = ItemAt(x, y); item >= 0) highlighted_ = item;
  }

  void MouseMove(int x, int y) override {
    // While the thumb is held, moves drag the scroll bar and leave the highlight where it is.
    if (scroll_.Held()) {
      scroll_.MouseMove(x, y);
    } else if (const int item = ItemAt(x, y); item >= 0) {
      highlighted_ = item;
    }
  }

  void MouseUp(int x, int y) override {
    if (scroll_.Held()) {
      scroll_.MouseUp();
      return;
    }
    // A release off the items, on the frame or the scroll bar's column, leaves the list open.
    if (const int item = ItemAt(x, y); item >= 0) {
      highlighted_ = item;
      Choose();
    }
  }

  void MouseWheel(int notches) override {
    Synced();
    // Positive notches (away from the user) scroll towards the top, kWheelScrollLines items per
    // notch.
    scroll_.ScrollBy(-notches * kWheelScrollLines);
  }

  void Dismiss() override { Close(); }

  // Where an item shows, in the pop-up's pixels.
  draw::Rect RowBounds(int item) const {
    // The right edge stops before the frame and, when a scroll bar shows, before the scroll bar
    // too.
    const int right = combo_.PixelBounds().Width() - 1 -
                      (combo_.ListCount() > Rows() ? ScrollBar::kThickness : 0);
    const int top = 1 + (item - scroll_.Position()) * RowHeight();
    return {1, top, right, top + RowHeight()};
  }

 private:
  // At least one row, so an empty list still has a height; at most kDropDownRows.
  int Rows() const { return std::clamp(combo_.ListCount(), 1, kDropDownRows); }
  int RowHeight() const { return draw::TextExtent(combo_.Font(), "X").cy; }

  const ScrollBar& Synced() const {
    const draw::Rect bounds = Bounds();
    scroll_.SetRange(combo_.ListCount(), Rows());
    // The scroll bar is placed only when there are more items than rows; otherwise it gets an
    // empty rectangle.
    scroll_.Place(combo_.ListCount() > Rows()
                      ? draw::Rect{bounds.Width() - 1 - ScrollBar::kThickness, 1,
                                   bounds.Width() - 1, bounds.Height() - 1}
                      : draw::Rect{});
    return scroll_;
  }

  // The item under a point of the pop-up, or -1.
  int ItemAt(int x, int y) const {
    Synced();
    // Points on the left or top frame line, or right of the rows (the scroll bar or the right
    // frame), hit no item.
    if (y < 1 || x < 1 || x >= RowBounds(0).right) return -1;
    // For example, with a row height of 13, y = 30 gives row 2, which at position 5 is item 7 when
    // the list holds at least 8 items.
    const int row = (y - 1) / RowHeight();
    const int item = scroll_.Position() + row;
    return row < Rows() && item < combo_.ListCount() ? item : -1;
  }

  ComboBox& combo_;
  // Declared after combo_, which its initializer uses. It is mutable because Synced, which const
  // methods call, updates it.
  mutable ScrollBar scroll_{ScrollBar::Orientation::kVertical, combo_};
  bool open_ = false;
  int highlighted_ = -1;
};

ComboBox::ComboBox(ControlKey key, Form& form, std::string name, int index, int style)
    : ListControl(key, form, std::move(name), index),
      style_(style),
      drop_down_(std::make_unique<DropDown>(*this)) {
  if (style != vbComboDropdown && style != vbComboDropdownList) {
    throw text::RuntimeError(380, "Invalid property value: Style " + std::to_string(style));
  }
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

ComboBox::~ComboBox() {
  // An open list is taken off the parent form before the box goes away.
  if (drop_down_->IsOpen()) drop_down_->Close();
}

void ComboBox::SetText(std::string_view text) {
  const int found = Items().FindExact(text);
  if (style_ == vbComboDropdownList) {
    if (found < 0) throw text::RuntimeError(383, "'Text' property is read-only");
    SetListIndex(found);
    return;
  }
  Items().SelectIndex(found);
  SetTextRaisingChange(text);
}

void ComboBox::SetTextRaisingChange(std::string_view text) {
  if (text == Text()) return;
  // Replacing the buffer's text and then following the caret keeps the line scrolled to show the
  // caret.
  edit_.Buffer().SetText(text);
  line_.FollowCaret();
  Invalidate();
  if (style_ == vbComboDropdown && on_change) on_change();
}

void ComboBox::Edited() {
  line_.FollowCaret();
  // Each edit selects the item whose text matches exactly, or passes FindExact's negative result
  // when none does.
  Items().SelectIndex(Items().FindExact(Text()));
  // Raised on every edit, without the equality check that SetTextRaisingChange makes.
  if (on_change) on_change();
}

void ComboBox::SetListIndex(int index) {
  Items().SelectIndex(index);
  SetTextRaisingChange(index < 0 ? std::string_view() : std::string_view(List(index)));
  // Selects the whole text, from 0 to its size in UTF-8 bytes.
  edit_.Buffer().Select(0, Text().size());
  Raise(on_click);
}

void ComboBox::Clear() {
  ListControl::Clear();
  // The items are gone, so an open list loses its highlight.
  if (drop_down_->IsOpen()) drop_down_->Highlight(-1);
  SetTextRaisingChange("");
}

bool ComboBox::DroppedDown() const { return drop_down_->IsOpen(); }

void ComboBox::SetDroppedDown(bool dropped) {
  if (dropped == DroppedDown()) return;
  if (dropped) {
    drop_down_->Open();
  } else {
    drop_down_->Close();
  }
}

int ComboBox::TopIndex() const { return drop_down_->TopIndex(); }

void ComboBox::SetTopIndex(int index) {
  // For example, with 5 items, 0 to 4 are accepted, while 5 or -1 raises 380.
  if (index < 0 || index >= ListCount()) {
    throw text::RuntimeError(380, "Invalid property value: TopIndex " + std::to_string(index));
  }
  drop_down_->SetTopIndex(index);
  // A closed list only keeps the position for its next opening.
  if (DroppedDown()) Invalidate();  // the open list scrolled
}

int ComboBox::HighlightedIndex() const { return DroppedDown() ? drop_down_->Highlighted() : -1; }

// 16 pixels, or the whole width when the box is narrower.
int ComboBox::ButtonWidth() const { return std::min(Parent().ToPixels(Width()), 16); }

draw::Rect ComboBox::TextLine() const {
  const int height = Parent().ToPixels(Height());
  const int line = draw::TextExtent(Font(), "X").cy;
  // The line is centred vertically. For example, a height of 21 and a line of 13 give top = 4.
  const int top = (height - line) / 2;
  return {3, top, Parent().ToPixels(Width()) - ButtonWidth(), top + line};
}

bool ComboBox::OnEditPart(int x) const {
  // A drop-down list has no edit part, so every press there counts as a press of the box.
  return style_ == vbComboDropdown && x < Parent().ToPixels(Width()) - ButtonWidth();
}

void ComboBox::Press(std::int16_t button) {
  if (button == vbLeftButton) SetDroppedDown(!DroppedDown());
}

void ComboBox::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  if (OnEditPart(x)) {
    line_.MouseDown(button, shift, x);
  } else {
    Press(button);
  }
  // The base handler runs after either branch, for every press.
  ListControl::HandleMouseDown(button, shift, x, y);
}

void ComboBox::HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) {
  if (OnEditPart(x)) {
    line_.DoubleClick(button, shift, x);
  } else {
    Press(button);
  }
  ListControl::HandleDoubleClick(button, shift, x, y);
}

void ComboBox::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  if ((buttons & vbLeftButton) != 0) line_.MouseMove(x);
  ListControl::HandleMouseMove(buttons, shift, x, y);
}

void ComboBox::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  line_.MouseUp(button);
  ListControl::HandleMouseUp(button, shift, x, y);
}

void ComboBox::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  // Alt with Up or Down, or F4, opens or closes the list before any other key handling.
  const bool alt_arrow = (shift & vbAltMask) != 0 && (key_code == vbKeyDown || key_code == vbKeyUp);
  if (alt_arrow || key_code == vbKeyF4) {
    SetDroppedDown(!DroppedDown());
    return;
  }
  // A drop-down combo's edit control gets the key first, and a key it takes neither moves the
  // highlight nor changes the selection.
  if (style_ == vbComboDropdown && edit_.KeyDown(key_code, shift)) {
    line_.FollowCaret();
    return;
  }
  if (DroppedDown()) {
    if (key_code == vbKeyReturn) {
      drop_down_->Choose();
    } else if (key_code == vbKeyEscape) {
      drop_down_->Close();
    } else if (const auto to = KeyTarget(drop_down_->Highlighted(), key_code)) {
      drop_down_->Highlight(*to);
    }
    return;
  }
  // While the list is closed, a key that leaves the selection where it is skips SetListIndex, so
  // it raises no extra Click.
  if (const auto to = KeyTarget(ListIndex(), key_code); to && *to != ListIndex()) {
    SetListIndex(*to);
  }
}

void ComboBox::HandleChar(char32_t character) {
  const std::int16_t key_ascii = RaiseKeyPress(character);
  // The key code the KeyPress handler returns is passed on to the edit control. A drop-down list
  // ignores typed characters.
  if (style_ == vbComboDropdown) edit_.Type(character, key_ascii);
}

void ComboBox::HandleLostFocus() {
  // Losing the focus closes an open list without a choice.
  SetDroppedDown(false);
  ListControl::HandleLostFocus();
}

void ComboBox::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  const int button = ButtonWidth();
  surface.FrameRect({0, 0, w, h}, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const draw::Rect arrow{w - button, 1, w - 1, h - 1};
  surface.FillRect(arrow, draw::GetSysColor(draw::COLOR_BTNFACE));
  const int cx = (arrow.left + arrow.right) / 2;
  const int cy = h / 2 - 1;
  for (int i = 0; i < 4; ++i) {  // the drop-down triangle
    surface.Line(cx - 3 + i, cy + i, cx + 4 - i, cy + i, draw::GetSysColor(draw::COLOR_BTNTEXT));
  }
  if (style_ == vbComboDropdown) {
    line_.Paint(surface);
    return;
  }
  constexpr unsigned kFlags =
      draw::DT_LEFT | draw::DT_VCENTER | draw::DT_SINGLELINE | draw::DT_NOPREFIX;
  const draw::Rect text{3, 0, w - button, h};
  // Without the keyboard the text is drawn like a caption; with it, the text is drawn on a
  // highlighted field inside a focus rectangle.
  if (!HasKeyboard()) {
    DrawCaption(surface, *this, Text(), text, kFlags);
    return;
  }
  // The list's text shows selected while it has the keyboard, in a focus rectangle.
  const draw::Rect field{2, 2, w - button - 1, h - 2};
  surface.FillRect(field, draw::GetSysColor(draw::COLOR_HIGHLIGHT));
  surface.SetFont(Font());
  surface.SetTextColor(draw::GetSysColor(draw::COLOR_HIGHLIGHTTEXT));
  surface.DrawText(Text(), text, kFlags);
  surface.DrawFocusRect(field);
}

}  // namespace platform::ui
