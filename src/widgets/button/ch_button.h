#pragma once
// chButton: the library's owner-drawn push button. It is the user control of a CommandArea: it
// paints the area's persistent surface, clips the area's window to its cut corners, takes its
// access key from the caption and hears the area's mouse, key, focus and container events
// through its UserControl_* handlers. It shows a pressed look while the left mouse button or
// Space is held on it, and raises Click to its container on a left-button click, a Space release
// after a Space press on it, or its access key, while it is enabled.
//
// The button owns the area's event handlers (on_mouse_down, on_click, on_resize, ...); its
// container listens to the button's own events instead. A new instance gets its properties from
// UserControl_InitProperties, a stored one from UserControl_ReadProperties; one of the two comes
// before any other use.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/property_bag.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/form/control.h"
#include "widgets/button/button_colors.h"

namespace pellumar {

// The look of the last drawing.
enum ButtonState : std::uint8_t { kButtonUp = 0, kButtonPressed = 2 };

// The button's seven looks; stored as its 32-bit value. Any other value draws the face only, in
// a plain rectangle.
enum ButtonType : std::int32_t {
  kButtonRaisedOutlined = 1,  // raised, dark outline, one-pixel cut corners
  kButtonRaised = 2,          // plain raised; the dark outline as the container's default
  kButtonGradient = 3,        // light gradient, dark blue border, two-pixel cut corners
  kButtonOutlined = 4,        // light face, dark outline, rounded corners, inner bevel
  kButtonFlat = 5,            // flat, bold caption, framed caption as its focus mark
  kButtonFlatShadowed = 6,    // flat and light-edged, double shadow right and below
  kButtonThin = 7,            // thin raised
};

// The access keys a caption gives the button: the lower-cased character after its first "&",
// or, when that "&" is doubled, after the next "&" (if that one is single); none for a caption
// shorter than 2 characters. At most one key.
std::string ButtonAccessKeys(std::string_view caption);

class chButton {
 public:
  // Becomes the user control of `area`. The button may outlive the area's form; while the form
  // lives, destroying the button takes its handlers off the area.
  explicit chButton(platform::ui::CommandArea& area);
  ~chButton();
  chButton(const chButton&) = delete;
  chButton& operator=(const chButton&) = delete;

  // --- Properties. Each setter redraws and tells the container under the property-bag key. ---
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color theCol);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color theCol);
  pellumar::ButtonType ButtonType() const { return button_type_; }
  void SetButtonType(pellumar::ButtonType newValue);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view newValue);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool newValue);
  const platform::ui::draw::Font& Font() const { return font_; }
  void SetFont(const platform::ui::draw::Font& newFont);
  pellumar::ColorScheme ColorScheme() const { return color_scheme_; }
  void SetColorScheme(pellumar::ColorScheme newValue);
  bool ShowFocusRect() const { return show_focus_rect_; }
  void SetShowFocusRect(bool newValue);
  std::int32_t hwnd() const { return area_.Hwnd(); }

  // --- The container's calls ---
  // A new instance: the default properties; nothing is drawn.
  void UserControl_InitProperties();
  // A stored instance: the eight keys, each with its default when missing; then the up look.
  // Run-time error 13 when a key holds a value of another type.
  void UserControl_ReadProperties(const platform::ui::PropertyBag& PropBag);
  // Stores all eight keys, defaults included.
  void UserControl_WriteProperties(platform::ui::PropertyBag& PropBag) const;

  // --- Events raised to the container; arguments are passed by reference. ---
  platform::ui::ClickHandler on_click;
  platform::ui::MouseHandler on_mouse_down;
  platform::ui::MouseHandler on_mouse_move;
  platform::ui::MouseHandler on_mouse_up;
  platform::ui::KeyPressHandler on_key_press;
  platform::ui::KeyHandler on_key_down;
  platform::ui::KeyHandler on_key_up;

 private:
  // Where a look of a button type is drawn.
  enum class Look { kUp, kPressed, kDisabled };

  // The area's events.
  void UserControl_Resize();
  void UserControl_AmbientChanged(std::string_view PropertyName);
  void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void UserControl_Click();
  void UserControl_DblClick();
  void UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
  void UserControl_KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
  void UserControl_KeyPress(std::int16_t& KeyAscii);
  void UserControl_AccessKeyPress();
  void UserControl_GotFocus();
  void UserControl_LostFocus();
  // The mouse-down handling as Space and the double click run it: button 1 at (1, 1), Shift 1.
  void PressAsMouse();

  void SetColors();
  void MakeRegion();
  void SetAccessKeys();

  // --- Drawing (button_drawing.cpp) ---
  // Everything a drawing depends on: drawings from equal inputs paint the same picture.
  struct DrawingInputs {
    ButtonState state;
    bool enabled;
    pellumar::ButtonType type;
    std::string caption;
    ButtonColors colors;
    platform::ui::draw::Font font;          // the Font property
    platform::ui::draw::Font surface_font;  // the area's, which the surface draws text in
    Color back_color;
    bool has_focus;
    bool show_focus_rect;
    bool display_as_default;
    int width;
    int height;

    bool operator==(const DrawingInputs&) const = default;
  };
  DrawingInputs CurrentDrawingInputs() const;

  // Shows `state` unless `force` is false and neither the state nor the caption changed: the
  // area has the picture painted (UserControl_Paint) once it is needed.
  void Redraw(ButtonState state, bool force);
  // The area's Paint: paints the look of the current state, unless the surface still holds it.
  void UserControl_Paint();
  void DrawRectangle(int x, int y, int w, int h, Color colour, bool frame);
  void DrawLine(int x1, int y1, int x2, int y2, Color colour);
  void DrawPixel(int x, int y, Color colour);
  // The dotted focus rectangle, when the effective focus flag is set.
  void DrawFocus();
  // The caption in the caption rectangle, or in the pressed-caption rectangle when `moved`.
  void DrawCaption(bool moved);
  void SetTextColor(Color colour);
  // The caption in highlight one pixel right and down, then in shadow in place.
  void Emboss();
  // True when ShowFocusRect is on and the container shows the button as its default.
  bool DefaultCondition() const;
  void DrawType1(Look look);
  void DrawType2(Look look);
  void DrawType2PlainUpBorder();
  void DrawType3(Look look);
  void DrawType3Border(Color lines, Color corners);
  void DrawType4(Look look);
  void DrawType5(Look look);
  void DrawType5CaptionFrame();
  void DrawType6(Look look);
  void DrawType7(Look look);

  platform::ui::CommandArea& area_;
  std::weak_ptr<const void> area_alive_;
  platform::ui::draw::Font own_font_;

  pellumar::ButtonType button_type_{};
  pellumar::ColorScheme color_scheme_{};  // 0 until the properties come: the system's colours
  int height_ = 0;
  int width_ = 0;
  Color back_color_ = 0;
  Color fore_color_ = 0;
  std::string caption_;
  platform::ui::draw::Font font_;
  platform::ui::draw::Rect caption_rect_;
  platform::ui::draw::Rect pressed_caption_rect_{2, 2, 0, 0};
  platform::ui::draw::Rect focus_rect_;
  std::int16_t last_mouse_button_ = platform::ui::vbLeftButton;
  std::int16_t last_key_ = 0;
  bool enabled_ = false;
  bool has_focus_ = false;
  bool show_focus_rect_ = false;
  ButtonColors button_colors_;
  ButtonState current_state_ = kButtonUp;
  std::string last_drawn_caption_;
  // The inputs of the last drawing, and the area's picture count right after it.
  std::optional<DrawingInputs> drawn_;
  std::uint64_t drawn_picture_ = 0;
};

}  // namespace pellumar
