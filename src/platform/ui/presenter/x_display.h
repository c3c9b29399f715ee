#pragma once
// The presenter's connection to an X display: the display itself, the atoms the windows use,
// the screen's pixel format, whether it cuts windows to shapes, and the mouse pointers.
// Internal to the presenter; everything runs on the event loop's thread.

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ui::presenter {

class XDisplay {
 public:
  // Opens the display `name` (empty: $DISPLAY); raises DisplayError when it cannot be opened or
  // has no 24-bit true-colour visual.
  explicit XDisplay(std::string_view name);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  Display* Get() const { return display_; }
  Window Root() const { return root_; }
  Visual* TrueColorVisual() const { return visual_; }
  int Depth() const { return depth_; }
  // The screen's installed colormap when the visual is the screen's own, else one made for it.
  Colormap WindowColormap() const { return colormap_; }
  bool HasShapes() const { return has_shapes_; }

  // The display's pixel of an RGB colour given as bytes.
  std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    return (std::uint32_t{red} << red_shift_) | (std::uint32_t{green} << green_shift_) |
           (std::uint32_t{blue} << blue_shift_);
  }

  // The pointer shape of a MousePointer value; the arrow for vbDefault and shapes X lacks.
  Cursor PointerFor(int mouse_pointer);

  // Gives `window` (mapped) the input focus, which goes back to the pointer's window should it
  // be unmapped. A window unmapped before the display takes the request is no error.
  void GiveFocus(Window window);

  struct Atoms {
    Atom wm_protocols;
    Atom wm_delete_window;
    Atom net_wm_name;
    Atom utf8_string;
    Atom net_wm_window_type;
    Atom net_wm_window_type_dialog;
    Atom net_wm_state;
    Atom net_wm_state_modal;
    Atom motif_wm_hints;
  };
  const Atoms& Names() const { return atoms_; }

 private:
  Display* display_;
  Window root_;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  Colormap colormap_ = 0;
  bool own_colormap_ = false;  // made here, freed here
  int red_shift_ = 0;
  int green_shift_ = 0;
  int blue_shift_ = 0;
  bool has_shapes_ = false;
  Atoms atoms_{};
  std::array<Cursor, XC_num_glyphs / 2> cursors_{};  // by font shape, made when first asked for
};

}  // namespace platform::ui::presenter
