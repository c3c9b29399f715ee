/*
 * Implements the check box, and DrawChoice, which paints both square boxes and round option
 * buttons. Clicks, the access key and a Space press then release all go through Toggle into
 * SetValue, which checks the range, repaints and raises Click only when the value really changes.
 * Toggle turns checked into unchecked, and turns unchecked or greyed into checked.
 */
#include "platform/ui/controls/check_box.h"

#include <utility>

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {

CheckBox::CheckBox(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

void CheckBox::SetValue(int value) {
  // The range is 0 to 2. For example, 3 or -1 raises 380 and leaves the value as it was.
  if (value < vbUnchecked || value > vbGrayed) {
    throw text::RuntimeError(380, "Invalid property value: " + std::to_string(value));
  }
  // Setting the same value neither repaints nor raises Click.
  if (value == value_) return;
  value_ = value;
  Invalidate();
  Raise(on_click);
}

void CheckBox::HandleClick() { Toggle(); }

void CheckBox::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  if (key_code == vbKeySpace) space_down_ = true;
}

void CheckBox::HandleKeyUp(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_up, key_code, shift);
  // A Space release clicks only after a Space press on this box, and exchange clears the flag so a
  // second release does nothing.
  if (key_code == vbKeySpace && std::exchange(space_down_, false)) Toggle();
}

void CheckBox::HandleLostFocus() {
  space_down_ = false;
  Control::HandleLostFocus();
}

void CheckBox::Paint(draw::Surface& surface) const {
  DrawChoice(surface, *this, caption_, false, value_);
}

void DrawChoice(draw::Surface& surface, const Control& control, std::string_view caption,
                bool round, int value) {
  constexpr int kBox = 13;
  // The 13-pixel box is centred vertically. For example, a height of 17 gives top = 2.
  const int top = (surface.Height() - kBox) / 2;
  const draw::Rect box = draw::Rect::FromXywh(0, top, kBox, kBox);
  const draw::Color ink = draw::GetSysColor(draw::COLOR_WINDOWTEXT);
  const draw::Color face = value == vbGrayed ? draw::GetSysColor(draw::COLOR_BTNFACE)
                                             : draw::GetSysColor(draw::COLOR_WINDOW);
  if (round) {
    // Fills a region one pixel row at a time, one rectangle per span.
    const auto fill = [&surface](const draw::Region& region, draw::Color color) {
      region.ForEachSpan([&](int y, int left, int right) {
        surface.FillRect({left, y, right, y + 1}, color);
      });
    };
    // The outer disc is drawn in the shadow colour, then a disc one pixel smaller in the face
    // colour, which leaves a one-pixel ring.
    fill(draw::Region::RoundRectangle(0, top, kBox, top + kBox, kBox, kBox),
         draw::GetSysColor(draw::COLOR_BTNSHADOW));
    fill(draw::Region::RoundRectangle(1, top + 1, kBox - 1, top + kBox - 1, kBox - 2, kBox - 2),
         face);
    // Any nonzero value, greyed included, draws the centre dot of a round choice.
    if (value != 0) {
      fill(draw::Region::RoundRectangle(4, top + 4, kBox - 4, top + kBox - 4, 5, 5), ink);
    }
  } else {
    surface.FillRect(box, face);
    surface.FrameRect(box, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  }
  // A greyed square box gets the tick too, drawn over the button-face background.
  if (!round && value != vbUnchecked) {
    // Each stroke is drawn three times, one pixel lower each time, so the tick is three pixels
    // thick.
    for (int i = 0; i < 3; ++i) {  // the tick: a short stroke down, a long one up
      surface.Line(3, top + 5 + i, 5, top + 7 + i, ink);
      surface.Line(5, top + 7 + i, 10, top + 2 + i, ink);
    }
  }
  // The focus rectangle starts at 16, two pixels left of the caption at 18, and is the text width
  // plus 4, so it leaves two pixels on each side of the text.
  if (control.HasKeyboard()) {
    const draw::Size extent = surface.TextExtent(caption);
    surface.DrawFocusRect(draw::Rect::FromXywh(kBox + 3, 0, extent.cx + 4, surface.Height()));
  }
  DrawCaption(surface, control, caption, {kBox + 5, 0, surface.Width(), surface.Height()},
              draw::DT_LEFT | draw::DT_VCENTER | draw::DT_SINGLELINE);
}

}  // namespace platform::ui
