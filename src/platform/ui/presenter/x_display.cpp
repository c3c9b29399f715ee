/*
 * Opens the presenter's X connection and reads, once, what its windows need: the first 24-bit
 * true-colour visual with 8-bit channels, the bit shifts Pixel packs colours with, a colormap for
 * that visual, whether the SHAPE extension is present, and the window-manager atoms. Mouse
 * pointers are made from the cursor font when first asked for. The destructor frees them and the
 * colormap, if it was made here, before closing the display.
 */
#include "platform/ui/presenter/x_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <bit>
#include <cstdlib>

#include "platform/ui/input/input.h"
#include "platform/ui/presenter/presenter.h"
#include "platform/ui/presenter/x_errors.h"

namespace platform::ui::presenter {
namespace {

// The bit position of an 8-bit channel mask; -1 for any other mask.
int ChannelShift(unsigned long mask) {
  // E.g. mask 0xFF0000 has 16 trailing zeros and 0xFF0000 >> 16 = 0xFF, giving 16; a 5-bit mask
  // 0xF800 leaves 0x1F after its shift of 11, giving -1.
  const int shift = std::countr_zero(mask);
  return mask >> shift == 0xFF ? shift : -1;
}

// The cursor-font shape of a MousePointer value.
unsigned int FontShapeOf(int mouse_pointer) {
  // Values not listed here, vbDefault among them, get the left arrow.
  switch (mouse_pointer) {
    case vbCrosshair: return XC_crosshair;
    case vbIbeam: return XC_xterm;
    case vbSizeNESW: return XC_bottom_left_corner;
    case vbSizeNS: return XC_sb_v_double_arrow;
    case vbSizeNWSE: return XC_bottom_right_corner;
    case vbSizeWE: return XC_sb_h_double_arrow;
    case vbUpArrow: return XC_sb_up_arrow;
    case vbHourglass: return XC_watch;
    case vbNoDrop: return XC_circle;
    default: return XC_left_ptr;
  }
}

}  // namespace

XDisplay::XDisplay(std::string_view name) {
  const std::string display_name(name);
  // A null name makes Xlib read DISPLAY itself.
  display_ = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
  if (display_ == nullptr) {
    // The message names the display that was asked for, or the DISPLAY value when no name was
    // given.
    const char* variable = display_name.empty() ? std::getenv("DISPLAY") : display_name.c_str();
    throw DisplayError(variable == nullptr || *variable == '\0'
                           ? std::string("no X display is set (DISPLAY is empty)")
                           : "the X display \"" + std::string(variable) + "\" cannot be opened");
  }
  TolerateErrorsOfOtherClients();
  const int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found =
      XGetVisualInfo(display_, VisualScreenMask | VisualClassMask, &wanted, &count);
  // The loop stops at the first visual whose three masks are each 8 contiguous bits, so the shifts
  // left behind are that visual's.
  for (int i = 0; i < count && visual_ == nullptr; ++i) {
    const XVisualInfo& info = found[i];
    if (info.depth != 24 || info.bits_per_rgb != 8) continue;
    red_shift_ = ChannelShift(info.red_mask);
    green_shift_ = ChannelShift(info.green_mask);
    blue_shift_ = ChannelShift(info.blue_mask);
    // A visual with any other channel mask is skipped; the next candidate overwrites its shifts.
    if (red_shift_ < 0 || green_shift_ < 0 || blue_shift_ < 0) continue;
    visual_ = info.visual;
    depth_ = info.depth;
  }
  // Freed whether or not a visual matched.
  if (found != nullptr) XFree(found);
  if (visual_ == nullptr) {
    // The connection is closed here because the destructor never runs for a constructor that
    // throws.
    XCloseDisplay(display_);
    throw DisplayError("the X display has no 24-bit true-colour visual");
  }
  // A colormap of the windows' own is never installed, and tools that read the screen by its
  // colormaps (xwd, import) then show their pixels wrongly (xwd: black).
  colormap_ = visual_ == DefaultVisual(display_, screen)
                  ? DefaultColormap(display_, screen)
                  : XCreateColormap(display_, root_, visual_, AllocNone);
  // Only a colormap made here is marked, and only that one is freed by the destructor.
  own_colormap_ = colormap_ != DefaultColormap(display_, screen);
  int event_base = 0;
  int error_base = 0;
  has_shapes_ = XShapeQueryExtension(display_, &event_base, &error_base) != 0;

  const auto intern = [this](const char* atom) { return XInternAtom(display_, atom, False); };
  atoms_ = {
      .wm_protocols = intern("WM_PROTOCOLS"),
      .wm_delete_window = intern("WM_DELETE_WINDOW"),
      .net_wm_name = intern("_NET_WM_NAME"),
      .utf8_string = intern("UTF8_STRING"),
      .net_wm_window_type = intern("_NET_WM_WINDOW_TYPE"),
      .net_wm_window_type_dialog = intern("_NET_WM_WINDOW_TYPE_DIALOG"),
      .net_wm_state = intern("_NET_WM_STATE"),
      .net_wm_state_modal = intern("_NET_WM_STATE_MODAL"),
      .motif_wm_hints = intern("_MOTIF_WM_HINTS"),
  };
}

XDisplay::~XDisplay() {
  // Only cursors that PointerFor made (non-zero) are freed; the display is closed last because
  // these frees need it.
  for (const Cursor cursor : cursors_) {
    if (cursor != 0) XFreeCursor(display_, cursor);
  }
  if (own_colormap_) XFreeColormap(display_, colormap_);
  XCloseDisplay(display_);
}

Cursor XDisplay::PointerFor(int mouse_pointer) {
  const unsigned int shape = FontShapeOf(mouse_pointer);
  // E.g. XC_left_ptr, which is 68, lives at index 34 of the XC_num_glyphs / 2 slots.
  Cursor& cursor = cursors_[shape / 2];  // the font's shapes are the even numbers
  if (cursor == 0) cursor = XCreateFontCursor(display_, shape);
  return cursor;
}

void XDisplay::GiveFocus(Window window) {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
}

}  // namespace platform::ui::presenter
