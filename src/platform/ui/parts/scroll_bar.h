#pragma once
// A scroll bar that a control draws inside itself (a list box, a rich-text box, a multi-line text
// box): an arrow at each end, the track between them and a thumb sized in proportion to the page.
// Its position counts units (rows, lines or pixels) from 0 to Max(), the total less the page.
// A press on an arrow moves one step, on the track one page towards the press, and on the thumb
// starts dragging it until the button is released. An arrow or the track held down repeats its
// step (press_repeat.h) while the pointer stays on the arrow, or on the track beyond the thumb
// in the direction of the press. A bar with nothing to scroll is drawn greyed and takes no
// presses.

#include "platform/ui/draw/rect.h"
#include "platform/ui/parts/press_repeat.h"

namespace platform::ui {

namespace draw {
class Surface;
}  // namespace draw

// Lines (or rows) a notch of the mouse wheel scrolls.
inline constexpr int kWheelScrollLines = 3;

// The ScrollBars property of the boxes that offer scroll bars (rich-text boxes take the same
// values as rtfNone to rtfBoth).
enum ScrollBarsSetting : int { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };

class Control;

class ScrollBar {
 public:
  enum class Orientation { kVertical, kHorizontal };

  // The width of a vertical bar and the height of a horizontal one, in pixels.
  static constexpr int kThickness = 16;

  // A bar drawn inside `owner`, which it marks changed as a held press scrolls it.
  ScrollBar(Orientation orientation, Control& owner) : orientation_(orientation), repeat_(owner) {}

  // `total` units, of which `page` show at once, and the units one arrow press moves; the
  // position is kept inside the new range.
  void SetRange(int total, int page, int step = 1);
  int Position() const { return position_; }
  int Max() const { return max_; }
  int Page() const { return page_; }
  bool CanScroll() const { return max_ > 0; }
  // Moves to `position`, kept within 0 and Max(); answers whether it moved.
  bool SetPosition(int position);
  // Moves by `units` (negative: towards the start); answers whether it moved.
  bool ScrollBy(int units) { return SetPosition(position_ + units); }

  // The bar's strip, in the control's pixels.
  void Place(const draw::Rect& strip) { strip_ = strip; }
  const draw::Rect& Strip() const { return strip_; }

  // The mouse, at pixels of the control. A press inside the strip answers true (the bar took
  // it); moves and the release matter only while a press of the bar is held.
  bool MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp();
  // Whether a press of the bar is held (the pointer belongs to the bar until it is let go).
  bool Held() const { return held_ != Part::kNone; }

  void Paint(draw::Surface& surface) const;

 private:
  struct Geometry {
    int start;        // first pixel of the strip along the bar
    int length;       // pixels along the bar
    int arrow;        // length of each arrow
    int track_start;  // the track between the arrows
    int track_length;
    int thumb_start;
    int thumb_length;
  };
  // The parts a press can hold.
  enum class Part { kNone, kStartArrow, kEndArrow, kTrackBefore, kTrackAfter, kThumb };

  Geometry Measure() const;
  // A point's coordinate along the bar.
  int Along(int x, int y) const { return orientation_ == Orientation::kVertical ? y : x; }
  // The part under a point of the control; kNone outside the strip.
  Part PartAt(int x, int y) const;
  // Takes the step of the part held: one unit for an arrow, one page for the track.
  void StepHeld();

  Orientation orientation_;
  draw::Rect strip_{};
  int position_ = 0;
  int max_ = 0;
  int page_ = 0;
  int step_ = 1;
  Part held_ = Part::kNone;
  int pointer_x_ = 0;  // where the pointer is while a press is held
  int pointer_y_ = 0;
  int drag_offset_ = 0;  // the press's distance from the thumb's start
  PressRepeat repeat_;
};

}  // namespace platform::ui
