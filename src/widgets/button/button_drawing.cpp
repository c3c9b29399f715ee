// The drawing of chButton: the face, the caption, the border of each button type in its up,
// pressed and disabled looks, and the focus mark.

#include <optional>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "widgets/button/ch_button.h"

namespace pellumar {

namespace draw = platform::ui::draw;

namespace {

// Type 3's fixed colours.
constexpr Color kType3Border = 0x733C00;
constexpr Color kType3Corner = 0x7B4D10;
constexpr Color kType3GlowFrame = 0xE7AE8C;
constexpr Color kType3GlowBottom = 0xEF826B;
constexpr Color kType3GlowTop = 0xFFE7CE;
constexpr Color kType3GlowSecond = 0xF7D7BD;
constexpr Color kType3GlowSides = 0xF0D1B5;
// Type 5's focus mark around the caption.
constexpr Color kType5CaptionFrame = 0xCC9999;

// Centred on one line with tabs expanded. No flag here turns off prefix handling, and the tests
// expect an "&" in a caption to underline the next character.
constexpr unsigned kCaptionFlags =
    draw::DT_CENTER | draw::DT_VCENTER | draw::DT_SINGLELINE | draw::DT_EXPANDTABS;

// The nearest whole number, halves to even.
int Nearest(double value) { return static_cast<int>(platform::text::RoundHalfEven(value)); }

// S and B differ only in the last argument they pass to ShiftColor: S passes false and B passes
// true. Types 4, 5 and 6 shade with S, and type 3 shades with B.
Color S(Color colour, std::int32_t amount) { return ShiftColor(colour, amount, false); }
Color B(Color colour, std::int32_t amount) { return ShiftColor(colour, amount, true); }

}  // namespace

// Gathers every value that shapes a painted picture, including the resolved back colour and the
// size. UserControl_Paint compares this with drawn_ and skips a repaint that would give the same
// pixels. has_focus_ is read here, before UserControl_Paint narrows it, so drawn_ keeps the real
// focus.
chButton::DrawingInputs chButton::CurrentDrawingInputs() const {
  return {current_state_,
          enabled_,
          button_type_,
          caption_,
          button_colors_,
          font_,
          area_.Font(),
          draw::ResolveColor(area_.BackColor()),
          has_focus_,
          show_focus_rect_,
          area_.DisplayAsDefault(),
          width_,
          height_};
}

// Records the wanted look and asks the area for a paint; the pixels are drawn only in
// UserControl_Paint. Unless forced, an unchanged state with an unchanged caption asks for nothing.
// With a zero height nothing is recorded either, so current_state_ keeps its old value.
void chButton::Redraw(ButtonState state, bool force) {
  if (!force && state == current_state_ && caption_ == last_drawn_caption_) return;
  if (height_ == 0) return;
  current_state_ = state;
  last_drawn_caption_ = caption_;
  area_.RequestPaint();
}

void chButton::UserControl_Paint() {
  DrawingInputs inputs = CurrentDrawingInputs();
  // A paint is skipped only when both the inputs and the picture's change count match the last
  // paint. If anything drew on the picture since then, PictureChanges has moved and the same
  // inputs are drawn anew.
  if (inputs == drawn_ && area_.PictureChanges() == drawn_picture_) return;
  // A focus mark shows only while the button has the focus and ShowFocusRect is on.
  const bool had_focus = has_focus_;
  // has_focus_ is narrowed for this paint only. DrawFocus and the focus checks in types 3 and 5
  // therefore see the focus only while ShowFocusRect is on. The real value is restored below.
  if (has_focus_) has_focus_ = show_focus_rect_;

  // The whole picture is cleared to the back colour and then filled with the face. Each type thus
  // draws on a known face, and no marks from the previous look remain.
  area_.Surface().Clear(draw::ResolveColor(area_.BackColor()));
  DrawRectangle(0, 0, width_, height_, button_colors_.face, false);
  std::optional<Look> look;
  // Disabled wins over the state. An enabled button in a state other than up or pressed gets no
  // look and keeps the plain face, and so does an unknown type. Only the enabled path sets the
  // text colour here; the disabled looks choose their own caption colours.
  if (!enabled_) {
    look = Look::kDisabled;
  } else {
    SetTextColor(button_colors_.text);
    if (current_state_ == kButtonUp) look = Look::kUp;
    if (current_state_ == kButtonPressed) look = Look::kPressed;
  }
  if (look) {
    switch (button_type_) {
      case kButtonRaisedOutlined: DrawType1(*look); break;
      case kButtonRaised: DrawType2(*look); break;
      case kButtonGradient: DrawType3(*look); break;
      case kButtonOutlined: DrawType4(*look); break;
      case kButtonFlat: DrawType5(*look); break;
      case kButtonFlatShadowed: DrawType6(*look); break;
      case kButtonThin: DrawType7(*look); break;
      default: break;  // the face only
    }
  }
  // Restores the real focus and stores what was drawn. The next paint with the same inputs and an
  // untouched picture then returns early.
  has_focus_ = had_focus;
  drawn_ = std::move(inputs);
  drawn_picture_ = area_.PictureChanges();
}

// --- Primitives ---

void chButton::DrawRectangle(int x, int y, int w, int h, Color colour, bool frame) {
  const draw::Rect rect = draw::Rect::FromXywh(x, y, w, h);
  if (frame) {
    area_.Surface().FrameRect(rect, colour);
  } else {
    area_.Surface().FillRect(rect, colour);
  }
}

void chButton::DrawLine(int x1, int y1, int x2, int y2, Color colour) {
  area_.Surface().Line(x1, y1, x2, y2, colour);
}

void chButton::DrawPixel(int x, int y, Color colour) { area_.Surface().SetPixel(x, y, colour); }

// Draws nothing without the narrowed focus. The tests expect the focus rectangle to invert the
// pixels under it in a dotted pattern.
void chButton::DrawFocus() {
  if (!has_focus_) return;
  SetTextColor(button_colors_.text);
  area_.Surface().DrawFocusRect(focus_rect_);
}

// The moved rectangle serves the pressed look and the highlight copy of an embossed caption. The
// tests expect it to sit one pixel right of and below caption_rect_.
void chButton::DrawCaption(bool moved) {
  area_.Surface().DrawText(caption_, moved ? pressed_caption_rect_ : caption_rect_, kCaptionFlags);
}

void chButton::SetTextColor(Color colour) { area_.Surface().SetTextColor(colour); }

// The highlight caption goes first at the moved place, then the shadow caption at rest over it.
// Only the highlight's lower-right edge stays visible, so the text looks engraved. Reversing the
// order would hide most of the shadow.
void chButton::Emboss() {
  SetTextColor(button_colors_.highlight);
  DrawCaption(true);
  SetTextColor(button_colors_.shadow);
  DrawCaption(false);
}

// The default outline and type 3's glow need both: the area displayed as default and ShowFocusRect
// on. The tests expect a default button with ShowFocusRect off to look like a plain one.
bool chButton::DefaultCondition() const { return show_focus_rect_ && area_.DisplayAsDefault(); }

// --- The button types ---

void chButton::DrawType1(Look look) {
  // The caption goes first, so the border lines drawn after it overwrite any ink at the edges. The
  // dark outline starts one pixel in from each corner, which leaves the four corners in the face
  // colour. Two outer frames take the highlight when up or disabled, and two inner right and
  // bottom lines take the shadow. Pressing swaps these two colours to sink the bevel.
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  if (look == Look::kDisabled) {
    Emboss();
  } else {
    DrawCaption(look == Look::kPressed);
  }
  DrawLine(1, 0, W - 1, 0, c.dark);
  DrawLine(1, H - 1, W - 1, H - 1, c.dark);
  DrawLine(0, 1, 0, H - 1, c.dark);
  DrawLine(W - 1, 1, W - 1, H - 1, c.dark);
  const bool pressed = look == Look::kPressed;
  const Color outer = pressed ? c.shadow : c.highlight;
  const Color inner = pressed ? c.highlight : c.shadow;
  DrawRectangle(1, 1, W - 2, H - 2, outer, true);
  DrawRectangle(2, 2, W - 4, H - 4, outer, true);
  // These right and bottom lines overwrite part of the two frames just drawn, so the frames must
  // come first.
  DrawLine(W - 2, 1, W - 2, H - 1, inner);
  DrawLine(W - 3, 2, W - 3, H - 1, inner);
  DrawLine(1, H - 2, W - 1, H - 2, inner);
  DrawLine(2, H - 3, W - 2, H - 3, inner);
  if (look != Look::kDisabled) DrawFocus();
}

// When up, type 2 uses the plain border unless DefaultCondition holds. In that case a dark frame
// wraps the whole button and the bevel moves one pixel inward.
void chButton::DrawType2(Look look) {
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  switch (look) {
    case Look::kUp:
      DrawCaption(false);
      if (!DefaultCondition()) {
        DrawType2PlainUpBorder();
        return;
      }
      DrawRectangle(1, 1, W - 2, H - 2, c.highlight, true);
      DrawRectangle(2, 2, W - 4, H - 4, c.light, true);
      DrawLine(W - 2, 1, W - 2, H - 1, c.dark);
      DrawLine(W - 3, 2, W - 3, H - 1, c.shadow);
      DrawLine(1, H - 2, W - 1, H - 2, c.dark);
      DrawLine(2, H - 3, W - 2, H - 3, c.shadow);
      // The focus rectangle is drawn before the outer dark frame, so it never inverts that frame.
      DrawFocus();
      DrawRectangle(0, 0, W, H, c.dark, true);
      return;
    case Look::kPressed:
      DrawCaption(true);
      // With ShowFocusRect on, the pressed look is a flat dark frame over a shadow frame, whether
      // or not the button is the default. With it off, the border is sunk: dark and shadow on the
      // top and left, highlight and light on the right and bottom.
      if (show_focus_rect_) {
        DrawRectangle(0, 0, W, H, c.dark, true);
        DrawRectangle(1, 1, W - 2, H - 2, c.shadow, true);
        DrawFocus();
        return;
      }
      DrawRectangle(0, 0, W - 1, H - 1, c.dark, true);
      DrawRectangle(1, 1, W - 2, H - 2, c.shadow, true);
      DrawLine(W - 1, 0, W - 1, H, c.highlight);
      DrawLine(W - 2, 1, W - 2, H - 1, c.light);
      DrawLine(0, H - 1, W - 1, H - 1, c.highlight);
      DrawLine(1, H - 2, W - 2, H - 2, c.light);
      return;
    // The disabled look never shows the default outline, only the plain border around an embossed
    // caption.
    case Look::kDisabled:
      Emboss();
      DrawType2PlainUpBorder();
      return;
  }
}

// The highlight and light frames stop one pixel short on the right and bottom. The dark and shadow
// lines then fill those edges, which gives a raised bevel.
void chButton::DrawType2PlainUpBorder() {
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  DrawRectangle(0, 0, W - 1, H - 1, c.highlight, true);
  DrawRectangle(1, 1, W - 2, H - 2, c.light, true);
  DrawLine(W - 1, 0, W - 1, H, c.dark);
  DrawLine(W - 2, 1, W - 2, H - 1, c.shadow);
  DrawLine(0, H - 1, W - 1, H - 1, c.dark);
  DrawLine(1, H - 2, W - 2, H - 2, c.shadow);
}

// In the disabled look a single fill covers the face with a shade of s, so no gradient is drawn.
// The caption and border take darker shades of the same s.
void chButton::DrawType3(Look look) {
  const int W = width_;
  const int H = height_;
  if (look == Look::kDisabled) {
    const Color s = B(button_colors_.face, 48);
    DrawRectangle(0, 0, W, H, B(s, -24), false);
    SetTextColor(B(s, -104));
    DrawCaption(false);
    DrawType3Border(B(s, -84), B(s, -72));
    return;
  }
  const bool pressed = look == Look::kPressed;
  // The gradient darkens downwards when up, upwards when pressed.
  const float step = (pressed ? 15.0f : 25.0f) / static_cast<float>(H);
  // Pressing starts the gradient from a darker base, B(s, -32).
  const Color s = pressed ? B(B(button_colors_.face, 48), -32) : B(button_colors_.face, 48);
  // Row y is shifted by the step times y, rounded. Worked: at height 17 the up step is 25/17,
  // about 1.47, so row 3 shifts by Nearest(4.41) = 4. Pressed, the step is 15/17 and the row drawn
  // is H - y, so row 3 (y = 14) shifts by Nearest(12.35) = 12. At height 20 the step is 1.25: y =
  // 6 gives 7.5, which rounds to 8, and y = 10 gives 12.5, which rounds to 12.
  for (int y = 1; y <= H; ++y) {
    const int row = pressed ? H - y : y;
    DrawLine(0, row, W, row, B(s, -Nearest(static_cast<double>(step) * y)));
  }
  SetTextColor(button_colors_.text);
  DrawCaption(pressed);
  // The fixed border and the bevel lines come after the gradient so that they cover its edge rows
  // and columns.
  DrawType3Border(kType3Border, kType3Corner);
  // Pressed: light on the right and bottom, dark on the top and left. Up with the default outline
  // or the narrowed focus: the fixed glow colours replace the bevel. Otherwise: light on top, dark
  // on the bottom and right.
  if (pressed) {
    DrawLine(2, H - 2, W - 2, H - 2, B(s, 16));
    DrawLine(1, H - 3, W - 2, H - 3, B(s, 10));
    DrawLine(W - 2, 2, W - 2, H - 2, B(s, 5));
    DrawLine(W - 3, 3, W - 3, H - 3, s);
    DrawLine(2, 1, W - 2, 1, B(s, -32));
    DrawLine(1, 2, W - 2, 2, B(s, -24));
    DrawLine(1, 2, 1, H - 2, B(s, -32));
    DrawLine(2, 2, 2, H - 2, B(s, -22));
  } else if (DefaultCondition() || has_focus_) {
    DrawRectangle(1, 2, W - 2, H - 4, kType3GlowFrame, true);
    DrawLine(2, H - 2, W - 2, H - 2, kType3GlowBottom);
    DrawLine(2, 1, W - 2, 1, kType3GlowTop);
    DrawLine(1, 2, W - 1, 2, kType3GlowSecond);
    DrawLine(2, 3, 2, H - 3, kType3GlowSides);
    DrawLine(W - 3, 3, W - 3, H - 3, kType3GlowSides);
  } else {
    DrawLine(2, H - 2, W - 2, H - 2, B(s, -48));
    DrawLine(1, H - 3, W - 2, H - 3, B(s, -32));
    DrawLine(W - 2, 2, W - 2, H - 2, B(s, -36));
    DrawLine(W - 3, 3, W - 3, H - 3, B(s, -24));
    DrawLine(2, 1, W - 2, 1, B(s, 16));
    DrawLine(1, 2, W - 2, 2, B(s, 10));
    DrawLine(1, 2, 1, H - 2, B(s, -5));
    DrawLine(2, 3, 2, H - 3, B(s, -10));
  }
}

// The straight lines stop two pixels short of each corner. A single pixel sits diagonally at (1,1)
// and its mirrors, which rounds the corners. The outermost corner pixels keep whatever lay
// beneath.
void chButton::DrawType3Border(Color lines, Color corners) {
  const int W = width_;
  const int H = height_;
  DrawLine(2, 0, W - 2, 0, lines);
  DrawLine(2, H - 1, W - 2, H - 1, lines);
  DrawLine(0, 2, 0, H - 2, lines);
  DrawLine(W - 1, 2, W - 1, H - 2, lines);
  DrawPixel(1, 1, corners);
  DrawPixel(1, H - 2, corners);
  DrawPixel(W - 2, 1, corners);
  DrawPixel(W - 2, H - 2, corners);
}

// Type 4 never draws a focus mark. The two helpers draw the same rounded dark outline for every
// look: straight lines two pixels short of the corners, plus one pixel diagonally inside each
// corner.
void chButton::DrawType4(Look look) {
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  auto dark_lines = [&] {
    DrawLine(2, 0, W - 2, 0, c.dark);
    DrawLine(2, H - 1, W - 2, H - 1, c.dark);
    DrawLine(0, 2, 0, H - 2, c.dark);
    DrawLine(W - 1, 2, W - 1, H - 2, c.dark);
  };
  auto dark_corners = [&] {
    DrawPixel(1, 1, c.dark);
    DrawPixel(1, H - 2, c.dark);
    DrawPixel(W - 2, 1, c.dark);
    DrawPixel(W - 2, H - 2, c.dark);
  };
  // Pressed: the inside is filled with a darker shadow, and the caption moves and is drawn in the
  // light colour. The bevel is built from shades of the shadow, darkest on the top and left. The
  // single pixels afterwards patch the corners where frames and lines meet.
  if (look == Look::kPressed) {
    DrawRectangle(1, 1, W - 2, H - 2, S(c.shadow, -16), false);
    SetTextColor(c.light);
    DrawCaption(true);
    dark_lines();
    DrawRectangle(1, 1, W - 2, H - 2, S(c.shadow, -64), true);
    DrawRectangle(2, 2, W - 4, H - 4, S(c.shadow, -32), true);
    DrawPixel(2, 2, S(c.shadow, -64));
    DrawPixel(3, 3, S(c.shadow, -32));
    dark_corners();
    DrawLine(W - 3, 1, W - 3, H - 3, c.shadow);
    DrawLine(1, H - 3, W - 2, H - 3, c.shadow);
    DrawPixel(W - 4, H - 4, c.shadow);
    DrawLine(W - 2, 3, W - 2, H - 2, S(c.shadow, -16));
    DrawLine(3, H - 2, W - 2, H - 2, S(c.shadow, -16));
    DrawPixel(W - 2, H - 3, S(c.shadow, -32));
    DrawPixel(W - 3, H - 2, S(c.shadow, -32));
    DrawPixel(2, H - 2, S(c.shadow, -32));
    DrawPixel(2, H - 3, S(c.shadow, -16));
    DrawPixel(1, H - 3, S(c.shadow, -16));
    DrawPixel(W - 2, 2, S(c.shadow, -32));
    DrawPixel(W - 3, 2, S(c.shadow, -16));
    DrawPixel(W - 3, 1, S(c.shadow, -16));
    return;
  }
  // Up and disabled share one face: a light fill, highlight on the top and left inside the
  // outline, face and shadow lines on the right and bottom, and single face or light pixels that
  // round the inner corners.
  DrawRectangle(1, 1, W - 2, H - 2, c.light, false);
  if (look == Look::kDisabled) {
    Emboss();
  } else {
    DrawCaption(false);
  }
  dark_lines();
  dark_corners();
  DrawPixel(1, 2, c.face);
  DrawPixel(2, 1, c.face);
  DrawLine(3, 2, W - 3, 2, c.highlight);
  DrawLine(2, 2, 2, H - 3, c.highlight);
  DrawPixel(3, 3, c.highlight);
  DrawLine(W - 3, 1, W - 3, H - 3, c.face);
  DrawLine(1, H - 3, W - 3, H - 3, c.face);
  DrawPixel(W - 4, H - 4, c.face);
  DrawLine(W - 2, 3, W - 2, H - 2, c.shadow);
  DrawLine(3, H - 2, W - 2, H - 2, c.shadow);
  DrawPixel(W - 3, H - 3, c.shadow);
  DrawPixel(2, H - 2, c.face);
  DrawPixel(2, H - 3, c.light);
  DrawPixel(W - 2, 2, c.face);
  DrawPixel(W - 3, 2, c.light);
}

void chButton::DrawType5(Look look) {
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  // The font stays bold for the whole drawing, including the caption frame's measurement. At the
  // end it returns to the font's own bold setting; the tests check both.
  area_.Surface().SetFontBold(true);
  switch (look) {
    case Look::kUp:
      // Up: the face lightened by 12 inside a highlight frame. A dark frame sits one pixel up and
      // left of it, with two lighter shadow pixels at its lower-left and upper-right inner
      // corners.
      DrawRectangle(1, 1, W - 1, H - 1, S(c.face, 12), false);
      DrawCaption(false);
      DrawRectangle(1, 1, W - 1, H - 1, c.highlight, true);
      DrawRectangle(0, 0, W - 1, H - 1, S(c.shadow, -26), true);
      DrawPixel(1, H - 2, S(c.shadow, 26));
      DrawPixel(W - 2, 1, S(c.shadow, 26));
      if (has_focus_) DrawType5CaptionFrame();
      break;
    case Look::kPressed:
      // Pressed: a lightened shadow fill with highlight lines on the right and bottom. The caption
      // stays at rest and is drawn last.
      DrawRectangle(1, 1, W - 2, H - 2, S(c.shadow, 16), false);
      DrawRectangle(0, 0, W - 1, H - 1, S(c.shadow, -26), true);
      DrawLine(W - 1, 1, W - 1, H, c.highlight);
      // The line left the highlight colour as the text colour.
      DrawLine(1, H - 1, W - 1, H - 1, c.highlight);
      DrawCaption(false);
      if (has_focus_) DrawType5CaptionFrame();
      break;
    // Disabled shows no focus mark, only a shadow caption inside a shadow frame on the face.
    case Look::kDisabled:
      SetTextColor(c.shadow);
      DrawCaption(false);
      DrawRectangle(0, 0, W, H, c.shadow, true);
      break;
  }
  area_.Surface().SetFontBold(font_.bold);
}

// The caption's bold extent is centred in the button, and the frame reaches 3 pixels beyond it to
// the left and right and 1 pixel above and below. Worked: a width of 57 and a text 40 wide give
// Nearest(17) / 2 - 3 = 5 for the left edge and 46 for the frame width. The halving is integer
// division, done after the rounding.
void chButton::DrawType5CaptionFrame() {
  const draw::Size extent = area_.Surface().TextExtent(caption_);
  const auto tw = static_cast<float>(extent.cx);
  const auto th = static_cast<float>(extent.cy);
  DrawRectangle(Nearest(static_cast<float>(width_) - tw) / 2 - 3,
                Nearest(static_cast<float>(height_) - th) / 2 - 1, Nearest(tw + 6), Nearest(th + 2),
                kType5CaptionFrame, true);
}

// Two full frames take one colour, and two right and bottom lines take the other. When up or
// disabled, the frames get a lightened light colour and the lines the shadow; pressing swaps them.
// A disabled caption is drawn in the shadow, other captions in the text colour set by
// UserControl_Paint.
void chButton::DrawType6(Look look) {
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  const bool pressed = look == Look::kPressed;
  if (look == Look::kDisabled) {
    SetTextColor(c.shadow);
  }
  DrawCaption(pressed);
  const Color frames = pressed ? c.shadow : S(c.light, 8);
  const Color lines = pressed ? S(c.light, 8) : c.shadow;
  DrawRectangle(0, 0, W, H, frames, true);
  DrawRectangle(1, 1, W - 2, H - 2, frames, true);
  DrawLine(W - 1, 0, W - 1, H, lines);
  DrawLine(W - 2, 1, W - 2, H - 1, lines);
  DrawLine(0, H - 1, W, H - 1, lines);
  DrawLine(1, H - 2, W - 1, H - 2, lines);
  if (look != Look::kDisabled) DrawFocus();
}

// A one-pixel bevel: a highlight frame with shadow right and bottom lines when up or disabled, and
// the colours swapped when pressed. The focus rectangle shows only in the up and pressed looks.
void chButton::DrawType7(Look look) {
  const ButtonColors& c = button_colors_;
  const int W = width_;
  const int H = height_;
  switch (look) {
    case Look::kUp:
      DrawCaption(false);
      DrawRectangle(0, 0, W, H, c.highlight, true);
      DrawLine(W - 1, 0, W - 1, H, c.shadow);
      DrawLine(0, H - 1, W, H - 1, c.shadow);
      DrawFocus();
      break;
    case Look::kPressed:
      DrawCaption(true);
      DrawRectangle(0, 0, W, H, c.shadow, true);
      DrawLine(W - 1, 0, W - 1, H, c.highlight);
      DrawLine(0, H - 1, W - 1, H - 1, c.highlight);
      DrawFocus();
      break;
    case Look::kDisabled:
      Emboss();
      DrawRectangle(0, 0, W, H, c.highlight, true);
      DrawLine(W - 1, 0, W - 1, H, c.shadow);
      DrawLine(0, H - 1, W - 1, H - 1, c.shadow);
      break;
  }
}

}  // namespace pellumar
