#pragma once
// A form: a window that owns its controls, lays them out in its scale, keeps the tab order and
// the focus, takes input from the event loop and delivers it to its controls in the original's
// order, shows modally in a nested loop, and paints itself into a surface for a snapshot.
// It keeps the part of its picture that changed since it was last painted for a window (its own
// changes, its controls' marks, the input it handed them, its pop-up and tool-tip), so a window
// is painted again only where and when something changed.
//
// Unloading is safe inside the form's own handlers: Unload only hides and detaches the form;
// its controls live as long as the Form object, and a form held by a shared_ptr is kept alive
// while one of its handlers runs from the loop.
//
// No error of an event handler reaches the event loop: the events raised for the user or the
// system (RaiseEvent) end in the form's error handling.
//
// The focus: a control hidden while it has the focus hands it to the next control in the tab
// order; a control disabled while it has it keeps it, takes no keys and shows no focus until it
// is enabled again (so a button that is disabled while the dialog it opened shows has the focus
// again when the dialog closes). Ctrl+Tab and Ctrl+PageDown show the next page of the innermost tab
// control that holds the focus, Ctrl+Shift+Tab and Ctrl+PageUp the previous one, going round; the
// focus goes to its tabs first. Around the focus of an embedded form lie its own tab controls, then
// those around its site.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/draw/region.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/popup.h"
#include "platform/ui/form/tool_tip.h"

namespace platform::ui {

class EventLoop;

enum FormShowStyle : int { vbModeless = 0, vbModal = 1 };
enum FormScaleMode : int { vbTwips = 1, vbPixels = 3 };
// The window's frame (BorderStyle): none at all, or a title bar with a thin, sizing or
// dialog border.
enum FormBorderStyle : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };

// Twips in a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

class Form : public std::enable_shared_from_this<Form> {
 public:
  // A form on the current event loop, 4800 × 3600 twips, not loaded.
  explicit Form(std::string name);
  Form(std::string name, EventLoop& loop);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  EventLoop& Loop() const { return loop_; }
  // Expires when the form (and with it every control) is destroyed: work posted for a control
  // checks it before it runs.
  std::weak_ptr<const void> LifeToken() const { return life_token_; }

  // Makes a control of kind T owned by the form, last in the tab order and on top of the
  // others; `index` >= 0 makes it that element of the control array `name`.
  template <typename T, typename... Args>
  T& Add(std::string name, int index = -1, Args&&... args) {
    static_assert(std::is_base_of_v<Control, T>);
    auto control = std::make_unique<T>(ControlKey{}, *this, std::move(name), index,
                                       std::forward<Args>(args)...);
    T& added = *control;
    Adopt(std::move(control));
    return added;
  }

  // The control of that name (and index, for an element of a control array); nullptr if none.
  Control* Find(std::string_view name, int index = -1) const;
  // As Find, of kind T; run-time error 340 when the element does not exist or is of another kind.
  template <typename T>
  T& Get(std::string_view name, int index = -1) const {
    if (T* found = dynamic_cast<T*>(Find(name, index))) return *found;
    throw MissingControl(name, index);
  }
  // Every control, in the order they were added (bottom to top).
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // --- Properties ---
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_ = caption; }
  draw::Color BackColor() const { return back_color_; }
  void SetBackColor(draw::Color color);
  const draw::Font& Font() const { return font_; }
  // The font that controls added later take.
  void SetFont(const draw::Font& font) { font_ = font; }
  // Outer place and size, always in twips.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  // The unit of the controls' places: vbTwips (default) or vbPixels.
  int ScaleMode() const { return scale_mode_; }
  void SetScaleMode(int mode);
  // Client size in the scale's units.
  int ScaleWidth() const;
  int ScaleHeight() const;
  // Form scale units to pixels and back (halves to the even neighbour).
  int ToPixels(int units) const;
  float FromPixels(int pixels) const;
  int PixelWidth() const;
  int PixelHeight() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer) { mouse_pointer_ = pointer; }
  // One of FormBorderStyle; vbSizable unless the form says otherwise.
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style) { border_style_ = style; }

  // SetWindowRgn: the window shows and takes the mouse only inside the region (pixels of the
  // client area); std::nullopt gives back the whole rectangle.
  void SetWindowRegion(std::optional<draw::Region> region);
  const std::optional<draw::Region>& WindowRegion() const { return window_region_; }

  // The form's default button; nullptr for none.
  Control* DefaultControl() const { return default_control_; }
  void SetDefaultControl(Control* control);
  // The one control the form displays as its default button (the DisplayAsDefault ambient
  // property): the focused control when it is a button and the focus of the form's window is
  // not in a form embedded over one of its controls, else the default button. A change tells
  // both controls.
  Control* DisplayedDefault() const;

  // --- Life cycle ---
  bool IsLoaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  // Raises Load once per loading; a form loads on its first Show too.
  void Load();
  // Loads and shows the form; vbModal runs a nested loop until the form is hidden or unloaded.
  void Show(int style = vbModeless);
  void Hide();
  // Raises Unload (which may cancel: answers false), then hides and detaches the form: its
  // timers stop, it takes no more input, and a modal showing returns.
  bool Unload();
  bool IsModal() const { return modal_; }

  // --- Embedding ---
  // The control of another form over which this form shows, as a control's own form placed in
  // its container's site: the window presenter shows it there, and the site's form takes the
  // access keys this form does not use. nullptr for a form of its own window, or once the
  // site's form is gone.
  const Control* Site() const { return site_life_.expired() ? nullptr : site_; }
  void SetSite(const Control* site);

  // --- Focus and tab order ---
  Control* ActiveControl() const { return active_control_; }
  // Moves the focus (LostFocus of the old control, then GotFocus of the new one).
  void FocusOn(Control* control);
  // The next (or previous) control in the tab order that can take the focus, after `from`
  // (nullptr: from the start); nullptr when none can.
  Control* NextInTabOrder(const Control* from, bool forward) const;
  int TabIndexOf(const Control& control) const;
  void MoveInTabOrder(Control& control, int index);

  // --- Errors of event handlers ---
  // Runs `raise`, which raises one of the form's events for the user or the system (input, a
  // timer's tick, a browser's played event, a property sheet's call, an event of the host). An
  // error that escapes the handler ends it there and goes to the form's error handler, or, while
  // none is set, to a message box showing its description. Answers whether the handler ran to
  // its end. The handler may destroy the form; its error is then shown in a message box.
  template <typename Raise>
  bool RaiseEvent(Raise&& raise) {
    const std::weak_ptr<const void> alive = life_token_;
    try {
      std::forward<Raise>(raise)();
      return true;
    } catch (const std::exception& error) {
      EventFailed(alive.expired() ? nullptr : this, error);
      return false;
    }
  }
  // The form's owner's own handling of the errors that escape its handlers (nullptr: the
  // message box).
  void SetEventErrorHandler(std::function<void(const std::exception&)> handler) {
    event_error_handler_ = std::move(handler);
  }

  // --- Input ---
  // Handles one input message now (the event loop calls this for posted input); an error of a
  // handler ends as RaiseEvent says.
  void Dispatch(const InputMessage& message);
  // The control under a pixel of the client area (innermost, topmost, shown), or nullptr.
  Control* ControlAt(int x, int y) const;
  // The mouse pointer the form asks for at a pixel of the client area: the MousePointer of the
  // control there, else that control's own (DefaultMousePointer, while it is enabled), else the
  // form's MousePointer.
  int MousePointerAt(int x, int y) const;

  // --- Drawing ---
  // Paints the whole client area, each control in its place, through the window region.
  draw::Surface Snapshot() const;
  // Saves the snapshot as a PNG file.
  void SavePng(const std::string& path) const;

  // --- Changes ---
  // Marks part of the client area (pixels), or all of it, as changed: the form's picture must
  // be painted there again. Controls mark themselves (Control::Invalidate).
  void Invalidate(const draw::Rect& area);
  void Invalidate();
  // The smallest rectangle that holds every part marked since the last PaintChanges; empty
  // when nothing changed.
  const draw::Rect& ChangedArea() const { return changed_; }
  // Paints the changed part of the client area onto `picture`, a picture of the client area as
  // this call left it last (a new picture needs Invalidate() first), and answers that part
  // (empty: nothing changed, nothing painted); nothing is marked changed after. Where the
  // pop-up or the tool-tip appeared, moved or went counts as changed.
  draw::Rect PaintChanges(draw::Surface& picture);

  // Events.
  std::function<void()> on_load;
  std::function<void(int& cancel)> on_unload;
  std::function<void()> on_activate;
  // Another form became the one activated last (shown or clicked) while this one showed.
  std::function<void()> on_deactivate;
  std::function<void()> on_click;
  MouseHandler on_mouse_down;
  MouseHandler on_mouse_up;
  MouseHandler on_mouse_move;

  // --- For controls ---
  // A control's visibility, enabled state or place changed: the focus and the mouse leave a
  // control that can no longer have them, and its pop-up closes.
  void ControlStateChanged();
  // Shows a control's pop-up over the form (closing another that is open) until ClosePopup.
  void OpenPopup(Popup& popup);
  void ClosePopup(const Popup& popup);
  Popup* OpenedPopup() const { return popup_; }
  // The form took or lost the keyboard (EventLoop::ActiveForm): its focused control shows it.
  void KeyboardChanged();
  // The focus of the form's window went into a form embedded over one of its controls (true)
  // or back to the form's own controls (false); EventLoop::Activate tells it.
  void SetFocusInEmbeddedForm(bool inside);
  // The form's tool-tip, which its mouse moves, presses and keys drive.
  const ToolTip& Tip() const { return tool_tip_; }
  // When the form was last loaded, on its loop's clock; timers count from there.
  time::Clock::TimePoint LoadedAt() const { return loaded_at_; }

 private:
  struct PressInfo {
    Control* control = nullptr;
    std::int16_t button = 0;
    int x = 0;
    int y = 0;
    std::chrono::steady_clock::time_point time{};
  };

  void Adopt(std::unique_ptr<Control> control);
  // Tells the controls displayed as the default before (`before`) and now, when they differ.
  void DefaultDisplayMayHaveMoved(Control* before);
  // Hands an error that escaped a handler to the error handler of `form`, or, for no form or no
  // handler, shows it in a message box. An error of the error handler itself is shown too.
  static void EventFailed(Form* form, const std::exception& error);
  void DispatchNow(const InputMessage& message);
  static text::RuntimeError MissingControl(std::string_view name, int index);
  void DispatchMouseDown(const InputMessage& m);
  void DispatchMouseUp(const InputMessage& m);
  void DispatchMouseMove(const InputMessage& m);
  void DispatchMouseWheel(const InputMessage& m);
  // Mouse input that the open pop-up takes: inside it, or anywhere while a press began in it.
  bool RouteToPopup(const InputMessage& m);
  void DispatchKeyDown(const InputMessage& m);
  // The focused control while it takes keys (it is enabled); nullptr for none.
  Control* KeyTarget() const;
  // The innermost control with pages that holds the focus: the focused control or a container
  // of it, else one around the site of the form this one is embedded in, outward; nullptr for
  // none.
  Control* PagesAroundFocus() const;
  // The page keys' turn of `pages` (of this form or of one it is embedded in), while it is
  // enabled: its form becomes the active one, it takes the focus, and it turns.
  void TurnPageByKeys(Control& pages, bool forward);
  // The control an access key goes to: the next one after the focus in the tab order whose
  // caption marks that key, shown and enabled; nullptr for none.
  Control* AccessKeyTarget(char key) const;
  // Focuses the target (a label or frame hands the focus to the next control) and presses it.
  void TakeAccessKey(Control& target);
  // Tab (forward) or Shift+Tab from `from`: the focus moves on in the tab order, into the tab
  // order of a form embedded over a site it reaches and, past the end of an embedded form's
  // order, on in the order of its site's form; the outermost form's order goes round.
  void TabOn(const Control* from, bool forward);
  // Focuses the next control that takes a Tab after `from` (nullptr: from the start, or the end
  // going back) up to the end of the order, entering embedded forms; false when none does.
  bool TabOnFrom(const Control* from, bool forward);
  // The form embedded over `site` that takes input; nullptr for none.
  Form* EmbeddedAt(const Control& site) const;
  // Offers an access key this form does not use to the forms it is embedded in, innermost
  // first; the form that uses it becomes the active one. Answers whether one did.
  bool RouteAccessKeyOut(char key);
  Control* HitIn(const Control* container, int x, int y) const;
  // Paints the part `area` of the client area onto a picture of the client area.
  void Paint(draw::Surface& surface, const draw::Rect& area) const;
  void PaintChildren(draw::Surface& surface, const Control* container,
                     const draw::Rect& clip) const;
  // Marks where an overlay (the pop-up, the tool-tip) was painted and where it shows now, when
  // the two differ, and keeps where it shows.
  void MarkMovedOverlay(draw::Rect& painted, const draw::Rect& now);
  void RaiseFormMouse(const MouseHandler& handler, const InputMessage& m) const;

  EventLoop& loop_;
  std::shared_ptr<const int> life_token_ = std::make_shared<const int>(0);
  std::function<void(const std::exception&)> event_error_handler_;
  std::string name_;
  const Control* site_ = nullptr;
  std::weak_ptr<const void> site_life_;  // the site's form's
  std::vector<std::unique_ptr<Control>> controls_;
  // The controls by name and index, the first added of each; the names are the controls' own.
  struct ElementName {
    std::string_view name;
    int index;
    bool operator==(const ElementName&) const = default;
  };
  struct ElementNameHash {
    std::size_t operator()(const ElementName& key) const {
      return std::hash<std::string_view>{}(key.name) ^ static_cast<std::size_t>(key.index + 1);
    }
  };
  std::unordered_map<ElementName, Control*, ElementNameHash> by_name_;
  std::vector<Control*> tab_order_;
  std::string caption_;
  draw::Color back_color_;
  draw::Font font_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 4800;
  int height_ = 3600;
  int scale_mode_ = vbTwips;
  bool enabled_ = true;
  int mouse_pointer_ = vbDefault;
  int border_style_ = vbSizable;
  std::optional<draw::Region> window_region_;
  Control* default_control_ = nullptr;
  bool focus_in_embedded_ = false;
  bool loaded_ = false;
  time::Clock::TimePoint loaded_at_{};
  bool visible_ = false;
  bool modal_ = false;
  Control* active_control_ = nullptr;
  Control* capture_ = nullptr;
  std::int16_t buttons_held_ = 0;
  PressInfo last_press_;
  bool in_double_click_ = false;
  Popup* popup_ = nullptr;
  bool popup_pressed_ = false;  // the left button went down inside the pop-up
  ToolTip tool_tip_{*this};
  draw::Rect changed_;
  draw::Rect painted_popup_;  // where PaintChanges last painted the pop-up and the tool-tip
  draw::Rect painted_tip_;
};

}  // namespace platform::ui
