#include "platform/ui/text_box.h"

#include <algorithm>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/label.h"

namespace platform::ui {

TextBox::TextBox(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void TextBox::SetText(std::string_view text) {
  sel_start_ = 0;
  sel_length_ = 0;
  if (text == text_) return;
  text_ = text;
  if (on_change) on_change();
}

void TextBox::SetSelStart(int start) {
  if (start < 0) throw text::RuntimeError(380, "Invalid property value: SelStart");
  sel_start_ = std::min(static_cast<std::size_t>(start), text_.size());
  sel_length_ = 0;
  caret_at_start_ = false;
}

void TextBox::SetSelLength(int length) {
  if (length < 0) throw text::RuntimeError(380, "Invalid property value: SelLength");
  sel_length_ = std::min(static_cast<std::size_t>(length), text_.size() - sel_start_);
}

void TextBox::SetSelText(std::string_view text) { ReplaceSelection(text, false); }

void TextBox::ReplaceSelection(std::string_view text, bool typed) {
  if (typed && max_length_ > 0) {
    const std::size_t room =
        static_cast<std::size_t>(max_length_) -
        std::min(static_cast<std::size_t>(max_length_), text_.size() - sel_length_);
    text = text.substr(0, room);
    if (text.empty() && sel_length_ == 0) return;
  }
  const bool changed = text != std::string_view(text_).substr(sel_start_, sel_length_);
  text_.replace(sel_start_, sel_length_, text);
  sel_start_ += text.size();
  sel_length_ = 0;
  caret_at_start_ = false;
  if (changed && on_change) on_change();
}

void TextBox::MoveCaret(std::size_t to, bool extend) {
  to = std::min(to, text_.size());
  if (!extend) {
    sel_start_ = to;
    sel_length_ = 0;
    caret_at_start_ = false;
    return;
  }
  const std::size_t anchor = caret_at_start_ ? sel_start_ + sel_length_ : sel_start_;
  sel_start_ = std::min(anchor, to);
  sel_length_ = std::max(anchor, to) - sel_start_;
  caret_at_start_ = to < anchor;
}

void TextBox::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  const bool extend = (shift & vbShiftMask) != 0;
  const std::size_t caret = Caret();
  switch (key_code) {
    case vbKeyLeft:
      if (!extend && sel_length_ > 0) {
        MoveCaret(sel_start_, false);
      } else {
        MoveCaret(caret == 0 ? 0 : caret - 1, extend);
      }
      break;
    case vbKeyRight:
      if (!extend && sel_length_ > 0) {
        MoveCaret(sel_start_ + sel_length_, false);
      } else {
        MoveCaret(caret + 1, extend);
      }
      break;
    case vbKeyHome:
      MoveCaret(0, extend);
      break;
    case vbKeyEnd:
      MoveCaret(text_.size(), extend);
      break;
    case vbKeyDelete:
      if (locked_) break;
      if (sel_length_ == 0 && sel_start_ < text_.size()) sel_length_ = 1;
      ReplaceSelection("", false);
      break;
    default:
      break;
  }
}

void TextBox::HandleKeyPress(std::int16_t key_ascii) {
  key_ascii = RaiseKeyPress(key_ascii);
  if (locked_ || key_ascii == 0) return;
  if (key_ascii == vbKeyBack) {
    if (sel_length_ == 0 && sel_start_ > 0) {
      --sel_start_;
      sel_length_ = 1;
    }
    ReplaceSelection("", false);
  } else if (key_ascii == vbKeyReturn) {
    if (multi_line_) ReplaceSelection("\r\n", true);
  } else if (key_ascii >= 32 && key_ascii <= 255) {
    const char typed = static_cast<char>(key_ascii);
    ReplaceSelection(std::string_view(&typed, 1), true);
  }
}

void TextBox::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  unsigned flags = draw::DT_NOPREFIX;
  if (!multi_line_) flags |= draw::DT_SINGLELINE;
  const draw::Rect inside{2, 1, surface.Width() - 2, surface.Height() - 1};
  DrawCaption(surface, *this, text_, inside, flags);
  if (HasFocus()) {
    // The caret: a one-pixel bar after the text before it (single line boxes).
    const int x = 2 + surface.TextExtent(std::string_view(text_).substr(0, Caret())).cx;
    surface.Line(x, 2, x, surface.Height() - 2, draw::ResolveColor(ForeColor()));
  }
}

}  // namespace platform::ui
