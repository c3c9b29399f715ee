#pragma once
// The surface of the Pellumar control as it is designed: one row per control, in the order the
// controls are made (a container before what it holds, lower controls before upper ones). Places
// and sizes are twips in the container; colours are &HBBGGRR values or system colours.

#include <optional>
#include <span>
#include <string_view>

#include "platform/ui/draw/color.h"

namespace pellumar {

enum class PanelKind {
  kTabControl,
  kFrame,
  kLabel,
  kTextBox,
  kRichTextBox,
  kCheckBox,
  kOptionButton,
  kComboBox,
  kSlider,
  kProgressBar,
  kImage,
  kTimer,
  kButton,  // a chButton on a command area
};

struct PanelFont {
  std::string_view name = "Arial";
  double size = 8.25;
  bool bold = false;
};

// The system colours the panel names (&H80000000 + index).
inline constexpr platform::ui::draw::Color kSystemWindowText = 0x80000008;
inline constexpr platform::ui::draw::Color kSystemWindow = 0x80000005;

struct PanelControl {
  PanelKind kind;
  std::string_view name;
  int index = -1;  // element of its control array; -1 outside any
  // The container: a frame or the tab control (with its page); empty for the form.
  std::string_view container = {};
  int container_index = -1;
  int page = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Caption of a frame, label, check box, option button or button; text of a box or combo box.
  std::string_view text = {};
  std::string_view tool_tip = {};
  std::optional<platform::ui::draw::Color> back_color = std::nullopt;  // else the kind's own
  std::optional<platform::ui::draw::Color> fore_color = std::nullopt;
  PanelFont font = {};
  bool visible = true;
  // Starting value: a check box's Value, an option button's (1 selected), a slider's Value, a
  // timer's Interval.
  int value = 0;
  // A slider's range.
  int min = 0;
  int max = 0;
  // A button's ButtonType (its look).
  int button_type = 0;
  // The scroll bars a rich-text box asks for (platform::ui::ScrollBarsSetting).
  int scroll_bars = 0;
};

// Every control of the panel, built once onto the control's form.
std::span<const PanelControl> PanelLayout();

// The page captions of the tab control "SSTab3", page 0 first.
std::span<const std::string_view> PanelTabCaptions();

// Size of the panel's surface and its back colour.
inline constexpr int kPanelWidth = 10590;
inline constexpr int kPanelHeight = 5535;
inline constexpr platform::ui::draw::Color kPanelBackColor = 0xB3D0C7;

}  // namespace pellumar
