#include "view/display/panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/runtime_error.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_area.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/property_bag.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/slider.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "view/display/panel_layout.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

// What the panel's chButtons store alike: the system's colours (scheme 1 draws with them, not
// with the stored back and fore colours).
constexpr std::int32_t kButtonColorScheme = 1;
constexpr draw::Color kButtonBackColor = 0xC8D0D4;
constexpr draw::Color kButtonForeColor = 0x000000;

// The server indicator pictures, by imgNet element: usable, building, (animation), posted, not
// usable, (spare), in use.
constexpr int kIndicatorSize = 16;
constexpr std::array<draw::Color, 7> kIndicatorColors{
    draw::Rgb(128, 160, 128), draw::Rgb(255, 220, 0), draw::Rgb(255, 160, 0),
    draw::Rgb(0, 120, 255),   draw::Rgb(220, 0, 0),   draw::Rgb(160, 160, 160),
    draw::Rgb(0, 200, 0)};

ui::Picture IndicatorPicture(int element) {
  auto picture =
      std::make_shared<draw::Surface>(kIndicatorSize, kIndicatorSize, kIndicatorColors.at(element));
  picture->FrameRect(draw::Rect::FromXywh(0, 0, kIndicatorSize, kIndicatorSize),
                     draw::Rgb(64, 64, 64));
  return picture;
}

draw::Font FontOf(const PanelFont& font) {
  draw::Font result;
  result.name = font.name;
  result.size = font.size;
  result.bold = font.bold;
  return result;
}

// The state every kind shares: container, place, colours, font, tool-tip, visibility.
void ApplyCommon(ui::Form& form, const PanelControl& row, ui::Control& control) {
  if (!row.container.empty()) {
    control.SetContainer(&form.Get<ui::Control>(row.container, row.container_index), row.page);
  }
  control.Move(row.left, row.top, row.width, row.height);
  if (row.back_color) control.SetBackColor(*row.back_color);
  if (row.fore_color) control.SetForeColor(*row.fore_color);
  control.SetFont(FontOf(row.font));
  control.SetToolTipText(row.tool_tip);
  control.SetVisible(row.visible);
}

template <typename T>
T& Add(ui::Form& form, const PanelControl& row) {
  T& control = form.Add<T>(std::string(row.name), row.index);
  ApplyCommon(form, row, control);
  return control;
}

void AddTabControl(ui::Form& form, const PanelControl& row) {
  auto& tabs = Add<ui::TabControl>(form, row);
  const auto captions = PanelTabCaptions();
  tabs.SetTabs(static_cast<int>(captions.size()));
  for (int page = 0; page < tabs.Tabs(); ++page) tabs.SetTabCaption(page, captions[page]);
}

void AddComboBox(ui::Form& form, const PanelControl& row) {
  auto& combo = Add<ui::ComboBox>(form, row);
  if (row.text.empty()) return;
  // A drop-down list shows only its items' texts: the design text is its one item until the
  // list is filled.
  combo.AddItem(row.text);
  combo.SetText(row.text);
}

void AddSlider(ui::Form& form, const PanelControl& row) {
  auto& slider = Add<ui::Slider>(form, row);
  slider.SetMax(row.max);
  slider.SetMin(row.min);
  slider.SetValue(row.value);
}

void AddImage(ui::Form& form, const PanelControl& row) {
  auto& image = Add<ui::Image>(form, row);
  if (row.name == "imgNet") image.SetPicture(IndicatorPicture(row.index));
}

// The area, then the button on it with its stored properties, then its place: a chButton
// takes its size only once its properties are read.
std::unique_ptr<chButton> AddButton(ui::Form& form, const PanelControl& row) {
  auto& area = form.Add<ui::CommandArea>(std::string(row.name), row.index);
  if (!row.container.empty()) {
    area.SetContainer(&form.Get<ui::Control>(row.container, row.container_index), row.page);
  }
  area.SetToolTipText(row.tool_tip);
  area.SetVisible(row.visible);
  auto button = std::make_unique<chButton>(area);
  ui::PropertyBag bag;
  bag.WriteProperty("BTYPE", static_cast<std::int32_t>(row.button_type));
  bag.WriteProperty("TX", std::string(row.text));
  bag.WriteProperty("ENAB", true);
  bag.WriteProperty("FONT", FontOf(row.font));
  bag.WriteProperty("COLTYPE", kButtonColorScheme);
  bag.WriteProperty("FOCUSR", true);
  bag.WriteProperty("BCOL", static_cast<std::int32_t>(kButtonBackColor));
  bag.WriteProperty("FCOL", static_cast<std::int32_t>(kButtonForeColor));
  button->UserControl_ReadProperties(bag);
  area.Move(row.left, row.top, row.width, row.height);
  return button;
}

}  // namespace

Panel::Panel(ui::Form& form) {
  form.SetBackColor(kPanelBackColor);
  form.SetFont(FontOf(PanelFont{}));
  form.Move(form.Left(), form.Top(), kPanelWidth, kPanelHeight);
  for (const PanelControl& row : PanelLayout()) {
    switch (row.kind) {
      case PanelKind::kTabControl: AddTabControl(form, row); break;
      case PanelKind::kFrame: Add<ui::Frame>(form, row).SetCaption(row.text); break;
      case PanelKind::kLabel: Add<ui::Label>(form, row).SetCaption(row.text); break;
      case PanelKind::kTextBox: Add<ui::TextBox>(form, row).SetText(row.text); break;
      case PanelKind::kRichTextBox: {
        auto& box = Add<ui::RichTextBox>(form, row);
        box.SetScrollBars(row.scroll_bars);
        box.SetText(row.text);
        break;
      }
      case PanelKind::kCheckBox: {
        auto& box = Add<ui::CheckBox>(form, row);
        box.SetCaption(row.text);
        box.SetValue(row.value);
        break;
      }
      case PanelKind::kOptionButton: {
        auto& option = Add<ui::OptionButton>(form, row);
        option.SetCaption(row.text);
        option.SetValue(row.value != 0);
        break;
      }
      case PanelKind::kComboBox: AddComboBox(form, row); break;
      case PanelKind::kSlider: AddSlider(form, row); break;
      case PanelKind::kProgressBar: Add<ui::ProgressBar>(form, row); break;
      case PanelKind::kImage: AddImage(form, row); break;
      case PanelKind::kTimer: Add<ui::Timer>(form, row).SetInterval(row.value); break;
      case PanelKind::kButton: buttons_.emplace_back(row.name, AddButton(form, row)); break;
    }
  }
}

chButton& Panel::Button(std::string_view name) const {
  for (const auto& [button_name, button] : buttons_) {
    if (button_name == name) return *button;
  }
  throw platform::text::RuntimeError(340,
                                     "No control named '" + std::string(name) + "' of that kind");
}

}  // namespace pellumar
