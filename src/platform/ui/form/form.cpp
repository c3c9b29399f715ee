/*
 * Keeps a window's controls, its focus and tab order, and turns input from the event loop into
 * calls on those controls, nested forms and the form's own handlers. Dispatch runs each message
 * inside RaiseEvent; a pop-up takes mouse input first, then the press, release, move, wheel or key
 * paths pick a target. Each path marks the target changed before calling it. Invalidate gathers
 * those marks into changed_, and PaintChanges repaints only that rectangle through Paint, which
 * draws the background, the controls bottom to top, then the pop-up and tool-tip. Tab, access keys
 * and page keys may leave this form for one it is embedded in or enter one embedded over a site.
 */
#include "platform/ui/form/form.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ui/draw/png.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"

namespace platform::ui {
namespace {

// The system's double-click limits: time, and distance in pixels either way.
constexpr std::chrono::milliseconds kDoubleClickTime{500};
constexpr int kDoubleClickDistance = 2;

constexpr draw::Color kButtonFace = 0x80000000u + draw::COLOR_BTNFACE;

// Letters are matched by their key codes from vbKeyA to vbKeyZ, digits by the characters '0' to
// '9'.
bool IsLetterOrDigit(std::int16_t key) {
  return (key >= vbKeyA && key <= vbKeyZ) || (key >= '0' && key <= '9');
}

// The page keys: +1 for Ctrl+Tab and Ctrl+PageDown (the next page), -1 for Ctrl+Shift+Tab and
// Ctrl+PageUp (the previous page), 0 for any other key.
int PageStepOf(const InputMessage& m) {
  // Ctrl must be down without Alt: Ctrl+Alt+Tab answers 0, and Shift only turns Tab's direction.
  if ((m.shift & (vbCtrlMask | vbAltMask)) != vbCtrlMask) return 0;
  switch (m.key) {
    case vbKeyTab: return (m.shift & vbShiftMask) != 0 ? -1 : 1;
    case vbKeyPageDown: return 1;
    case vbKeyPageUp: return -1;
    default: return 0;
  }
}

// Copies a picture painted for `bounds` (pixels of the client area) onto the form's picture,
// inside `clip` only.
void DrawClipped(draw::Surface& surface, const draw::Surface& picture, const draw::Rect& bounds,
                 const draw::Rect& clip) {
  // The offsets below are the picture's corner measured from the visible part's corner, zero or
  // negative: bounds left 10 with clip left 25 gives visible left 25 and an offset of -15.
  const draw::Rect visible = draw::Intersect(bounds, clip);
  if (visible.IsEmpty()) return;
  surface.SetViewport(visible);
  surface.DrawSurface(picture, bounds.left - visible.left, bounds.top - visible.top);
  surface.ResetViewport();
}

// Paints what shows over the controls (the pop-up, the tool-tip) inside `clip`.
template <typename Overlay>
void PaintOverlay(draw::Surface& surface, const Overlay& overlay, const draw::Rect& clip) {
  const draw::Rect bounds = overlay.Bounds();
  if (draw::Intersect(bounds, clip).IsEmpty()) return;
  // Each overlay is painted onto a fresh picture of its own size, filled with the window colour,
  // then copied into place.
  draw::Surface picture(bounds.Width(), bounds.Height(), draw::GetSysColor(draw::COLOR_WINDOW));
  overlay.Paint(picture);
  DrawClipped(surface, picture, bounds, clip);
}

}  // namespace

Form::Form(std::string name) : Form(std::move(name), EventLoop::Current()) {}

Form::Form(std::string name, EventLoop& loop)
    : loop_(loop), name_(std::move(name)), caption_(name_), back_color_(kButtonFace) {
  loop_.AddForm(*this);
}

Form::~Form() { loop_.RemoveForm(*this); }

void Form::Adopt(std::unique_ptr<Control> control) {
  tab_order_.push_back(control.get());
  // emplace leaves an existing entry in place, so Find answers the first control added under a
  // repeated name and index.
  by_name_.emplace(ElementName{control->Name(), control->Index()}, control.get());
  controls_.push_back(std::move(control));
}

Control* Form::Find(std::string_view name, int index) const {
  const auto found = by_name_.find(ElementName{name, index});
  return found == by_name_.end() ? nullptr : found->second;
}

text::RuntimeError Form::MissingControl(std::string_view name, int index) {
  std::string what = "Control array element '" + std::to_string(index) + "' doesn't exist";
  // A negative index means no array element was asked for, so the message names the control
  // instead of the index.
  if (index < 0) what = "No control named '" + std::string(name) + "' of that kind";
  return text::RuntimeError(340, what);
}

void Form::Move(int left, int top, int width, int height) {
  // Only a change of size repaints: moving the window leaves the client area's picture as it was.
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (resized) Invalidate();
}

void Form::SetBackColor(draw::Color color) {
  if (color == back_color_) return;
  back_color_ = color;
  Invalidate();
}

void Form::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();  // the controls' texts grey or return
}

void Form::SetWindowRegion(std::optional<draw::Region> region) {
  window_region_ = std::move(region);
  Invalidate();
}

void Form::SetScaleMode(int mode) {
  if (mode != vbTwips && mode != vbPixels) {
    throw text::RuntimeError(380, "Invalid property value: ScaleMode " + std::to_string(mode));
  }
  if (mode == scale_mode_) return;
  scale_mode_ = mode;
  Invalidate();  // the controls' places are read in the new unit
}

int Form::ToPixels(int units) const {
  return scale_mode_ == vbPixels ? units : draw::TwipsToPixels(units);
}

float Form::FromPixels(int pixels) const {
  // In twips each pixel is kTwipsPerPixel twips: 20 pixels give 300.0.
  return scale_mode_ == vbPixels ? static_cast<float>(pixels)
                                 : static_cast<float>(pixels * kTwipsPerPixel);
}

int Form::PixelWidth() const { return draw::TwipsToPixels(width_); }

int Form::PixelHeight() const { return draw::TwipsToPixels(height_); }

int Form::ScaleWidth() const { return scale_mode_ == vbPixels ? PixelWidth() : width_; }

int Form::ScaleHeight() const { return scale_mode_ == vbPixels ? PixelHeight() : height_; }

void Form::SetDefaultControl(Control* control) {
  Control* before = DisplayedDefault();
  default_control_ = control;
  DefaultDisplayMayHaveMoved(before);
}

Control* Form::DisplayedDefault() const {
  // While the focus sits in an embedded form, this form's focused button is not shown as the
  // default.
  if (!focus_in_embedded_ && active_control_ != nullptr && active_control_->IsButton()) {
    return active_control_;
  }
  return default_control_;
}

void Form::SetFocusInEmbeddedForm(bool inside) {
  if (inside == focus_in_embedded_) return;
  Control* before = DisplayedDefault();
  focus_in_embedded_ = inside;
  DefaultDisplayMayHaveMoved(before);
}

void Form::DefaultDisplayMayHaveMoved(Control* before) {
  Control* now = DisplayedDefault();
  if (now == before) return;
  // Both the control that lost the display and the one that gained it repaint and hear of the
  // ambient change; a null side is skipped.
  for (Control* changed : {before, now}) {
    if (changed == nullptr) continue;
    changed->Invalidate();
    changed->AmbientChanged("DisplayAsDefault");
  }
}

void Form::Load() {
  if (loaded_) return;
  // Holds the form alive while on_load runs, in case the handler drops the last owner; for a form
  // not held by a shared_ptr this is empty.
  auto keep = weak_from_this().lock();
  // loaded_ is set before on_load, so a Load from inside the handler returns at once and the
  // handler may Unload.
  loaded_ = true;
  loaded_at_ = loop_.Clock().Now();
  if (on_load) on_load();
}

void Form::Show(int style) {
  if (style == vbModal && visible_) {
    throw text::RuntimeError(400, "Form already displayed; can't show modally");
  }
  // Keeps the form alive through the Load, Activate and modal loop below, whose handlers may
  // release it.
  auto keep = weak_from_this().lock();
  Load();
  if (!loaded_) return;  // unloaded by its own Load handler
  // Changes made while it was hidden marked nothing.
  if (!visible_) Invalidate();
  visible_ = true;
  loop_.Activate(*this);
  // Unload clears the focus, so each showing after a load focuses the first control the tab order
  // offers.
  if (active_control_ == nullptr) FocusOn(NextInTabOrder(nullptr, true));
  if (on_activate) on_activate();
  // on_activate may have hidden or unloaded the form; then no modal loop runs.
  if (style != vbModal || !visible_) return;
  modal_ = true;
  loop_.RunModal(*this);
  modal_ = false;
}

void Form::Hide() {
  if (popup_ != nullptr) popup_->Dismiss();
  tool_tip_.Hide();
  // The form holding the keyboard is read before visibility drops, so the loop can tell whether it
  // moved.
  Form* had = loop_.ActiveForm();
  visible_ = false;
  loop_.KeyboardMayHaveMoved(had);
  // Dropping the capture and held buttons keeps a release arriving after hiding from being taken
  // as part of an earlier press.
  capture_ = nullptr;
  buttons_held_ = 0;
}

bool Form::Unload() {
  if (!loaded_) return true;
  auto keep = weak_from_this().lock();
  int cancel = 0;
  if (on_unload) on_unload(cancel);
  // Any non-zero value the handler leaves in cancel keeps the form loaded and shown.
  if (cancel != 0) return false;
  Hide();
  loaded_ = false;
  active_control_ = nullptr;
  return true;
}

void Form::SetSite(const Control* site) {
  site_ = site;
  // The site's form's life token lets Site() answer nullptr once that form is destroyed, without a
  // dangling read of site_.
  site_life_ = site != nullptr ? site->Parent().LifeToken() : std::weak_ptr<const void>();
}

void Form::FocusOn(Control* control) {
  if (control == active_control_) return;
  Control* before = DisplayedDefault();
  // The new focus is stored before any handler runs, so DisplayedDefault and the LostFocus handler
  // already see it.
  Control* old = std::exchange(active_control_, control);
  if (old != nullptr) old->Invalidate();
  if (control != nullptr) control->Invalidate();
  DefaultDisplayMayHaveMoved(before);
  if (old != nullptr) old->HandleLostFocus();
  // A LostFocus handler may have moved the focus elsewhere; then the control that lost the race
  // gets no GotFocus.
  if (control != nullptr && active_control_ == control) control->HandleGotFocus();
}

int Form::TabIndexOf(const Control& control) const {
  const auto at = std::find(tab_order_.begin(), tab_order_.end(), &control);
  // A control not in the order gives the order's size.
  return static_cast<int>(at - tab_order_.begin());
}

void Form::MoveInTabOrder(Control& control, int index) {
  const auto at = std::find(tab_order_.begin(), tab_order_.end(), &control);
  if (at == tab_order_.end()) return;
  tab_order_.erase(at);
  // The index is clamped against the order without the control: index 10 among 4 controls clamps
  // to 3, the last place.
  const int clamped = std::clamp(index, 0, static_cast<int>(tab_order_.size()));
  tab_order_.insert(tab_order_.begin() + clamped, &control);
}

Control* Form::NextInTabOrder(const Control* from, bool forward) const {
  const int count = static_cast<int>(tab_order_.size());
  if (count == 0) return nullptr;
  // Starting one before the first (or one past the last) makes the first step land on the order's
  // end.
  int position = from == nullptr ? (forward ? -1 : count) : TabIndexOf(*from);
  for (int step = 0; step < count; ++step) {
    // Adding count before the second modulo keeps a backward step non-negative: count 3, position
    // 0 going back gives (-1 % 3 + 3) % 3 = 2.
    position = ((forward ? position + 1 : position - 1) % count + count) % count;
    Control* candidate = tab_order_[static_cast<std::size_t>(position)];
    if (candidate != from && candidate->TabStop() && candidate->IsTabTarget() &&
        candidate->CanFocus()) {
      return candidate;
    }
  }
  return nullptr;
}

void Form::KeyboardChanged() {
  if (active_control_ != nullptr) active_control_->Invalidate();
}

void Form::ControlStateChanged() {
  // A pop-up closes when its owner is hidden or effectively disabled.
  if (popup_ != nullptr && !(popup_->Owner().IsShown() && popup_->Owner().IsEnabledEffectively())) {
    popup_->Dismiss();
  }
  // A disabled control keeps the focus; a hidden one hands it on.
  if (active_control_ != nullptr && !active_control_->IsShown() && visible_) {
    FocusOn(NextInTabOrder(active_control_, true));
  }
  // A captured control that is hidden or disabled stops taking the mouse, and the held buttons are
  // forgotten.
  if (capture_ != nullptr && !(capture_->IsShown() && capture_->IsEnabledEffectively())) {
    capture_ = nullptr;
    buttons_held_ = 0;
  }
}

void Form::OpenPopup(Popup& popup) {
  if (popup_ != nullptr && popup_ != &popup) popup_->Dismiss();
  popup_ = &popup;
  // A press that was held in an earlier pop-up does not carry into this one.
  popup_pressed_ = false;
}

void Form::ClosePopup(const Popup& popup) {
  if (popup_ == &popup) popup_ = nullptr;
}

// --- Errors of event handlers ---

void Form::EventFailed(Form* form, const std::exception& error) {
  // RaiseEvent passes nullptr when the form died inside its handler, so the message box is used
  // then.
  if (form == nullptr || !form->event_error_handler_) {
    MsgBox(error.what());
    return;
  }
  ShowingErrors([&] { form->event_error_handler_(error); });
}

// --- Input ---

void Form::Dispatch(const InputMessage& message) {
  // A form that is not loaded, shown and enabled drops input entirely.
  if (!loaded_ || !visible_ || !enabled_) return;
  auto keep = weak_from_this().lock();
  RaiseEvent([&] { DispatchNow(message); });
}

// Input a control handles may change what it shows (its caret, selection, scrolling or
// highlight) without a setter: the control about to take it is marked changed first, while the
// form surely lives.
void Form::DispatchNow(const InputMessage& message) {
  // Any press or key ends the tool-tip.
  if (message.IsButtonOrKey()) tool_tip_.Pop();
  if (RouteToPopup(message)) return;
  switch (message.kind) {
    case InputMessage::Kind::kMouseDown: DispatchMouseDown(message); break;
    case InputMessage::Kind::kMouseUp: DispatchMouseUp(message); break;
    case InputMessage::Kind::kMouseMove: DispatchMouseMove(message); break;
    case InputMessage::Kind::kMouseWheel: DispatchMouseWheel(message); break;
    case InputMessage::Kind::kKeyDown: DispatchKeyDown(message); break;
    case InputMessage::Kind::kKeyUp:
      if (Control* target = KeyTarget()) {
        target->Invalidate();
        target->HandleKeyUp(message.key, message.shift);
      }
      break;
    case InputMessage::Kind::kChar:
      // Tab's character reaches no control: the Tab key itself was handled when it went down.
      if (Control* target = KeyTarget(); target != nullptr && message.character != U'\t') {
        target->Invalidate();
        target->HandleChar(message.character);
      }
      break;
  }
}

Control* Form::ControlAt(int x, int y) const {
  // Outside the window region no control is under the pointer, even where one lies.
  if (window_region_ && !window_region_->Contains(x, y)) return nullptr;
  return HitIn(nullptr, x, y);
}

int Form::MousePointerAt(int x, int y) const {
  if (const Control* under = ControlAt(x, y)) {
    if (under->MousePointer() != vbDefault) return under->MousePointer();
    const draw::Rect bounds = under->PixelBounds();
    if (under->IsEnabledEffectively()) {
      // The control's own pointer is asked with coordinates relative to its corner.
      const int own = under->DefaultMousePointer(x - bounds.left, y - bounds.top);
      if (own != vbDefault) return own;
    }
  }
  return mouse_pointer_;
}

Control* Form::HitIn(const Control* container, int x, int y) const {
  // Walking from the last added finds the topmost control first; only direct children of
  // `container` are tried here.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = it->get();
    if (c->Container() != container || !c->IsShown()) continue;
    const draw::Rect bounds = c->PixelBounds();
    if (!bounds.Contains(x, y) || !c->HitTest(x - bounds.left, y - bounds.top)) continue;
    if (c->IsContainer()) {
      // When no child of a container is hit, the container itself is the answer.
      if (Control* inner = HitIn(c, x, y)) return inner;
    }
    return c;
  }
  return nullptr;
}

void Form::RaiseFormMouse(const MouseHandler& handler, const InputMessage& m) const {
  if (!handler) return;
  std::int16_t button = m.button;
  std::int16_t shift = m.shift;
  float x = FromPixels(m.x);
  // Form handlers get coordinates in the form's scale: pixel 20 in twips mode arrives as 300.
  float y = FromPixels(m.y);
  handler(button, shift, x, y);
}

bool Form::RouteToPopup(const InputMessage& m) {
  if (popup_ == nullptr) return false;
  // Any input routed here may change the owner's look, so it repaints first.
  popup_->Owner().Invalidate();  // its highlight, its scrolling, its closing
  const draw::Rect bounds = popup_->Bounds();
  const int x = m.x - bounds.left;
  const int y = m.y - bounds.top;
  const bool inside = bounds.Contains(m.x, m.y);
  switch (m.kind) {
    case InputMessage::Kind::kMouseDown:
      if (inside) {
        // Only a left press counts as pressed in the pop-up; other buttons inside it are swallowed
        // without action.
        popup_pressed_ = popup_pressed_ || m.button == vbLeftButton;
        if (m.button == vbLeftButton) popup_->MouseDown(x, y);
        return true;
      }
      // A press on the owner passes through so the owner's own handling closes the pop-up instead
      // of it closing twice.
      if (ControlAt(m.x, m.y) == &popup_->Owner()) return false;  // the owner closes it
      popup_->Dismiss();
      return true;  // the press that closes a pop-up does nothing else
    case InputMessage::Kind::kMouseMove:
      // Moves outside count only while a left press that began inside is held, so a drag can leave
      // and return.
      if (!inside && !popup_pressed_) return false;
      popup_->MouseMove(x, y);
      return true;
    case InputMessage::Kind::kMouseUp:
      if (m.button != vbLeftButton || (!inside && !popup_pressed_)) return false;
      popup_pressed_ = false;
      // A press on the owner that ends inside the pop-up chooses there: the owner lets go.
      capture_ = nullptr;
      buttons_held_ = 0;
      popup_->MouseUp(x, y);
      return true;
    case InputMessage::Kind::kMouseWheel:
      if (!inside) return false;
      popup_->MouseWheel(m.wheel);
      return true;
    default: return false;
  }
}

void Form::DispatchMouseDown(const InputMessage& m) {
  Control* target = capture_;
  if (target == nullptr) {
    // The region test only applies when no button is held; a second button during a press goes to
    // the same place.
    if (buttons_held_ == 0 && window_region_ && !window_region_->Contains(m.x, m.y)) return;
    target = ControlAt(m.x, m.y);
  }
  // The form activates even when the press lands on a disabled control, which then takes nothing.
  loop_.Activate(*this);
  if (target != nullptr && !target->IsEnabledEffectively()) return;
  buttons_held_ = static_cast<std::int16_t>(buttons_held_ | m.button);
  const auto now = loop_.Clock().Now();
  const bool second_press =
      !in_double_click_ && last_press_.control == target && last_press_.button == m.button;
  const bool double_click =
      second_press && (m.clicks == 0 ? now - last_press_.time <= kDoubleClickTime &&
                                           std::abs(m.x - last_press_.x) <= kDoubleClickDistance &&
                                           std::abs(m.y - last_press_.y) <= kDoubleClickDistance
                                     : m.clicks == 2);
  in_double_click_ = double_click;
  // The press is recorded even on the form itself, so a release there can tell it was pressed
  // there.
  last_press_ = {target, m.button, m.x, m.y, now};
  if (target == nullptr) {
    RaiseFormMouse(on_mouse_down, m);
    return;
  }
  // Focus moves before the capture and the handler, so the mouse-down handler sees its control
  // focused.
  if (target->CanFocus()) FocusOn(target);
  capture_ = target;
  const draw::Rect bounds = target->PixelBounds();
  target->Invalidate();
  if (double_click) {
    target->HandleDoubleClick(m.button, m.shift, m.x - bounds.left, m.y - bounds.top);
  } else {
    target->HandleMouseDown(m.button, m.shift, m.x - bounds.left, m.y - bounds.top);
  }
}

void Form::DispatchMouseUp(const InputMessage& m) {
  Control* target = capture_ != nullptr ? capture_ : ControlAt(m.x, m.y);
  // Whether this button's press began on the same target is read before its bit is cleared.
  const bool pressed_here = (buttons_held_ & m.button) != 0 && last_press_.control == target;
  buttons_held_ = static_cast<std::int16_t>(buttons_held_ & ~m.button);
  // With two buttons held, releasing one keeps the capture until the other is released.
  if (buttons_held_ == 0) capture_ = nullptr;
  if (target != nullptr && !target->IsEnabledEffectively()) return;
  if (target == nullptr) {
    RaiseFormMouse(on_mouse_up, m);
    // The form's Click needs the press to have begun on the form, no double click, and the release
    // not over a control.
    if (pressed_here && !in_double_click_ && ControlAt(m.x, m.y) == nullptr && on_click) {
      on_click();
    }
    return;
  }
  const draw::Rect bounds = target->PixelBounds();
  const int x = m.x - bounds.left;
  const int y = m.y - bounds.top;
  target->Invalidate();
  target->HandleMouseUp(m.button, m.shift, x, y);
  // Right or middle releases click only controls that do not restrict clicks to the left button.
  const bool clicks = m.button == vbLeftButton || !target->ClicksOnLeftButtonOnly();
  if (pressed_here && clicks && !in_double_click_ && bounds.Contains(m.x, m.y) &&
      target->HitTest(x, y) && target->IsEnabledEffectively()) {
    target->HandleClick();
  }
}

void Form::DispatchMouseMove(const InputMessage& m) {
  Control* under = ControlAt(m.x, m.y);
  // Disabled controls show no tool-tip; the tool-tip follows what lies under the pointer, not the
  // capture.
  tool_tip_.Hover(under != nullptr && under->IsEnabledEffectively() ? under : nullptr, m.x, m.y);
  Control* target = capture_ != nullptr ? capture_ : under;
  if (target == nullptr) {
    RaiseFormMouse(on_mouse_move, m);
    return;
  }
  if (!target->IsEnabledEffectively()) return;
  const draw::Rect bounds = target->PixelBounds();
  if (m.button != 0) target->Invalidate();  // a drag: a selection or a scroll bar's thumb
  target->HandleMouseMove(m.button, m.shift, m.x - bounds.left, m.y - bounds.top);
}

void Form::DispatchMouseWheel(const InputMessage& m) {
  // The control under the pointer scrolls; one that cannot hands the turn to its container.
  for (Control* c = ControlAt(m.x, m.y); c != nullptr; c = c->Container()) {
    if (c->IsEnabledEffectively() && c->HandleMouseWheel(m.wheel)) {
      c->Invalidate();  // scrolling raises no event: the form lives
      return;
    }
  }
}

void Form::DispatchKeyDown(const InputMessage& m) {
  // Alt with a letter or digit is tried as an access key first, here and then in the forms
  // outside; if none takes it, it falls on to the checks below.
  if ((m.shift & vbAltMask) != 0 && IsLetterOrDigit(m.key)) {
    // The key is lowered before it is compared with each control's AccessKey.
    const char key = static_cast<char>(std::tolower(m.key));
    if (Control* target = AccessKeyTarget(key)) {
      TakeAccessKey(*target);
      return;
    }
    if (RouteAccessKeyOut(key)) return;
  }
  if (const int step = PageStepOf(m); step != 0) {
    if (Control* pages = PagesAroundFocus()) {
      TurnPageByKeys(*pages, step > 0);
      return;
    }
  }
  // Tab and Shift+Tab move the focus only without Ctrl or Alt; Ctrl+Tab was taken by the page keys
  // above when pages surround the focus.
  if (m.key == vbKeyTab && (m.shift & (vbCtrlMask | vbAltMask)) == 0) {
    TabOn(active_control_, (m.shift & vbShiftMask) == 0);
    return;
  }
  if (Control* target = KeyTarget()) {
    target->Invalidate();
    target->HandleKeyDown(m.key, m.shift);
  }
}

Control* Form::KeyTarget() const {
  // A disabled control keeps the focus but receives no keys.
  return active_control_ != nullptr && active_control_->IsEnabledEffectively() ? active_control_
                                                                               : nullptr;
}

Control* Form::PagesAroundFocus() const {
  const Form* form = this;
  for (Control* c = active_control_;;) {
    for (; c != nullptr; c = c->Container()) {
      if (c->HasPages()) return c;
    }
    const Control* site = form->Site();
    if (site == nullptr) return nullptr;
    form = &site->Parent();
    // The search outward stops at an outer form that does not take input.
    if (!form->loaded_ || !form->visible_ || !form->enabled_) return nullptr;
    c = site->Container();
  }
}

void Form::TurnPageByKeys(Control& pages, bool forward) {
  if (!pages.IsEnabledEffectively()) return;
  Form& owner = pages.Parent();
  // The turn runs as an event of the pages' form, so its errors go to that form's handling.
  owner.RaiseEvent([&] {
    // The focus moves to the tabs before its page goes.
    loop_.Activate(owner);
    if (pages.CanFocus()) owner.FocusOn(&pages);
    pages.TurnPage(forward);
  });
}

void Form::TabOn(const Control* from, bool forward) {
  if (TabOnFrom(from, forward)) return;
  const Control* site = Site();
  Form* outer = site != nullptr ? &site->Parent() : nullptr;
  if (outer == nullptr || !outer->loaded_ || !outer->visible_ || !outer->enabled_) {
    // With no outer form taking input the order goes round: Tab from the last of three controls
    // lands on the first.
    TabOnFrom(nullptr, forward);  // round to the order's other end
    return;
  }
  // Past the end of an embedded form the outer form continues from the site, in its own event.
  outer->RaiseEvent([&] { outer->TabOn(site, forward); });
}

bool Form::TabOnFrom(const Control* from, bool forward) {
  const int count = static_cast<int>(tab_order_.size());
  const int step = forward ? 1 : -1;
  int position = from == nullptr ? (forward ? -1 : count) : TabIndexOf(*from);
  // Unlike NextInTabOrder this does not wrap; running off either end answers false.
  for (position += step; position >= 0 && position < count; position += step) {
    Control* candidate = tab_order_[static_cast<std::size_t>(position)];
    if (!candidate->TabStop() || !candidate->IsTabTarget()) continue;
    if (candidate->CanFocus()) {
      loop_.Activate(*this);
      FocusOn(candidate);
      return true;
    }
    Form* embedded = candidate->IsShown() ? EmbeddedAt(*candidate) : nullptr;
    if (embedded == nullptr) continue;
    bool entered = false;
    // An error of the embedded form's focus events ends its handler there: the focus is in.
    if (!embedded->RaiseEvent([&] { entered = embedded->TabOnFrom(nullptr, forward); }) ||
        entered) {
      return true;
    }
  }
  return false;
}

Form* Form::EmbeddedAt(const Control& site) const {
  for (Form* form : loop_.Forms()) {
    // The first form in the loop's list embedded over this site and taking input is chosen.
    if (form->Site() == &site && form->loaded_ && form->visible_ && form->enabled_) return form;
  }
  return nullptr;
}

Control* Form::AccessKeyTarget(char key) const {
  const int count = static_cast<int>(tab_order_.size());
  int position = active_control_ == nullptr ? -1 : TabIndexOf(*active_control_);
  // Starting after the focus and wrapping means repeated presses of one access key cycle through
  // the controls marking it; with an empty order the loop never runs, so no modulo by zero occurs.
  for (int step = 0; step < count; ++step) {
    position = (position + 1) % count;
    Control* candidate = tab_order_[static_cast<std::size_t>(position)];
    if (candidate->AccessKey() == key && candidate->IsShown() &&
        candidate->IsEnabledEffectively()) {
      return candidate;
    }
  }
  return nullptr;
}

void Form::TakeAccessKey(Control& target) {
  if (target.CanFocus()) {
    FocusOn(&target);
    target.Invalidate();
    target.HandleAccessKey();
  } else if (Control* next = NextInTabOrder(&target, true)) {
    FocusOn(next);  // a label or frame hands the focus on
  }
}

bool Form::RouteAccessKeyOut(char key) {
  // Each step goes one form further out, through the site of the form just tried.
  for (const Control* site = Site(); site != nullptr; site = site->Parent().Site()) {
    Form& outer = site->Parent();
    // An outer form not taking input ends the search there; forms beyond it are not asked.
    if (!outer.loaded_ || !outer.visible_ || !outer.enabled_) return false;
    if (Control* target = outer.AccessKeyTarget(key)) {
      // The focus moves to the outer form before the key's action runs.
      loop_.Activate(outer);
      outer.RaiseEvent([&] { outer.TakeAccessKey(*target); });
      return true;
    }
  }
  return false;
}

// --- Drawing ---

void Form::PaintChildren(draw::Surface& surface, const Control* container,
                         const draw::Rect& clip) const {
  for (const auto& owned : controls_) {
    const Control* c = owned.get();
    // Controls paint in the order added, so later ones cover earlier ones; children on a
    // container's hidden page are skipped.
    if (c->Container() != container || !c->Visible()) continue;
    if (container != nullptr && container->ShownPage() != c->ContainerPage()) continue;
    const draw::Rect bounds = c->PixelBounds();
    const draw::Rect visible = draw::Intersect(bounds, clip);
    if (visible.IsEmpty()) continue;
    draw::Surface picture(bounds.Width(), bounds.Height(), draw::ResolveColor(c->BackColor()));
    // A transparent control starts from what is already painted beneath it.
    if (c->IsTransparent()) picture.CopyFrom(surface, bounds.left, bounds.top);
    picture.SetFont(c->Font());
    c->Paint(picture);
    if (const auto* region = c->WindowRegion(); region != nullptr && region->has_value()) {
      picture.SetWindowRegion(*region);
    }
    DrawClipped(surface, picture, bounds, visible);
    // Children are clipped to the visible part of their container.
    if (c->IsContainer()) PaintChildren(surface, c, visible);
  }
}

void Form::Paint(draw::Surface& surface, const draw::Rect& area) const {
  surface.SetViewport(area);
  // With a window region the whole area is first cleared to the desktop colour, then the back
  // colour is cleared through the region.
  if (window_region_) {
    // Outside the window region lies the desktop.
    surface.SetWindowRegion(std::nullopt);
    surface.Clear(draw::GetSysColor(draw::COLOR_BACKGROUND));
  }
  surface.SetWindowRegion(window_region_);
  surface.Clear(draw::ResolveColor(back_color_));
  surface.ResetViewport();
  // Controls paint after the viewport is reset, using the area itself as their clip; the pop-up
  // and then the tool-tip go on top.
  PaintChildren(surface, nullptr, area);
  if (popup_ != nullptr) PaintOverlay(surface, *popup_, area);
  PaintOverlay(surface, tool_tip_, area);
}

draw::Surface Form::Snapshot() const {
  draw::Surface surface(PixelWidth(), PixelHeight());
  Paint(surface, {0, 0, surface.Width(), surface.Height()});
  return surface;
}

void Form::SavePng(const std::string& path) const { draw::SavePng(Snapshot(), path); }

// --- Changes ---

void Form::Invalidate(const draw::Rect& area) { changed_ = draw::Union(changed_, area); }

void Form::Invalidate() { Invalidate({0, 0, PixelWidth(), PixelHeight()}); }

void Form::MarkMovedOverlay(draw::Rect& painted, const draw::Rect& now) {
  if (now == painted) return;
  // Both the old and the new place are marked, so the overlay is erased where it was and drawn
  // where it is.
  Invalidate(painted);
  Invalidate(now);
  painted = now;
}

draw::Rect Form::PaintChanges(draw::Surface& picture) {
  // Overlay moves are marked before changed_ is read, so they are part of this repaint.
  MarkMovedOverlay(painted_popup_, popup_ != nullptr ? popup_->Bounds() : draw::Rect{});
  MarkMovedOverlay(painted_tip_, tool_tip_.Bounds());
  // changed_ is emptied as it is read, and the area is cut to the picture's size.
  const draw::Rect area = draw::Intersect(std::exchange(changed_, draw::Rect{}),
                                          {0, 0, picture.Width(), picture.Height()});
  if (area.IsEmpty()) return {};
  Paint(picture, area);
  return area;
}

}  // namespace platform::ui
