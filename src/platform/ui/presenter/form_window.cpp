/*
 * Keeps one X11 window in step with a Form. The constructor creates it, either as a top-level
 * window with hints for the window manager or as a child inside the parent form's window. Update
 * then carries the form's caption, size, position, shape and picture over to it, and maps or
 * unmaps it as asked. The picture is an RGBA surface the form paints its changes into; Repaint
 * turns only the painted rectangle into display pixels and puts it to the window. Each setter
 * keeps the last value it sent, so Update only makes requests for what changed.
 */
#include "platform/ui/presenter/form_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <bit>

#include "platform/text/ansi.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/form.h"
#include "platform/ui/presenter/x_strings.h"

namespace platform::ui::presenter {
namespace {

// Events every form window listens for; StructureNotifyMask reports the window's own map, unmap
// and configure changes.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            LeaveWindowMask | StructureNotifyMask;
// Keys come to the top-level window, whichever of its forms takes them.
constexpr long kTopLevelEventMask = kEventMask | KeyPressMask | KeyReleaseMask;

// The window manager's hints of a window without a frame (_MOTIF_WM_HINTS: decorations, none).
constexpr std::array<long, 5> kNoDecorations{2, 0, 0, 0, 0};

}  // namespace

FormWindow::FormWindow(XDisplay& display, Form& form, const FormWindow* parent, int x, int y,
                       Window owner)
    : display_(display), form_(form), life_(form.LifeToken()), parent_(parent), x_(x), y_(y) {
  Display* d = display_.Get();
  // At least one pixel each way, since X does not create a window with a zero width or height.
  width_ = std::max(1, form.PixelWidth());
  height_ = std::max(1, form.PixelHeight());
  XSetWindowAttributes attributes{};
  attributes.colormap = display_.WindowColormap();
  attributes.border_pixel = 0;
  attributes.background_pixmap = None;  // the picture covers it: no flicker
  // A child window asks for no key events of its own.
  attributes.event_mask = parent == nullptr ? kTopLevelEventMask : kEventMask;
  window_ = XCreateWindow(d, parent == nullptr ? display_.Root() : parent->Id(), x, y,
                          static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                          display_.Depth(), InputOutput, display_.TrueColorVisual(),
                          CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
  gc_ = XCreateGC(d, window_, 0, nullptr);
  // A child window is finished here; the class, hints, protocols and size hints below go only to a
  // top-level window.
  if (parent != nullptr) return;

  const auto& atoms = display_.Names();
  XClassHint class_hint{const_cast<char*>("pellumar"), const_cast<char*>("Pellumar")};
  XSetClassHint(d, window_, &class_hint);
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = True;
  wm_hints.initial_state = NormalState;
  XSetWMHints(d, window_, &wm_hints);
  // With WM_DELETE_WINDOW listed, the window manager sends a close request as a message instead of
  // destroying the window itself.
  Atom protocols[] = {atoms.wm_delete_window};
  XSetWMProtocols(d, window_, protocols, 1);
  // Only a form whose border style is none asks for no frame; any other keeps the window manager's
  // frame.
  if (form.BorderStyle() == vbBSNone) {
    XChangeProperty(d, window_, atoms.motif_wm_hints, atoms.motif_wm_hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kNoDecorations.data()),
                    static_cast<int>(kNoDecorations.size()));
  }
  // An owner makes this window a modal dialog of that owner: transient for it, of dialog type, in
  // the modal state.
  if (owner != 0) {
    XSetTransientForHint(d, window_, owner);
    XChangeProperty(d, window_, atoms.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms.net_wm_window_type_dialog), 1);
    XChangeProperty(d, window_, atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms.net_wm_state_modal), 1);
  }
  // Sends the fixed-size hints now, as the window was created without them.
  SetSize(width_, height_);
}

FormWindow::~FormWindow() {
  XFreeGC(display_.Get(), gc_);
  XDestroyWindow(display_.Get(), window_);
}

// Answers the rectangle painted, which is empty when the window is not mapped, since the picture
// is only painted while mapped.
draw::Rect FormWindow::Update(bool mapped, int x, int y) {
  Display* d = display_.Get();
  if (form_.Caption() != caption_) SetCaption(form_.Caption());
  const int width = std::max(1, form_.PixelWidth());
  const int height = std::max(1, form_.PixelHeight());
  if (width != width_ || height != height_) SetSize(width, height);
  // Only a child window is moved here; a top-level window keeps the position it was created at.
  if (parent_ != nullptr && (x != x_ || y != y_)) {
    x_ = x;
    y_ = y;
    XMoveWindow(d, window_, x, y);
  }
  if (form_.WindowRegion() != shape_) SetShape(form_.WindowRegion());
  const draw::Rect painted = mapped ? SetPicture() : draw::Rect{};
  if (mapped != mapped_) {
    mapped_ = mapped;
    if (mapped) {
      XMapRaised(d, window_);
    } else {
      XUnmapWindow(d, window_);
      pointer.reset();
    }
  }
  return painted;
}

void FormWindow::SetCaption(const std::string& ansi_caption) {
  caption_ = ansi_caption;
  Display* d = display_.Get();
  // WM_NAME gets a Latin-1 copy for clients that read the older property, and _NET_WM_NAME gets
  // the UTF-8 text.
  const std::string utf8 = text::AnsiToUtf8(ansi_caption);
  const std::string latin1 = Latin1Of(utf8);
  XChangeProperty(d, window_, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
  const auto& atoms = display_.Names();
  XChangeProperty(d, window_, atoms.net_wm_name, atoms.utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
}

void FormWindow::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  Display* d = display_.Get();
  XResizeWindow(d, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (parent_ != nullptr) return;
  // Forms keep the size they give themselves: the user cannot resize the window.
  XSizeHints hints{};
  // Equal minimum and maximum sizes fix the size; PPosition passes the stored position along.
  hints.flags = PPosition | PMinSize | PMaxSize;
  hints.x = x_;
  hints.y = y_;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(d, window_, &hints);
}

void FormWindow::SetShape(const std::optional<draw::Region>& region) {
  shape_ = region;
  // The region is kept even without the shape extension, so Update does not try to send it again.
  if (!display_.HasShapes()) return;
  Display* d = display_.Get();
  if (!region) {
    // No region: a None mask returns the window to its plain rectangle.
    XShapeCombineMask(d, window_, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> spans;
  // Each span becomes a rectangle one pixel high; YXBanded tells the server the list is ordered by
  // row, then by column.
  region->ForEachSpan([&spans](int y, int left, int right) {
    spans.push_back({static_cast<short>(left), static_cast<short>(y),
                     static_cast<unsigned short>(right - left), 1});
  });
  XShapeCombineRectangles(d, window_, ShapeBounding, 0, 0, spans.data(),
                          static_cast<int>(spans.size()), ShapeSet, YXBanded);
}

draw::Rect FormWindow::SetPicture() {
  // A size change resizes the picture to black and invalidates the whole form, so the PaintChanges
  // below repaints every pixel, not just the changes.
  if (picture_.Width() != width_ || picture_.Height() != height_) {
    picture_.Resize(width_, height_, draw::kBlack);
    form_.Invalidate();
  }
  const draw::Rect painted = form_.PaintChanges(picture_);
  Repaint(painted);
  return painted;
}

void FormWindow::Repaint(const draw::Rect& area) {
  // Clipped to the picture, so an area lying wholly outside it puts nothing.
  const draw::Rect part = draw::Intersect(area, {0, 0, picture_.Width(), picture_.Height()});
  if (part.IsEmpty()) return;
  const int width = part.Width();
  const int height = part.Height();
  // scratch_ is reused across repaints and holds one 32-bit display pixel per pixel of the area,
  // row after row with no padding.
  scratch_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  auto out = scratch_.begin();
  const std::uint8_t* rgba = picture_.Rgba().data();
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint8_t* in =
        rgba + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.Width()) +
                    static_cast<std::size_t>(part.left));
    // The alpha byte is not used; red, green and blue become a display pixel value.
    for (int x = 0; x < width; ++x, in += 4) *out++ = display_.Pixel(in[0], in[1], in[2]);
  }
  Display* d = display_.Get();
  XImage* image =
      XCreateImage(d, display_.TrueColorVisual(), static_cast<unsigned>(display_.Depth()), ZPixmap,
                   0, reinterpret_cast<char*>(scratch_.data()), static_cast<unsigned>(width),
                   static_cast<unsigned>(height), 32, width * 4);
  // The pixel values were stored as native 32-bit integers, so the image declares the host's byte
  // order, and 32 bits per pixel with width * 4 bytes per line match scratch_'s layout.
  image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  XPutImage(d, window_, gc_, image, 0, 0, part.left, part.top, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
  // XDestroyImage frees the data it points to, so the pointer is cleared first and scratch_ stays
  // alive for the next repaint.
  image->data = nullptr;  // the pixels stay ours
  XDestroyImage(image);
}

void FormWindow::SetPointer(int mouse_pointer) {
  // The same shape as last time makes no request.
  if (mouse_pointer == pointer_shape_) return;
  pointer_shape_ = mouse_pointer;
  XDefineCursor(display_.Get(), window_, display_.PointerFor(mouse_pointer));
}

}  // namespace platform::ui::presenter
