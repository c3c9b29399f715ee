/*
 * Implements an owner-drawn push button that sits on a CommandArea. The constructor routes each
 * area event into a UserControl_* handler. Those handlers turn mouse, Space and access-key input
 * into pressed and up looks through Redraw, and into events raised to the container. Each property
 * setter stores its value and rebuilds what depends on it (colours, access keys, window region),
 * then redraws and reports its property-bag key. Persistence reads and writes the same eight keys.
 * InitProperties or ReadProperties must run before other use, and the rectangles and region only
 * exist after the first resize, which takes its size from the area.
 */
#include "widgets/button/ch_button.h"

#include <initializer_list>
#include <utility>

#include "platform/text/strings.h"
#include "platform/ui/draw/region.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace pellumar {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

namespace {

// The property-bag keys.
constexpr std::string_view kKeyButtonType = "BTYPE";
constexpr std::string_view kKeyCaption = "TX";
constexpr std::string_view kKeyEnabled = "ENAB";
constexpr std::string_view kKeyFont = "FONT";
constexpr std::string_view kKeyColorScheme = "COLTYPE";
constexpr std::string_view kKeyShowFocusRect = "FOCUSR";
constexpr std::string_view kKeyBackColor = "BCOL";
constexpr std::string_view kKeyForeColor = "FCOL";

// Defaults shared by InitProperties and by the fallbacks in ReadProperties, so a new button and a
// stored one with missing keys agree.
constexpr ButtonType kDefaultButtonType = kButtonRaised;
constexpr ColorScheme kDefaultColorScheme = kSystemColors;

// Colours are stored as 32-bit integers.
std::int32_t StoredColor(Color colour) { return static_cast<std::int32_t>(colour); }

}  // namespace

// Finds the first "&"; when it is doubled, skips exactly one escape and tries the next "&", whose
// next character must not be "&" either. Traces: "Online &Help" finds at 7 and gives "h"; "&&&X"
// skips to at 2 and gives "x"; "A&&B" finds no second "&" and gives none; "&&&&C" lands on a
// second doubled pair and gives none.
std::string ButtonAccessKeys(std::string_view caption) {
  if (caption.size() < 2) return {};
  std::size_t at = caption.find('&');
  // A trailing "&" marks nothing: "Save&" gives an empty string, as does a caption with no "&".
  if (at == std::string_view::npos || at + 1 == caption.size()) return {};
  if (caption[at + 1] == '&') {
    // An escaped ampersand: only the next "&" may still mark the key.
    at = caption.find('&', at + 2);
    if (at == std::string_view::npos || at + 1 == caption.size() || caption[at + 1] == '&') {
      return {};
    }
  }
  // Lower-cases the one character after the marker, so "&OK" gives the key "o".
  return platform::text::LCase(caption.substr(at + 1, 1));
}

// area_alive_ holds the form's life token so the destructor can tell whether the area still
// exists; own_font_ keeps the area's font at construction as the Font default for InitProperties
// and ReadProperties.
chButton::chButton(ui::CommandArea& area)
    : area_(area), area_alive_(area.Parent().LifeToken()), own_font_(area.Font()) {
  // Fills button_colors_ from the zero-initialised scheme and colours so the drawing inputs are
  // defined before any property arrives.
  SetColors();
  // Every handler captures this, which is why the destructor must detach them all while the area
  // lives.
  area_.on_paint = [this] { UserControl_Paint(); };
  area_.on_resize = [this] { UserControl_Resize(); };
  area_.on_ambient_changed = [this](std::string_view name) { UserControl_AmbientChanged(name); };
  area_.on_access_key_press = [this](char) { UserControl_AccessKeyPress(); };
  // Arguments pass by reference, so a change the container makes in the raised event reaches the
  // button's own handling after it.
  area_.on_mouse_down = [this](std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    UserControl_MouseDown(button, shift, x, y);
  };
  area_.on_mouse_move = [this](std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    UserControl_MouseMove(button, shift, x, y);
  };
  area_.on_mouse_up = [this](std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    UserControl_MouseUp(button, shift, x, y);
  };
  area_.on_click = [this] { UserControl_Click(); };
  area_.on_dbl_click = [this] { UserControl_DblClick(); };
  area_.on_key_down = [this](std::int16_t& key_code, std::int16_t& shift) {
    UserControl_KeyDown(key_code, shift);
  };
  area_.on_key_up = [this](std::int16_t& key_code, std::int16_t& shift) {
    UserControl_KeyUp(key_code, shift);
  };
  area_.on_key_press = [this](std::int16_t& key_ascii) { UserControl_KeyPress(key_ascii); };
  area_.on_got_focus = [this] { UserControl_GotFocus(); };
  area_.on_lost_focus = [this] { UserControl_LostFocus(); };
}

chButton::~chButton() {
  // Once the form is gone the area went with it, and touching area_ would use a destroyed object.
  if (area_alive_.expired()) return;
  // Clearing every handler keeps the area from calling into this destroyed button.
  area_.on_paint = nullptr;
  area_.on_resize = nullptr;
  area_.on_ambient_changed = nullptr;
  area_.on_access_key_press = nullptr;
  area_.on_mouse_down = nullptr;
  area_.on_mouse_move = nullptr;
  area_.on_mouse_up = nullptr;
  area_.on_click = nullptr;
  area_.on_dbl_click = nullptr;
  area_.on_key_down = nullptr;
  area_.on_key_up = nullptr;
  area_.on_key_press = nullptr;
  area_.on_got_focus = nullptr;
  area_.on_lost_focus = nullptr;
}

// --- Properties ---

void chButton::SetBackColor(Color theCol) {
  // Colours feed button_colors_, so they are recomputed before the redraw; keeping current_state_
  // leaves a held press pressed.
  back_color_ = theCol;
  SetColors();
  Redraw(current_state_, true);
  area_.PropertyChanged(kKeyBackColor);
}

void chButton::SetForeColor(Color theCol) {
  fore_color_ = theCol;
  SetColors();
  Redraw(current_state_, true);
  area_.PropertyChanged(kKeyForeColor);
}

void chButton::SetButtonType(pellumar::ButtonType newValue) {
  button_type_ = newValue;
  // Resizing rebuilds the window region for the new type; the forced Redraw after it shows the up
  // look.
  UserControl_Resize();
  Redraw(kButtonUp, true);
  area_.PropertyChanged(kKeyButtonType);
}

void chButton::SetCaption(std::string_view newValue) {
  caption_ = newValue;
  // Access keys derive from the caption, so they are refreshed before the redraw and before the
  // container hears of the change.
  SetAccessKeys();
  Redraw(kButtonUp, true);
  area_.PropertyChanged(kKeyCaption);
}

void chButton::SetEnabled(bool newValue) {
  enabled_ = newValue;
  Redraw(kButtonUp, true);
  // The area is disabled too, which stops it delivering mouse and key events, as the
  // disabled-button test shows.
  area_.SetEnabled(newValue);
  area_.PropertyChanged(kKeyEnabled);
}

void chButton::SetFont(const draw::Font& newFont) {
  font_ = newFont;
  // The area's font is the surface font the caption is drawn in, so both the property and the area
  // change.
  area_.SetFont(newFont);
  Redraw(kButtonUp, true);
  area_.PropertyChanged(kKeyFont);
}

void chButton::SetColorScheme(pellumar::ColorScheme newValue) {
  color_scheme_ = newValue;
  SetColors();
  Redraw(kButtonUp, true);
  area_.PropertyChanged(kKeyColorScheme);
}

void chButton::SetShowFocusRect(bool newValue) {
  show_focus_rect_ = newValue;
  // Only the focus mark depends on this flag, so the current state is kept.
  Redraw(current_state_, true);
  area_.PropertyChanged(kKeyShowFocusRect);
}

// --- Persistence ---

void chButton::UserControl_InitProperties() {
  // No Redraw here, so a new instance draws nothing until its first resize; the caption stays
  // empty.
  enabled_ = true;
  show_focus_rect_ = true;
  font_ = own_font_;
  button_type_ = kDefaultButtonType;
  color_scheme_ = kDefaultColorScheme;
  // System colours are read at this moment, so the defaults follow the system settings of the time
  // of creation.
  back_color_ = draw::GetSysColor(draw::COLOR_BTNFACE);
  fore_color_ = draw::GetSysColor(draw::COLOR_BTNTEXT);
}

void chButton::UserControl_ReadProperties(const ui::PropertyBag& PropBag) {
  // Any stored number is accepted as a type; one outside 1 to 7 draws the plain face in a
  // rectangle.
  button_type_ =
      pellumar::ButtonType{PropBag.ReadProperty(kKeyButtonType, std::int32_t{kDefaultButtonType})};
  caption_ = PropBag.ReadProperty(kKeyCaption, std::string());
  enabled_ = PropBag.ReadProperty(kKeyEnabled, true);
  font_ = PropBag.ReadProperty(kKeyFont, own_font_);
  color_scheme_ = pellumar::ColorScheme{
      PropBag.ReadProperty(kKeyColorScheme, std::int32_t{kDefaultColorScheme})};
  show_focus_rect_ = PropBag.ReadProperty(kKeyShowFocusRect, true);
  // Colours travel as signed 32-bit values through StoredColor and are cast back; the fallback is
  // the system colour at the time of reading.
  back_color_ = static_cast<Color>(
      PropBag.ReadProperty(kKeyBackColor, StoredColor(draw::GetSysColor(draw::COLOR_BTNFACE))));
  fore_color_ = static_cast<Color>(
      PropBag.ReadProperty(kKeyForeColor, StoredColor(draw::GetSysColor(draw::COLOR_BTNTEXT))));
  // The area follows the stored enabled state, font and access keys as a setter would, but no
  // PropertyChanged is reported.
  area_.SetEnabled(enabled_);
  area_.SetFont(font_);
  SetColors();
  SetAccessKeys();
  // Forced, but before the first resize the surface is 0 wide, so the first resize is what draws
  // the button.
  Redraw(kButtonUp, true);
}

void chButton::UserControl_WriteProperties(ui::PropertyBag& PropBag) const {
  // The bag's key order follows these calls; every key is written, defaults included.
  PropBag.WriteProperty(kKeyButtonType, std::int32_t{button_type_});
  PropBag.WriteProperty(kKeyCaption, caption_);
  PropBag.WriteProperty(kKeyEnabled, enabled_);
  PropBag.WriteProperty(kKeyFont, font_);
  PropBag.WriteProperty(kKeyColorScheme, std::int32_t{color_scheme_});
  PropBag.WriteProperty(kKeyShowFocusRect, show_focus_rect_);
  PropBag.WriteProperty(kKeyBackColor, StoredColor(back_color_));
  PropBag.WriteProperty(kKeyForeColor, StoredColor(fore_color_));
}

// --- Size, region, colours and access keys ---

void chButton::UserControl_Resize() {
  // Every rectangle and the region derive from these sizes, so a new size or button type must pass
  // through here.
  height_ = area_.ScaleHeight();
  width_ = area_.ScaleWidth();
  caption_rect_ = {0, 0, width_, height_};
  // Only the far edges change: the pressed caption rectangle keeps its left and top of 2, so a
  // pressed caption sits 2 pixels right and down.
  pressed_caption_rect_.right = width_;
  pressed_caption_rect_.bottom = height_;
  // Inset by 4 on each side: for 57 x 17 the focus rectangle runs from 4,4 to 53,13.
  focus_rect_ = {4, 4, width_ - 4, height_ - 4};
  MakeRegion();
  Redraw(kButtonUp, true);
}

// Starts from the full rectangle and removes single pixels, each as the rectangle from (x, y) to
// (x + 1, y + 1).
void chButton::MakeRegion() {
  const int w = width_;
  const int h = height_;
  draw::Region region = draw::Region::Rectangle(0, 0, w, h);
  auto cut = [&region](std::initializer_list<std::pair<int, int>> pixels) {
    for (const auto& [x, y] : pixels) {
      region = region.Difference(draw::Region::Rectangle(x, y, x + 1, y + 1));
    }
  };
  switch (button_type_) {
    // Type 1 removes the four corner pixels, 4 in all.
    case kButtonRaisedOutlined: cut({{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}); break;
    case kButtonGradient:
    case kButtonOutlined:
      // Types 3 and 4 remove each corner pixel and its two edge neighbours, 12 pixels in all.
      cut({{0, 0},
           {1, 0},
           {0, 1},
           {w - 2, 0},
           {w - 1, 0},
           {w - 1, 1},
           {0, h - 1},
           {1, h - 1},
           {0, h - 2},
           {w - 2, h - 1},
           {w - 1, h - 1},
           {w - 1, h - 2}});
      break;
    // Type 5 removes only the bottom-left and top-right pixels.
    case kButtonFlat: cut({{0, h - 1}, {w - 1, 0}}); break;
    // Types 2, 6, 7 and any unknown value keep the full rectangle.
    default: break;
  }
  // The area clips its window to the region, so hit tests on cut pixels miss the button.
  area_.SetWindowRegion(std::move(region));
}

void chButton::SetColors() {
  // Combines scheme, back and fore colours into the palette the drawing uses; the three setters of
  // these call it.
  button_colors_ = ButtonColorsFor(color_scheme_, back_color_, fore_color_);
}

void chButton::SetAccessKeys() { area_.SetAccessKeys(ButtonAccessKeys(caption_)); }

// --- Container and input events ---

void chButton::UserControl_AmbientChanged(std::string_view) { Redraw(current_state_, true); }

void chButton::UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X,
                                     float& Y) {
  // Recorded for every button so Click, DblClick and the access key can ignore anything after a
  // non-left press.
  last_mouse_button_ = Button;
  // The right button never shows the pressed look; other buttons do.
  if (Button != ui::vbRightButton) Redraw(kButtonPressed, false);
  if (on_mouse_down) on_mouse_down(Button, Shift, X, Y);
}

void chButton::UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                     float& Y) {
  // Only with no button or the left one held does the look follow the pointer; with right or
  // middle held nothing is redrawn.
  if (Button == 0 || Button == ui::vbLeftButton) {
    // Inclusive bounds: on a 57-wide button X 57 still counts as inside, X 100 does not.
    const bool inside =
        X >= 0 && X <= static_cast<float>(width_) && Y >= 0 && Y <= static_cast<float>(height_);
    if (!inside) {
      // Unforced, so a move with the look already up draws nothing.
      Redraw(kButtonUp, false);
    } else if (Button == ui::vbLeftButton) {
      Redraw(kButtonPressed, false);
    }
  }
  if (on_mouse_move) on_mouse_move(Button, Shift, X, Y);
}

void chButton::UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  // Every non-right release restores the up look, whether or not a Click follows.
  if (Button != ui::vbRightButton) Redraw(kButtonUp, false);
  if (on_mouse_up) on_mouse_up(Button, Shift, X, Y);
}

void chButton::UserControl_Click() {
  // Ends here after a right press or when disabled; an access key takes this path too, so it also
  // fails after a right click.
  if (last_mouse_button_ != ui::vbLeftButton || !enabled_) return;
  Redraw(kButtonUp, true);
  // Refresh makes the up look visible before the container's Click handler runs.
  area_.Refresh();
  if (on_click) on_click();
}

void chButton::UserControl_DblClick() {
  // The second press of a double click arrives here instead of as MouseDown, so PressAsMouse
  // redraws pressed and raises MouseDown with fixed arguments.
  if (last_mouse_button_ == ui::vbLeftButton) PressAsMouse();
}

void chButton::PressAsMouse() {
  std::int16_t button = ui::vbLeftButton;
  // Shift 1 and position (1, 1) are fixed values that reach the container's MouseDown.
  std::int16_t shift = 1;
  float x = 1;
  float y = 1;
  UserControl_MouseDown(button, shift, x, y);
}

void chButton::UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  // The container hears the key first and may change KeyCode; setting it to 0 skips Space and
  // arrow handling and keeps a later Space release from clicking.
  if (on_key_down) on_key_down(KeyCode, Shift);
  // Remembered for KeyUp: a Space release only clicks when the last key down was Space.
  last_key_ = KeyCode;
  switch (KeyCode) {
    case ui::vbKeySpace: PressAsMouse(); break;
    case ui::vbKeyRight:
    // Arrow keys move the focus by sending Tab or Shift+Tab through the event loop; that keystroke
    // is handled on a later pass.
    case ui::vbKeyDown: area_.Parent().Loop().SendKeys("{Tab}"); break;
    case ui::vbKeyLeft:
    case ui::vbKeyUp: area_.Parent().Loop().SendKeys("+{Tab}"); break;
    default: break;
  }
}

void chButton::UserControl_KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
  if (on_key_up) on_key_up(KeyCode, Shift);
  if (last_key_ != ui::vbKeySpace || KeyCode != ui::vbKeySpace) return;
  std::int16_t button = ui::vbLeftButton;
  std::int16_t shift = 1;
  float x = 1;
  float y = 1;
  // The synthetic release restores the up look and raises MouseUp with the same fixed arguments as
  // PressAsMouse.
  UserControl_MouseUp(button, shift, x, y);
  // Setting the left button lets this Click through even after an earlier right click.
  last_mouse_button_ = ui::vbLeftButton;
  UserControl_Click();
}

void chButton::UserControl_KeyPress(std::int16_t& KeyAscii) {
  if (on_key_press) on_key_press(KeyAscii);
}

// Goes through the same left-button and enabled checks as a mouse click.
void chButton::UserControl_AccessKeyPress() { UserControl_Click(); }

void chButton::UserControl_GotFocus() {
  // has_focus_ is a drawing input, so the forced redraw adds or removes the focus mark.
  has_focus_ = true;
  Redraw(current_state_, true);
}

void chButton::UserControl_LostFocus() {
  has_focus_ = false;
  Redraw(current_state_, true);
}

}  // namespace pellumar
