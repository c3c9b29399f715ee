#pragma once
// The base of every control on a form: name and index in a control array, place in its
// container, visibility, colours, font, tool-tip, tab order and focus, and the mouse, key and
// focus events the original raises. Controls are made and owned by their form (Form::Add).
//
// Every change of what a control draws marks where it shows (Invalidate), for the form's picture
// to be painted again there: its setters do so when a value changes, and the form does so for
// the input it hands the control.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/draw/color.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/draw/region.h"
#include "platform/ui/input/input.h"

namespace platform::ui {

namespace draw {
class Surface;
}  // namespace draw

class Form;

// Only a form makes controls: the key a control's constructor takes.
class ControlKey {
 private:
  ControlKey() = default;
  friend class Form;
};

using ClickHandler = std::function<void()>;
using MouseHandler =
    std::function<void(std::int16_t& button, std::int16_t& shift, float& x, float& y)>;
using KeyHandler = std::function<void(std::int16_t& key_code, std::int16_t& shift)>;
using KeyPressHandler = std::function<void(std::int16_t& key_ascii)>;

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The element's index in its control array; -1 for a control outside any array.
  int Index() const { return index_; }
  Form& Parent() const { return form_; }

  // The container: nullptr for the form itself, else a frame or a tab control (with the page
  // that holds this control). Positions are relative to the container's top-left corner.
  Control* Container() const { return container_; }
  int ContainerPage() const { return page_; }
  // Places the control in a frame or on a page of a tab control (nullptr: the form).
  void SetContainer(Control* container, int page = 0);

  // Place and size, in the form's scale units (twips unless the form measures in pixels).
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void SetLeft(int left) { Move(left, top_, width_, height_); }
  void SetTop(int top) { Move(left_, top, width_, height_); }
  void SetWidth(int width) { Move(left_, top_, width, height_); }
  void SetHeight(int height) { Move(left_, top_, width_, height); }
  // Place and size in pixels on the form's client area.
  draw::Rect PixelBounds() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Shown on screen: visible itself, its containers visible, on the shown page of a tab
  // control, on a visible form.
  bool IsShown() const;
  // Takes input: enabled itself and every container enabled, and the form enabled.
  bool IsEnabledEffectively() const;

  // Colours are &HBBGGRR values or system colours (&H80000000 + index).
  draw::Color BackColor() const { return back_color_; }
  void SetBackColor(draw::Color color) { SetDrawn(back_color_, color); }
  draw::Color ForeColor() const { return fore_color_; }
  void SetForeColor(draw::Color color) { SetDrawn(fore_color_, color); }
  const draw::Font& Font() const { return font_; }
  virtual void SetFont(const draw::Font& font) { SetDrawn(font_, font); }

  const std::string& ToolTipText() const { return tool_tip_text_; }
  void SetToolTipText(std::string_view text);
  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer) { mouse_pointer_ = pointer; }
  // The pointer the control shows at the pixel (x, y) from its corner while its MousePointer is
  // vbDefault: vbDefault (the form's) unless the kind has its own, such as a text box's I-beam.
  virtual int DefaultMousePointer(int /*x*/, int /*y*/) const { return vbDefault; }

  // Position in the form's tab order, from 0; setting it moves the control there and shifts the
  // others, as the original keeps the order without gaps.
  int TabIndex() const;
  void SetTabIndex(int index);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop) { tab_stop_ = tab_stop; }

  // Gives the control the focus; run-time error 5 when it cannot take it (hidden, disabled, or
  // of a kind that never does).
  void SetFocus();
  bool HasFocus() const;
  // True when the control has the focus, is enabled and is on the form that takes the keys (the
  // loop's active form): only then does it show its caret, its selection or its focus mark.
  bool HasKeyboard() const;
  // True when the control can take the focus now.
  bool CanFocus() const;

  // Marks where the control shows (with its open pop-up and its tool-tip) as changed, for the
  // form to paint it again; nothing while it is not shown.
  void Invalidate();
  // Repaints the control at once. Every change is marked already and the presenter shows it as
  // soon as the loop is idle, so this only counts the calls (for tests).
  void Refresh() { ++refresh_count_; }
  int RefreshCount() const { return refresh_count_; }

  // The access key (lower case) taken from the caption's "&", or 0.
  virtual char AccessKey() const { return 0; }

  // Events.
  ClickHandler on_click;
  ClickHandler on_dbl_click;
  MouseHandler on_mouse_down;
  MouseHandler on_mouse_move;
  MouseHandler on_mouse_up;
  KeyHandler on_key_down;
  KeyHandler on_key_up;
  KeyPressHandler on_key_press;
  ClickHandler on_got_focus;
  ClickHandler on_lost_focus;

  // --- Input, as the form delivers it (positions in pixels from the control's corner) ---
  virtual void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y);
  virtual void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y);
  virtual void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y);
  // The click notification: a press and release over the control (of the left button, for the
  // kinds that ClicksOnLeftButtonOnly).
  virtual void HandleClick();
  // The second press of a double click, in place of its mouse down.
  virtual void HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y);
  // A turn of the mouse wheel over the control, in notches (positive: away from the user);
  // answers whether the control scrolled, else its container is offered the turn.
  virtual bool HandleMouseWheel(int /*notches*/) { return false; }
  virtual void HandleKeyDown(std::int16_t key_code, std::int16_t shift);
  virtual void HandleKeyUp(std::int16_t key_code, std::int16_t shift);
  // A character typed; KeyPress gets it as KeyAsciiOf says.
  virtual void HandleChar(char32_t character);
  // Alt with the access key; the control has just taken the focus when it can.
  virtual void HandleAccessKey() {}
  virtual void HandleGotFocus();
  virtual void HandleLostFocus();
  // True when the pixel (x, y) from the control's corner belongs to it (its window region).
  virtual bool HitTest(int x, int y) const;

  // An ambient property of the container changed ("DisplayAsDefault").
  virtual void AmbientChanged(std::string_view /*name*/) {}

  // Kinds.
  virtual bool IsContainer() const { return false; }
  // A windowless control that shows what lies beneath it wherever it paints nothing.
  virtual bool IsTransparent() const { return false; }
  // A button: while it has the focus, its form displays it as the default button.
  virtual bool IsButton() const { return false; }
  // Whether the Tab key stops here (an option button that is not the selected one of its group
  // does not).
  virtual bool IsTabTarget() const { return true; }
  // Whether only a left-button press and release makes a click (true for the standard controls
  // that act on a click; the owner-drawn area is told of every button).
  virtual bool ClicksOnLeftButtonOnly() const { return false; }
  // The window region in pixels from the control's corner, when it has one.
  virtual const std::optional<draw::Region>* WindowRegion() const { return nullptr; }
  // The page of a tab control that is showing; 0 for other containers.
  virtual int ShownPage() const { return 0; }
  // A control that shows one of several pages at a time (a tab control): the form's page keys
  // turn it while the focus is on it or inside it.
  virtual bool HasPages() const { return false; }
  // Shows the next (or the previous) page, going round; nothing for a kind without pages.
  virtual void TurnPage(bool /*forward*/) {}

  // Paints the control on a surface of its size in pixels, filled with its back colour.
  virtual void Paint(draw::Surface& surface) const = 0;

 protected:
  Control(ControlKey, Form& form, std::string name, int index);

  // Sets a member that the control draws, marking the control changed when the value differs.
  template <typename T, typename V>
  void SetDrawn(T& member, V&& value) {
    if (member == value) return;
    member = std::forward<V>(value);
    Invalidate();
  }

  // Whether a control of this kind takes the focus at all.
  virtual bool TakesFocus() const { return false; }
  // Called after the size changed.
  virtual void Resized() {}
  // The mouse position as the events report it: the form's scale units; pixels for the
  // owner-drawn area.
  virtual float ScaleX(int pixels) const;
  virtual float ScaleY(int pixels) const;

  // Raises one of the events when a handler is set.
  static void Raise(const ClickHandler& handler) {
    if (handler) handler();
  }
  void RaiseMouse(const MouseHandler& handler, std::int16_t button, std::int16_t shift, int x,
                  int y) const;
  // Raise KeyDown, KeyUp or KeyPress and answer the key as the handler left it (0: cancelled).
  std::int16_t RaiseKey(const KeyHandler& handler, std::int16_t key_code, std::int16_t shift);
  std::int16_t RaiseKeyPress(char32_t character);

 private:
  Form& form_;
  std::string name_;
  int index_;
  Control* container_ = nullptr;
  int page_ = 0;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  draw::Color back_color_;
  draw::Color fore_color_;
  draw::Font font_;
  std::string tool_tip_text_;
  int mouse_pointer_ = vbDefault;
  bool tab_stop_ = true;
  int refresh_count_ = 0;
};

// The access key of a caption: the character after the first single "&", lower-cased; "&&"
// shows one "&" and is passed over. 0 when there is none.
char AccessKeyOf(std::string_view caption);

}  // namespace platform::ui
