#pragma once
// One X window showing one form: a top-level window, or a child window inside another form's
// window for an embedded form. It keeps the picture it showed last, has the form paint in it only
// the part that changed and sends the display that part, and answers exposures from it. Internal
// to the presenter.

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/draw/rect.h"
#include "platform/ui/draw/region.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/presenter/x_display.h"

namespace platform::ui {
class Form;
}  // namespace platform::ui

namespace platform::ui::presenter {

class FormWindow {
 public:
  // A top-level window at (x, y) of the screen, above `owner` while the form is modal (0: none);
  // or, when `parent` is given, a child window of it at (x, y). Not mapped yet.
  FormWindow(XDisplay& display, Form& form, const FormWindow* parent, int x, int y, Window owner);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Window Id() const { return window_; }
  // The form; valid only while FormAlive().
  Form& Shown() const { return form_; }
  bool FormAlive() const { return !life_.expired(); }
  const FormWindow* Parent() const { return parent_; }
  bool Mapped() const { return mapped_; }

  // Brings the window up to date with the form: caption, size, shape, place (for a child
  // window), mapping, and the picture where it changed. Answers the part of the picture painted
  // and sent (empty: none).
  draw::Rect Update(bool mapped, int x, int y);
  // Sends the part of the last picture inside `area` (pixels of the window) again.
  void Repaint(const draw::Rect& area);
  // Shows the pointer shape of a MousePointer value over the window.
  void SetPointer(int mouse_pointer);

  // Where the pointer is over the window, while it is.
  std::optional<std::pair<int, int>> pointer;
  // Whether the display has mapped the window (its map reported back), so it can take the focus.
  bool viewable = false;

 private:
  void SetCaption(const std::string& ansi_caption);
  void SetSize(int width, int height);
  void SetShape(const std::optional<draw::Region>& region);
  draw::Rect SetPicture();

  XDisplay& display_;
  Form& form_;
  std::weak_ptr<const void> life_;
  const FormWindow* parent_;
  Window window_ = 0;
  GC gc_ = nullptr;
  bool mapped_ = false;
  int x_;
  int y_;
  int width_ = 0;
  int height_ = 0;
  std::string caption_;
  std::optional<draw::Region> shape_;
  int pointer_shape_ = -1;
  draw::Surface picture_{0, 0};         // as the form painted it last
  std::vector<std::uint32_t> scratch_;  // the display's pixels of the part being sent
};

}  // namespace platform::ui::presenter
