/*
 * Turns mouse and key actions into InputMessages and posts them to a form's event loop. Clicks aim
 * at the middle of a control's pixel bounds. Keys go through KeyStroke, and CharacterOf supplies
 * the typed character for PostKey.
 */
#include "platform/ui/automation/simulated_input.h"

#include "platform/ui/form/control.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;

// The character a key types with these shift keys, or 0.
std::int16_t CharacterOf(std::int16_t key_code, std::int16_t shift) {
  // A chord with Ctrl or Alt types no character.
  if ((shift & (vbCtrlMask | vbAltMask)) != 0) return 0;
  if (key_code == vbKeySpace || key_code == vbKeyReturn || key_code == vbKeyBack) return key_code;
  if (key_code >= '0' && key_code <= '9') return key_code;
  if (key_code >= vbKeyA && key_code <= vbKeyZ) {
    // Without Shift, a letter key types the small letter, which sits 32 above the capital in
    // ASCII: 'A' gives 'a'.
    return (shift & vbShiftMask) != 0 ? key_code : static_cast<std::int16_t>(key_code + 32);
  }
  return 0;
}

}  // namespace

void PostMouse(Form& form, InputMessage::Kind kind, int x, int y, std::int16_t button,
               std::int16_t shift) {
  form.Loop().PostInput(form, {kind, x, y, button, shift, 0});
}

void PostClick(const Control& control, std::int16_t button, std::int16_t shift) {
  const draw::Rect bounds = control.PixelBounds();
  const int x = (bounds.left + bounds.right) / 2;
  const int y = (bounds.top + bounds.bottom) / 2;
  // Pixel bounds are in the form's client area, so both messages go to the parent form.
  PostMouse(control.Parent(), Kind::kMouseDown, x, y, button, shift);
  PostMouse(control.Parent(), Kind::kMouseUp, x, y, button, shift);
}

void PostDoubleClick(const Control& control) {
  PostClick(control);
  PostClick(control);
}

void PostKey(Form& form, std::int16_t key_code, std::int16_t shift) {
  PostKeyStroke(form, {key_code, shift, CharacterOf(key_code, shift)});
}

void PostKeyStroke(Form& form, const KeyStroke& stroke) {
  for (const InputMessage& message : MessagesOf(stroke)) form.Loop().PostInput(form, message);
}

void PostText(Form& form, std::string_view text) {
  for (const char c : text) PostKeyStroke(form, KeyStrokeFor(c));
}

}  // namespace platform::ui
