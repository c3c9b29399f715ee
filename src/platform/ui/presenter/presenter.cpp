#include "platform/ui/presenter/presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "platform/ui/form/control.h"
#include "platform/ui/form/form.h"
#include "platform/ui/form/wake_event.h"
#include "platform/ui/presenter/form_window.h"
#include "platform/ui/presenter/x_clipboard.h"
#include "platform/ui/presenter/x_display.h"
#include "platform/ui/presenter/x_input.h"
#include "platform/ui/presenter/x_text_input.h"

namespace platform::ui::presenter {

// The display, the windows and the embeddings; everything X stays in here.
class Presenter::Windows {
 public:
  Windows(Presenter& presenter, EventLoop& loop, std::string_view display_name)
      : presenter_(presenter),
        loop_(loop),
        display_(display_name),
        text_input_(display_.Get()),
        clipboard_(display_.Get(), loop) {}

  ~Windows() {
    // Embedded windows go before the windows that hold them.
    while (!windows_.empty()) windows_.pop_back();
    XFlush(display_.Get());
  }

  void Present() {
    DropWindowsNoLongerShown();
    MakeWindowsNewlyShown();
    for (const auto& window : windows_) {
      const Form& form = window->Shown();
      draw::Rect painted;
      if (const Control* site = form.Site()) {
        const draw::Rect bounds = site->PixelBounds();
        painted = window->Update(site->IsShown(), bounds.left, bounds.top);
      } else {
        painted = window->Update(true, 0, 0);
      }
      if (!painted.IsEmpty() && presenter_.on_painted) presenter_.on_painted(form, painted);
      UpdatePointer(*window);
    }
    FocusActiveWindow();
    XFlush(display_.Get());
  }

  unsigned long WindowOf(const Form& form) const {
    const FormWindow* window = Find(form);
    return window == nullptr ? 0 : window->Id();
  }

  bool Supply(std::optional<time::Clock::TimePoint> due) {
    Present();
    Display* d = display_.Get();
    if (XPending(d) == 0) {
      pollfd waits[] = {{ConnectionNumber(d), POLLIN, 0}, {wake_.Descriptor(), POLLIN, 0}};
      poll(waits, 2, TimeoutOf(due));
    }
    wake_.Clear();
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (!text_input_.Filter(event)) Handle(event);
    }
    return true;
  }

  void Wake() { wake_.Signal(); }

 private:
  // Milliseconds until `due` on the loop's clock, rounded up so the wait never ends early;
  // -1 (for ever) without one.
  int TimeoutOf(std::optional<time::Clock::TimePoint> due) const {
    if (!due) return -1;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - loop_.Clock().Now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INT_MAX));
  }

  FormWindow* Find(const Form& form) const {
    const auto at = std::find_if(windows_.begin(), windows_.end(), [&form](const auto& window) {
      return window->FormAlive() && &window->Shown() == &form;
    });
    return at == windows_.end() ? nullptr : at->get();
  }

  FormWindow* Find(Window id) const {
    const auto at = std::find_if(windows_.begin(), windows_.end(),
                                 [id](const auto& window) { return window->Id() == id; });
    return at == windows_.end() ? nullptr : at->get();
  }

  static bool IsShown(const Form& form) { return form.IsLoaded() && form.Visible(); }

  // A window goes when its form is destroyed, unloaded or hidden, or when the window that
  // holds it goes; windows that hold others come first, so they are judged first.
  void DropWindowsNoLongerShown() {
    std::vector<const FormWindow*> dropped;
    for (const auto& window : windows_) {
      const bool parent_dropped =
          window->Parent() != nullptr &&
          std::find(dropped.begin(), dropped.end(), window->Parent()) != dropped.end();
      if (parent_dropped || !window->FormAlive() || !IsShown(window->Shown()) ||
          (window->Parent() != nullptr && window->Shown().Site() == nullptr)) {
        dropped.push_back(window.get());
      }
    }
    for (auto it = windows_.rbegin(); it != windows_.rend();) {
      const bool drop = std::find(dropped.begin(), dropped.end(), it->get()) != dropped.end();
      it = drop ? std::make_reverse_iterator(windows_.erase(std::next(it).base())) : std::next(it);
    }
  }

  // Top-level windows first, then the embedded ones inside them.
  void MakeWindowsNewlyShown() {
    for (Form* form : loop_.Forms()) {
      if (!IsShown(*form) || form->Site() != nullptr || Find(*form) != nullptr) continue;
      windows_.push_back(MakeTopLevel(*form));
    }
    for (Form* form : loop_.Forms()) {
      const Control* site = form->Site();
      if (site == nullptr || !IsShown(*form) || Find(*form) != nullptr) continue;
      const FormWindow* host = Find(site->Parent());
      if (host == nullptr) continue;
      const draw::Rect bounds = site->PixelBounds();
      windows_.push_back(
          std::make_unique<FormWindow>(display_, *form, host, bounds.left, bounds.top, 0));
    }
  }

  // A form shown modally stands centred over the window of the form active before it; others
  // stand where the form says.
  std::unique_ptr<FormWindow> MakeTopLevel(Form& form) {
    int x = form.ToPixels(form.Left());
    int y = form.ToPixels(form.Top());
    Window owner = 0;
    if (form.IsModal()) {
      if (const FormWindow* below = TopLevelOfLatest(&form)) {
        owner = below->Id();
        Window child;
        int owner_x = 0;
        int owner_y = 0;
        XTranslateCoordinates(display_.Get(), owner, display_.Root(), 0, 0, &owner_x, &owner_y,
                              &child);
        const Form& owner_form = below->Shown();
        x = owner_x + (owner_form.PixelWidth() - form.PixelWidth()) / 2;
        y = owner_y + (owner_form.PixelHeight() - form.PixelHeight()) / 2;
      }
    }
    return std::make_unique<FormWindow>(display_, form, nullptr, std::max(0, x), std::max(0, y),
                                        owner);
  }

  // The top-level window that shows `form` or holds its window; nullptr for none.
  const FormWindow* TopLevelOf(const Form& form) const {
    const FormWindow* window = Find(form);
    while (window != nullptr && window->Parent() != nullptr) window = window->Parent();
    return window;
  }

  // The top-level window of the form activated last, `except` left out; nullptr for none.
  const FormWindow* TopLevelOfLatest(const Form* except) const {
    const auto& forms = loop_.Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      if (*it == except || !IsShown(**it)) continue;
      if (const FormWindow* window = TopLevelOf(**it)) return window;
    }
    return nullptr;
  }

  // The keyboard goes to the window the system activates, as the platform's window manager
  // gives it: the top-level window of the active form takes the input focus once it is mapped
  // (a modal form's when it shows, its owner's again when it closes), with or without a window
  // manager on the display. It is given again after a click.
  void FocusActiveWindow() {
    if (focused_ != 0 && Find(focused_) == nullptr) focused_ = 0;
    const Form* active = loop_.ActiveForm();
    const FormWindow* top = active != nullptr ? TopLevelOf(*active) : nullptr;
    if (top == nullptr || !top->viewable || top->Id() == focused_) return;
    display_.GiveFocus(top->Id());
    focused_ = top->Id();
  }

  // The form that takes the keys of a top-level window: the one of its forms activated last.
  Form* KeyTarget(const FormWindow& top) const {
    const auto& forms = loop_.Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      const FormWindow* window = Find(**it);
      if (window == nullptr || !window->Mapped()) continue;
      if (window == &top || window->Parent() == &top) return *it;
    }
    return &top.Shown();
  }

  // A modal form blocks every other: true (and the modal window comes to the front) when one
  // blocks `form`.
  bool Blocked(const Form& form) const {
    const Form* active = loop_.ActiveForm();
    if (active == nullptr || !active->IsModal() || active == &form) return false;
    if (const FormWindow* modal = Find(*active)) XRaiseWindow(display_.Get(), modal->Id());
    return true;
  }

  void UpdatePointer(FormWindow& window) {
    if (!window.pointer) return;
    const int screen = loop_.ScreenMousePointer();
    window.SetPointer(screen != vbDefault ? screen
                                          : window.Shown().MousePointerAt(window.pointer->first,
                                                                          window.pointer->second));
  }

  void Post(FormWindow& window, const InputMessage& message) {
    loop_.PostInput(window.Shown(), message);
  }

  void Handle(XEvent& event) {
    if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
      return;
    }
    if (clipboard_.Handle(event)) return;
    FormWindow* window = Find(event.xany.window);
    if (window == nullptr || !window->FormAlive()) return;
    using Kind = InputMessage::Kind;
    switch (event.type) {
      case Expose: {
        const XExposeEvent& e = event.xexpose;
        window->Repaint(draw::Rect::FromXywh(e.x, e.y, e.width, e.height));
        break;
      }
      case ButtonPress:
      case ButtonRelease: {
        const XButtonEvent& e = event.xbutton;
        if (event.type == ButtonPress && WheelOf(e.button) == 0) focused_ = 0;  // a click activates
        if (event.type == ButtonPress && Blocked(window->Shown())) break;
        const std::int16_t shift = ShiftOf(e.state);
        if (const std::int16_t notches = WheelOf(e.button); notches != 0) {
          if (event.type == ButtonPress) {
            Post(*window,
                 {.kind = Kind::kMouseWheel, .x = e.x, .y = e.y, .shift = shift, .wheel = notches});
          }
        } else if (const std::int16_t button = ButtonOf(e.button); button != 0) {
          Post(*window, {.kind = event.type == ButtonPress ? Kind::kMouseDown : Kind::kMouseUp,
                         .x = e.x,
                         .y = e.y,
                         .button = button,
                         .shift = shift});
        }
        break;
      }
      case MotionNotify: {
        const XMotionEvent& e = event.xmotion;
        window->pointer = {e.x, e.y};
        UpdatePointer(*window);
        Post(*window, {.kind = Kind::kMouseMove,
                       .x = e.x,
                       .y = e.y,
                       .button = ButtonsOf(e.state),
                       .shift = ShiftOf(e.state)});
        break;
      }
      case LeaveNotify: window->pointer.reset(); break;
      case MapNotify: window->viewable = true; break;
      case UnmapNotify: window->viewable = false; break;
      case KeyPress:
      case KeyRelease: {
        XKeyEvent& e = event.xkey;
        const std::int16_t key = KeyCodeOf(XLookupKeysym(&e, 0));
        Form* target = KeyTarget(*window);
        const std::int16_t shift = ShiftOf(e.state);
        if (event.type == KeyRelease) {
          if (key != 0)
            loop_.PostInput(*target, {.kind = Kind::kKeyUp, .shift = shift, .key = key});
          break;
        }
        if (key != 0)
          loop_.PostInput(*target, {.kind = Kind::kKeyDown, .shift = shift, .key = key});
        for (const char32_t character : CharactersOf(text_input_.Typed(e), e.state)) {
          loop_.PostInput(*target, {.kind = Kind::kChar, .shift = shift, .character = character});
        }
        break;
      }
      case ClientMessage: {
        const XClientMessageEvent& e = event.xclient;
        if (e.message_type != display_.Names().wm_protocols ||
            static_cast<Atom>(e.data.l[0]) != display_.Names().wm_delete_window ||
            Blocked(window->Shown())) {
          break;
        }
        Form& form = window->Shown();
        loop_.Post([this, &form, life = form.LifeToken()] {
          // The keys and clicks that came before the close are handled first.
          while (loop_.HasPendingInput()) loop_.DoEvents();
          if (!life.expired()) form.Unload();
        });
        break;
      }
      default: break;
    }
  }

  Presenter& presenter_;
  EventLoop& loop_;
  XDisplay display_;
  XTextInput text_input_;
  XClipboard clipboard_;
  WakeEvent wake_;
  std::vector<std::unique_ptr<FormWindow>> windows_;  // each after the window that holds it
  Window focused_ = 0;                                // the window last given the input focus
};

Presenter::Presenter(EventLoop& loop, std::string_view display_name)
    : loop_(loop),
      previous_source_(nullptr),
      windows_(std::make_unique<Windows>(*this, loop, display_name)) {
  previous_source_ = loop_.SetInputSource(this);
}

Presenter::~Presenter() {
  loop_.SetInputSource(previous_source_);
  windows_.reset();
}

void Presenter::Present() { windows_->Present(); }

unsigned long Presenter::WindowOf(const Form& form) const { return windows_->WindowOf(form); }

bool Presenter::Supply(std::optional<time::Clock::TimePoint> due) { return windows_->Supply(due); }

void Presenter::Wake() { windows_->Wake(); }

}  // namespace platform::ui::presenter
