/*
 * Paints a frame as an etched box whose top edge runs through the middle of the caption's text
 * line, with the caption set over that edge.
 */
#include "platform/ui/controls/frame.h"

#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {

Frame::Frame(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

void Frame::Paint(draw::Surface& surface) const {
  surface.SetFont(Font());
  const int half_line = surface.TextExtent("X").cy / 2;
  const draw::Rect box{0, half_line, surface.Width(), surface.Height()};
  // The shadow outline is drawn after the offset highlight, so it wins where the two overlap and
  // the edge looks etched.
  surface.FrameRect(box.Offset(1, 1), draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT));
  surface.FrameRect(box, draw::GetSysColor(draw::COLOR_BTNSHADOW));
  if (caption_.empty()) return;
  const draw::Size extent = surface.TextExtent(caption_);
  // The fill erases the box's line behind the caption: for text 30 wide it covers x 6 to 40, and
  // the text starts at x 8.
  const draw::Rect label = draw::Rect::FromXywh(6, 0, extent.cx + 4, extent.cy);
  surface.FillRect(label, draw::ResolveColor(BackColor()));
  DrawCaption(surface, *this, caption_, label.Offset(2, 0), draw::DT_LEFT);
}

}  // namespace platform::ui
