/*
 * Implements a combo box whose text is a plain string. SetText and SetListIndex both lead into
 * SetTextRaisingChange, which stores the text and raises Change only for a drop-down combo, and
 * only when the text differs. SetListIndex also raises Click every time.
 */
#include "platform/ui/combo_box.h"

#include <algorithm>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/label.h"

namespace platform::ui {

ComboBox::ComboBox(ControlKey key, Form& form, std::string name, int index, int style)
    : ListControl(key, form, std::move(name), index), style_(style) {
  // Only styles 0 and 2 pass; any other value raises 380 once the ListControl base has been built.
  if (style != vbComboDropdown && style != vbComboDropdownList) {
    throw text::RuntimeError(380, "Invalid property value: Style " + std::to_string(style));
  }
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void ComboBox::SetText(std::string_view text) {
  const int found = Items().FindExact(text);
  if (style_ == vbComboDropdownList) {
    if (found < 0) throw text::RuntimeError(383, "'Text' property is read-only");
    SetListIndex(found);
    return;
  }
  // `found` is negative when no item has this text, and it is passed on as it is.
  Items().SelectIndex(found);
  SetTextRaisingChange(text);
}

void ComboBox::SetTextRaisingChange(std::string_view text) {
  // Equal text returns here, so setting the same text again raises no Change.
  if (text == text_) return;
  text_ = text;
  if (style_ == vbComboDropdown && on_change) on_change();
}

void ComboBox::SetListIndex(int index) {
  Items().SelectIndex(index);
  // A negative index empties the text.
  SetTextRaisingChange(index < 0 ? std::string_view() : std::string_view(List(index)));
  // Raised even when `index` is the item already selected.
  Raise(on_click);
}

void ComboBox::Clear() {
  ListControl::Clear();
  SetTextRaisingChange("");
}

void ComboBox::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  // The arrow button is 16 pixels wide, or the whole width when the box is narrower. For example,
  // w = 100 puts the button at columns 84 to 98 and the text at 3 to 84.
  const int button = std::min(w, 16);
  surface.FrameRect({0, 0, w, h}, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  const draw::Rect arrow{w - button, 1, w - 1, h - 1};
  surface.FillRect(arrow, draw::GetSysColor(draw::COLOR_BTNFACE));
  const int cx = (arrow.left + arrow.right) / 2;
  const int cy = h / 2 - 1;
  for (int i = 0; i < 4; ++i) {  // the drop-down triangle
    surface.Line(cx - 3 + i, cy + i, cx + 4 - i, cy + i, draw::GetSysColor(draw::COLOR_BTNTEXT));
  }
  DrawCaption(surface, *this, text_, {3, 0, w - button, h},
              draw::DT_LEFT | draw::DT_VCENTER | draw::DT_SINGLELINE | draw::DT_NOPREFIX);
}

}  // namespace platform::ui
