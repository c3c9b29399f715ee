/*
 * Implements the control base: place and containment, visibility, enabled state, focus, and
 * raising events to the user's handlers. A change that alters what shows calls Invalidate both
 * before and after it, so the form repaints the old place and the new one. Changes the form must
 * react to are reported through ControlStateChanged. Positions are kept in the form's scale units,
 * and the form turns them into pixels, adding each container's offset up the chain. Mouse
 * positions come from the form in pixels and reach the handlers scaled back by ScaleX and ScaleY.
 */
#include "platform/ui/form/control.h"

#include <cctype>

#include "platform/text/runtime_error.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

// The back colour and font start as the form's. The fore colour starts as the system flag plus
// COLOR_WINDOWTEXT, a value that ResolveColor maps through the system colour table.
Control::Control(ControlKey, Form& form, std::string name, int index)
    : form_(form),
      name_(std::move(name)),
      index_(index),
      back_color_(form.BackColor()),
      fore_color_(0x80000000u + draw::COLOR_WINDOWTEXT),
      font_(form.Font()) {}

void Control::SetContainer(Control* container, int page) {
  // Walks up from the proposed container. Meeting this control there would make a loop in the
  // chain that IsShown, PixelBounds and IsEnabledEffectively follow up to the top.
  for (const Control* c = container; c != nullptr; c = c->Container()) {
    if (c == this) throw text::RuntimeError(text::kInvalidCall, "A control cannot contain itself");
  }
  if (container != nullptr && !container->IsContainer()) {
    throw text::RuntimeError(text::kInvalidCall, container->Name() + " is not a container");
  }
  // Marks the old place here and the new place after the change.
  Invalidate();
  container_ = container;
  page_ = page;
  Invalidate();
  form_.ControlStateChanged();
}

void Control::Move(int left, int top, int width, int height) {
  // Identical bounds cause no repaint and no Resized call. A move that keeps the size repaints but
  // skips Resized.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  if (resized) Resized();
}

draw::Rect Control::PixelBounds() const {
  int x = form_.ToPixels(left_);
  int y = form_.ToPixels(top_);
  // Each container's offset is converted on its own and then summed, so rounding happens once per
  // container rather than once on the total.
  for (const Control* c = container_; c != nullptr; c = c->Container()) {
    x += form_.ToPixels(c->Left());
    y += form_.ToPixels(c->Top());
  }
  return draw::Rect::FromXywh(x, y, form_.ToPixels(width_), form_.ToPixels(height_));
}

void Control::SetVisible(bool visible) {
  if (visible != visible_) {
    Invalidate();  // where it showed, when it hides
    visible_ = visible;
    Invalidate();  // where it shows now, when it appears
  }
  // The form is told even when the value did not change.
  form_.ControlStateChanged();
}

void Control::SetEnabled(bool enabled) {
  // SetDrawn repaints only when the value differs; the form is told either way.
  SetDrawn(enabled_, enabled);
  form_.ControlStateChanged();
}

void Control::SetToolTipText(std::string_view text) {
  if (text == tool_tip_text_) return;
  // Only the tip shows the text: it is marked where it shows (a new size counts as a move).
  if (form_.Tip().Shown() == this) form_.Invalidate(form_.Tip().Bounds());
  tool_tip_text_ = text;
}

void Control::Invalidate() {
  // Marks nothing while the control is hidden. When it is being hidden, the call before the change
  // marks its old place, and the call after the change does nothing.
  if (!IsShown()) return;
  form_.Invalidate(PixelBounds());
  // The rectangle of an open pop-up owned by this control is marked as well as the control's own
  // bounds.
  if (const Popup* popup = form_.OpenedPopup(); popup != nullptr && &popup->Owner() == this) {
    form_.Invalidate(popup->Bounds());
  }
  if (form_.Tip().Shown() == this) form_.Invalidate(form_.Tip().Bounds());
}

bool Control::IsShown() const {
  if (!form_.Visible()) return false;
  // Each level up the chain must be visible. A level inside a container must also sit on the page
  // that container shows, which is 0 for containers without pages and matches the default page_ of
  // 0.
  for (const Control* c = this; c != nullptr; c = c->Container()) {
    if (!c->Visible()) return false;
    if (c->Container() != nullptr && c->Container()->ShownPage() != c->ContainerPage()) {
      return false;
    }
  }
  return true;
}

bool Control::IsEnabledEffectively() const {
  if (!form_.Enabled()) return false;
  for (const Control* c = this; c != nullptr; c = c->Container()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

int Control::TabIndex() const { return form_.TabIndexOf(*this); }

void Control::SetTabIndex(int index) { form_.MoveInTabOrder(*this, index); }

void Control::SetFocus() {
  // CanFocus requires a kind that takes the focus, a shown control and effective enabling;
  // anything else raises kInvalidCall.
  if (!CanFocus()) {
    throw text::RuntimeError(text::kInvalidCall,
                             "Invalid procedure call: " + name_ + " cannot take the focus");
  }
  form_.FocusOn(this);
}

bool Control::HasFocus() const { return form_.ActiveControl() == this; }

bool Control::HasKeyboard() const {
  return HasFocus() && IsEnabledEffectively() && form_.Loop().ActiveForm() == &form_;
}

bool Control::CanFocus() const { return TakesFocus() && IsShown() && IsEnabledEffectively(); }

void Control::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  RaiseMouse(on_mouse_down, button, shift, x, y);
}

void Control::HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) {
  RaiseMouse(on_mouse_move, buttons, shift, x, y);
}

void Control::HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) {
  RaiseMouse(on_mouse_up, button, shift, x, y);
}

void Control::HandleClick() { Raise(on_click); }

void Control::HandleDoubleClick(std::int16_t, std::int16_t, int, int) { Raise(on_dbl_click); }

void Control::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  RaiseKey(on_key_down, key_code, shift);
}

void Control::HandleKeyUp(std::int16_t key_code, std::int16_t shift) {
  RaiseKey(on_key_up, key_code, shift);
}

void Control::HandleChar(char32_t character) { RaiseKeyPress(character); }

std::int16_t Control::RaiseKey(const KeyHandler& handler, std::int16_t key_code,
                               std::int16_t shift) {
  // key_code is a copy here, so a handler's change reaches the caller only through the returned
  // value.
  if (handler) handler(key_code, shift);
  return key_code;
}

std::int16_t Control::RaiseKeyPress(char32_t character) {
  // KeyAsciiOf gives the KeyPress code; the handler may rewrite it through its reference.
  std::int16_t key_ascii = KeyAsciiOf(character);
  if (on_key_press) on_key_press(key_ascii);
  return key_ascii;
}

void Control::HandleGotFocus() { Raise(on_got_focus); }

void Control::HandleLostFocus() { Raise(on_lost_focus); }

bool Control::HitTest(int x, int y) const {
  // The base rule is the control's pixel rectangle from its own corner, with the right and bottom
  // edges left out.
  return x >= 0 && y >= 0 && x < form_.ToPixels(width_) && y < form_.ToPixels(height_);
}

// Both axes use the form's single FromPixels conversion.
float Control::ScaleX(int pixels) const { return form_.FromPixels(pixels); }

float Control::ScaleY(int pixels) const { return form_.FromPixels(pixels); }

void Control::RaiseMouse(const MouseHandler& handler, std::int16_t button, std::int16_t shift,
                         int x, int y) const {
  if (!handler) return;
  // Copies are needed because the handler takes its arguments by reference. Any change it makes is
  // not passed back.
  float fx = ScaleX(x);
  float fy = ScaleY(y);
  handler(button, shift, fx, fy);
}

char AccessKeyOf(std::string_view caption) {
  // The loop stops one short of the end, so a trailing '&' is never read past. "&&" skips both
  // characters: "A&&&B" gives 'b'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // an escaped "&"
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

}  // namespace platform::ui
