/*
 * Draws and works a scroll bar inside a control's own pixels. Measure turns the range (position_,
 * max_, page_) and the strip into pixel geometry along the bar. PartAt, the mouse handlers and
 * Paint each recompute that geometry from the current state, so nothing is cached between calls. A
 * press on an arrow or the track steps once at once and hands the same step to the PressRepeat,
 * which runs it again only while the part under the last pointer position is still the part held.
 * A press on the thumb instead records the drag offset, so MouseMove maps the pointer back to a
 * position; MouseUp clears the held part and stops the repeat.
 */
#include "platform/ui/parts/scroll_bar.h"

#include <algorithm>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {
namespace {

// The shortest thumb in pixels; a track shorter than this gets no thumb at all (see Measure).
constexpr int kMinimumThumb = 8;

// A raised button face: light on the top and left, dark on the bottom and right.
void RaisedFace(draw::Surface& surface, const draw::Rect& r) {
  // An arrow of zero length (a strip under two pixels long) is skipped here, so it draws nothing.
  if (r.IsEmpty()) return;
  surface.FillRect(r, draw::GetSysColor(draw::COLOR_BTNFACE));
  // Two bevels, each an outer and an inner line: light then highlight on the top and left, dark
  // shadow then shadow on the bottom and right; the dark lines come last, so they are left on top
  // wherever the two meet.
  surface.Line(r.left, r.top, r.right - 1, r.top, draw::GetSysColor(draw::COLOR_3DLIGHT));
  surface.Line(r.left, r.top, r.left, r.bottom - 1, draw::GetSysColor(draw::COLOR_3DLIGHT));
  surface.Line(r.left + 1, r.top + 1, r.right - 2, r.top + 1,
               draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(r.left + 1, r.top + 1, r.left + 1, r.bottom - 2,
               draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  surface.Line(r.left, r.bottom - 1, r.right, r.bottom - 1,
               draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  surface.Line(r.right - 1, r.top, r.right - 1, r.bottom,
               draw::GetSysColor(draw::COLOR_3DDKSHADOW));
  surface.Line(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2,
               draw::GetSysColor(draw::COLOR_BTNSHADOW));
  surface.Line(r.right - 2, r.top + 1, r.right - 2, r.bottom - 1,
               draw::GetSysColor(draw::COLOR_BTNSHADOW));
}

// A small solid triangle in the middle of `r`, pointing up, down, left or right.
void Arrow(draw::Surface& surface, const draw::Rect& r, bool vertical, bool towards_start,
           draw::Color color) {
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  constexpr int kRows = 4;
  // Towards the start, row 0 is the one-pixel tip at cy - 2 and row 3 is 7 pixels wide at cy + 1;
  // towards the end, the rows run from 7 pixels at cy - 1 to the tip at cy + 2, so both triangles
  // cover four rows around the centre.
  for (int i = 0; i < kRows; ++i) {
    // Row i of the triangle, counted from its tip: 2i + 1 pixels wide.
    const int from_tip = towards_start ? i : kRows - 1 - i;
    const int at = (towards_start ? -2 : -1) + i;
    if (vertical) {
      surface.Line(cx - from_tip, cy + at, cx + from_tip + 1, cy + at, color);
    } else {
      surface.Line(cx + at, cy - from_tip, cx + at, cy + from_tip + 1, color);
    }
  }
}

}  // namespace

// Example: total 57 and page 10 give max_ 47; a page at least as large as the total gives max_ 0,
// and the bar cannot scroll. Re-applying the current position clamps it into the new range; its
// answer is dropped.
void ScrollBar::SetRange(int total, int page, int step) {
  page_ = std::max(0, page);
  max_ = std::max(0, total - page_);
  step_ = std::max(1, step);
  SetPosition(position_);
}

// Answers false when clamping leaves the value unchanged, for example ScrollBy(-1) at 0, or any
// move while max_ is 0.
bool ScrollBar::SetPosition(int position) {
  const int clamped = std::clamp(position, 0, max_);
  if (clamped == position_) return false;
  position_ = clamped;
  return true;
}

ScrollBar::Geometry ScrollBar::Measure() const {
  const bool vertical = orientation_ == Orientation::kVertical;
  Geometry g{};
  g.start = vertical ? strip_.top : strip_.left;
  g.length = vertical ? strip_.Height() : strip_.Width();
  // Each arrow is kThickness long, halved when the strip is shorter than two of them: a 20-pixel
  // strip gets two 10-pixel arrows and no track.
  g.arrow = std::min(kThickness, g.length / 2);
  g.track_start = g.start + g.arrow;
  g.track_length = g.length - 2 * g.arrow;
  // Worked: track 88 px, page 10, max 47 give total 57 and a thumb of 88*10/57 = 15 px; at
  // position 47 the thumb starts 73*47/47 = 73 px in, flush with the track's end. The max_ > 0
  // test also keeps the division by max_ from dividing by zero.
  if (max_ > 0 && g.track_length >= kMinimumThumb) {
    const int total = max_ + page_;
    g.thumb_length =
        std::clamp(g.track_length * page_ / std::max(1, total), kMinimumThumb, g.track_length);
    g.thumb_start = g.track_start + (g.track_length - g.thumb_length) * position_ / max_;
  } else {
    g.thumb_start = g.track_start;
    g.thumb_length = 0;
  }
  return g;
}

// Arrows are tested first, then the thumb, and the rest of the track is split at the thumb's
// start; with no thumb, thumb_start equals track_start, so every track point is kTrackAfter.
ScrollBar::Part ScrollBar::PartAt(int x, int y) const {
  if (!strip_.Contains(x, y)) return Part::kNone;
  const Geometry g = Measure();
  const int at = Along(x, y);
  if (at < g.track_start) return Part::kStartArrow;
  if (at >= g.track_start + g.track_length) return Part::kEndArrow;
  if (g.thumb_length > 0 && at >= g.thumb_start && at < g.thumb_start + g.thumb_length) {
    return Part::kThumb;
  }
  return at < g.thumb_start ? Part::kTrackBefore : Part::kTrackAfter;
}

bool ScrollBar::MouseDown(int x, int y) {
  if (!strip_.Contains(x, y)) return false;
  // A bar with nothing to scroll still takes the press (answers true), so it goes no further, but
  // it holds nothing.
  if (!CanScroll()) return true;
  held_ = PartAt(x, y);
  pointer_x_ = x;
  pointer_y_ = y;
  if (held_ == Part::kThumb) {
    drag_offset_ = Along(x, y) - Measure().thumb_start;
    return true;
  }
  // The first step happens at the press; the repeat only adds later ones, the first after
  // kPressRepeatDelay.
  StepHeld();
  repeat_.Start([this] {
    // The step waits while the pointer is off the part held (the thumb may have reached it).
    if (PartAt(pointer_x_, pointer_y_) == held_) StepHeld();
  });
  return true;
}

void ScrollBar::StepHeld() {
  // A page of 0 still moves the track by one unit.
  const int page = std::max(1, page_);
  switch (held_) {
    case Part::kStartArrow: ScrollBy(-step_); break;
    case Part::kEndArrow: ScrollBy(step_); break;
    case Part::kTrackBefore: ScrollBy(-page); break;
    case Part::kTrackAfter: ScrollBy(page); break;
    default: break;
  }
}

void ScrollBar::MouseMove(int x, int y) {
  pointer_x_ = x;
  pointer_y_ = y;
  // Only a thumb drag moves the bar here; during an arrow or track hold, a move only updates the
  // point the repeat tests.
  if (held_ != Part::kThumb) return;
  const Geometry g = Measure();
  const int room = g.track_length - g.thumb_length;
  // With no room (the thumb fills the track, or there is no thumb) dragging cannot change the
  // position.
  if (room <= 0) return;
  const int thumb_at = std::clamp(Along(x, y) - drag_offset_ - g.track_start, 0, room);
  // Rounded to the nearest position: room 73, max 47 and thumb_at 37 give (1739 + 36) / 73 = 24.
  SetPosition((thumb_at * max_ + room / 2) / room);
}

// Ends any hold; with nothing held it only stops an idle repeat.
void ScrollBar::MouseUp() {
  held_ = Part::kNone;
  repeat_.Stop();
}

void ScrollBar::Paint(draw::Surface& surface) const {
  if (strip_.IsEmpty()) return;
  const bool vertical = orientation_ == Orientation::kVertical;
  const Geometry g = Measure();
  // The track: the classic dither of the highlight over the face.
  surface.FillRect(strip_, draw::GetSysColor(draw::COLOR_BTNFACE));
  // Every other pixel, shifted by one on odd rows, gives a checkerboard; the arrows and the thumb
  // are painted over it afterwards.
  for (int y = strip_.top; y < strip_.bottom; ++y) {
    for (int x = strip_.left + (y & 1); x < strip_.right; x += 2) {
      surface.SetPixel(x, y, draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
    }
  }
  const auto span = [&](int start, int length) {
    return vertical ? draw::Rect{strip_.left, start, strip_.right, start + length}
                    : draw::Rect{start, strip_.top, start + length, strip_.bottom};
  };
  const draw::Color arrow_color =
      draw::GetSysColor(CanScroll() ? draw::COLOR_BTNTEXT : draw::COLOR_GRAYTEXT);
  const draw::Rect first = span(g.start, g.arrow);
  // The end arrow sits flush with the strip's far end.
  const draw::Rect last = span(g.start + g.length - g.arrow, g.arrow);
  RaisedFace(surface, first);
  RaisedFace(surface, last);
  Arrow(surface, first, vertical, true, arrow_color);
  Arrow(surface, last, vertical, false, arrow_color);
  // Measure gives no thumb when there is nothing to scroll or the track is under kMinimumThumb.
  if (g.thumb_length > 0) RaisedFace(surface, span(g.thumb_start, g.thumb_length));
}

}  // namespace platform::ui
