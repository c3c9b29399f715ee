/*
 * Builds the panel's controls onto a form from the PanelLayout rows and binds named members to
 * them. BuildPanel sizes and colours the form, then adds the rows in layout order, giving each row
 * the shared state through ApplyCommon. chButtons are collected by name outside the form. The
 * delegating constructor hands those buttons to the main constructor, which binds each member to
 * the control of the same name and then fills the contact and result box arrays. Check-box
 * choices, status records and codes are kept as text in hidden boxes, which the accessors read and
 * write.
 */
#include "view/display/panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/property_bag.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/draw/font.h"
#include "view/display/panel_layout.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

// What the hidden boxes that mirror a check box hold.
constexpr std::string_view kYes = "Y";
// Any text other than kYes reads back as not chosen, so this is only what the setters write.
constexpr std::string_view kNo = "N";

// What the panel's chButtons store alike: the system's colours (scheme 1 draws with them, not
// with the stored back and fore colours).
constexpr std::int32_t kButtonColorScheme = 1;
// Written into each button's property bag. It is not drawn while scheme 1 is in force.
constexpr draw::Color kButtonBackColor = 0xC8D0D4;
constexpr draw::Color kButtonForeColor = 0x000000;

// The server indicator pictures, by imgNet element: usable, building, (animation), posted, not
// usable, (spare), in use.
constexpr int kIndicatorSize = 16;
// Indexed by the imgNet element number. The .at call in IndicatorPicture throws for any element
// past 6.
constexpr std::array<draw::Color, 7> kIndicatorColors{
    draw::Rgb(128, 160, 128), draw::Rgb(255, 220, 0), draw::Rgb(255, 160, 0),
    draw::Rgb(0, 120, 255),   draw::Rgb(220, 0, 0),   draw::Rgb(160, 160, 160),
    draw::Rgb(0, 200, 0)};

// A 16 by 16 surface filled with the element's colour and framed in dark grey. The shared_ptr
// becomes the image's picture.
ui::Picture IndicatorPicture(int element) {
  auto picture =
      std::make_shared<draw::Surface>(kIndicatorSize, kIndicatorSize, kIndicatorColors.at(element));
  picture->FrameRect(draw::Rect::FromXywh(0, 0, kIndicatorSize, kIndicatorSize),
                     draw::Rgb(64, 64, 64));
  return picture;
}

// Copies only name, size and bold; every other Font field keeps its default.
draw::Font FontOf(const PanelFont& font) {
  draw::Font result;
  result.name = font.name;
  result.size = font.size;
  result.bold = font.bold;
  return result;
}

// The state every kind shares: container, place, colours, font, tool-tip, visibility.
void ApplyCommon(ui::Form& form, const PanelControl& row, ui::Control& control) {
  // Rows are added in layout order, so the container must come from an earlier row, and the page
  // places the control on one tab of it.
  if (!row.container.empty()) {
    control.SetContainer(&form.Get<ui::Control>(row.container, row.container_index), row.page);
  }
  control.Move(row.left, row.top, row.width, row.height);
  // Colours are applied only when the row gives them; otherwise the control keeps its own.
  if (row.back_color) control.SetBackColor(*row.back_color);
  if (row.fore_color) control.SetForeColor(*row.fore_color);
  control.SetFont(FontOf(row.font));
  control.SetToolTipText(row.tool_tip);
  control.SetVisible(row.visible);
}

// Adds the control under the row's name and index, then applies the shared state. It returns the
// control so callers can set the kind's own properties.
template <typename T>
T& Add(ui::Form& form, const PanelControl& row) {
  T& control = form.Add<T>(std::string(row.name), row.index);
  ApplyCommon(form, row, control);
  return control;
}

// The tab count follows the caption list, and each page is then captioned by its position.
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

// Max and Min are set before Value, so the value lands in the row's range.
void AddSlider(ui::Form& form, const PanelControl& row) {
  auto& slider = Add<ui::Slider>(form, row);
  slider.SetMax(row.max);
  slider.SetMin(row.min);
  slider.SetValue(row.value);
}

// Only imgNet elements get a picture; its index chooses the indicator colour.
void AddImage(ui::Form& form, const PanelControl& row) {
  auto& image = Add<ui::Image>(form, row);
  if (row.name == "imgNet") image.SetPicture(IndicatorPicture(row.index));
}

// The area, then the button on it with its stored properties, then its place: a chButton
// takes its size only once its properties are read.
std::unique_ptr<chButton> AddButton(ui::Form& form, const PanelControl& row) {
  // The area gets no ApplyCommon, so no font, colours or place are set on it here. The button's
  // properties and the later Move supply those.
  auto& area = form.Add<ui::CommandArea>(std::string(row.name), row.index);
  if (!row.container.empty()) {
    area.SetContainer(&form.Get<ui::Control>(row.container, row.container_index), row.page);
  }
  area.SetToolTipText(row.tool_tip);
  area.SetVisible(row.visible);
  // The returned unique_ptr owns the button, which wraps the area.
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

// Builds the layout onto `form` and answers the panel's buttons.
std::vector<std::pair<std::string_view, std::unique_ptr<chButton>>> BuildPanel(ui::Form& form) {
  // Pairs each row name with its button, in layout order; these become buttons_ in the
  // constructor.
  std::vector<std::pair<std::string_view, std::unique_ptr<chButton>>> buttons;
  form.SetBackColor(kPanelBackColor);
  form.SetFont(FontOf(PanelFont{}));
  // Keeps the form's position and sets only its size.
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
        // Any nonzero row value selects the option.
        option.SetValue(row.value != 0);
        break;
      }
      case PanelKind::kComboBox: AddComboBox(form, row); break;
      case PanelKind::kSlider: AddSlider(form, row); break;
      case PanelKind::kProgressBar: Add<ui::ProgressBar>(form, row); break;
      case PanelKind::kImage: AddImage(form, row); break;
      // The row's value doubles as the timer interval.
      case PanelKind::kTimer: Add<ui::Timer>(form, row).SetInterval(row.value); break;
      // Buttons are not kept by the form, so this list is their only owner.
      case PanelKind::kButton: buttons.emplace_back(row.name, AddButton(form, row)); break;
    }
  }
  return buttons;
}

// Finds the first button whose name matches exactly, and throws RuntimeError 340 when none does.
template <typename Buttons>
chButton& ButtonIn(const Buttons& buttons, std::string_view name) {
  for (const auto& [button_name, button] : buttons) {
    if (button_name == name) return *button;
  }
  throw platform::text::RuntimeError(340,
                                     "No control named '" + std::string(name) + "' of that kind");
}

// A member bound to the control of the built form named `name`: a chButton, a single control
// or a control array.
template <typename Member>
struct Binder;

// Chosen for chButton& members because it is more specialised than T&. These members are looked up
// in the built buttons, not on the form.
template <>
struct Binder<chButton&> {
  template <typename Buttons>
  static chButton& Bind(const ui::Form&, const Buttons& buttons, std::string_view name) {
    return ButtonIn(buttons, name);
  }
};

// Any other reference member is fetched from the form by its name.
template <typename T>
struct Binder<T&> {
  template <typename Buttons>
  static T& Bind(const ui::Form& form, const Buttons&, std::string_view name) {
    return form.Get<T>(name);
  }
};

// Array members are built from the form and the name, covering all N elements.
template <typename T, std::size_t N>
struct Binder<ControlArray<T, N>> {
  template <typename Buttons>
  static ControlArray<T, N> Bind(const ui::Form& form, const Buttons&, std::string_view name) {
    return ControlArray<T, N>(form, name);
  }
};

}  // namespace

// BuildPanel runs before any member is bound, so every named control already exists when the main
// constructor looks it up.
Panel::Panel(ui::Form& form) : Panel(form, BuildPanel(form)) {}

// Each member is bound to the control named as the member.
#define PELLUMAR_BIND(member) member(Binder<decltype(member)>::Bind(form, buttons, #member))

// Members are initialised in declaration order, whatever the order of this list; buttons_ takes
// ownership only after every button reference is bound.
Panel::Panel(ui::Form& form, Buttons buttons)
    : PELLUMAR_BIND(SSTab3),
      PELLUMAR_BIND(FrAddress),
      PELLUMAR_BIND(FrAddressRelated),
      PELLUMAR_BIND(FrPhone),
      PELLUMAR_BIND(FrPhoneRelated),
      PELLUMAR_BIND(FrAreaCode),
      PELLUMAR_BIND(FrProgress),
      PELLUMAR_BIND(rtbCF_Phone),
      PELLUMAR_BIND(lblPhDistance1),
      PELLUMAR_BIND(txtCustomerTime),
      PELLUMAR_BIND(txtAddressDistance),
      PELLUMAR_BIND(txtStatusDate),
      PELLUMAR_BIND(rtbStatus),
      PELLUMAR_BIND(rtbStatusType),
      PELLUMAR_BIND(cmdVerify),
      PELLUMAR_BIND(cmdUpdate),
      PELLUMAR_BIND(cmdContact),
      PELLUMAR_BIND(cmdLookup0),
      PELLUMAR_BIND(cmdHelp),
      PELLUMAR_BIND(cmdAboutUs),
      PELLUMAR_BIND(cmdFeedback),
      PELLUMAR_BIND(chkBatch),
      PELLUMAR_BIND(chkAutomaticUpdate),
      PELLUMAR_BIND(txtRecordsNumber),
      PELLUMAR_BIND(OpAddress),
      PELLUMAR_BIND(ComboLookupType),
      PELLUMAR_BIND(lblPrBarRunnning),
      PELLUMAR_BIND(PrBarRunnning),
      PELLUMAR_BIND(lblTimeOut),
      PELLUMAR_BIND(ComboActStatusField),
      PELLUMAR_BIND(cmdSaveStatus),
      PELLUMAR_BIND(SliderTimerTimeOut),
      PELLUMAR_BIND(lblSliderTimerTimeOut),
      PELLUMAR_BIND(SliderRequestsAttempts),
      PELLUMAR_BIND(lblSliderRequestsAttempts),
      PELLUMAR_BIND(chkAddressVerify),
      PELLUMAR_BIND(chkNameVerify),
      PELLUMAR_BIND(chkPhoneVerify),
      PELLUMAR_BIND(imgNet1),
      PELLUMAR_BIND(imgNet2),
      PELLUMAR_BIND(imgNet),
      PELLUMAR_BIND(Timer1),
      PELLUMAR_BIND(TimeTimer),
      PELLUMAR_BIND(txtBatch),
      PELLUMAR_BIND(txtAutomaticUpdate),
      PELLUMAR_BIND(txtStatus),
      PELLUMAR_BIND(txtComboActStatusField),
      PELLUMAR_BIND(txtLookupType),
      buttons_(std::move(buttons)) {
  for (const ContactBoxRow& row : kContactBoxes) {
    // The phone entry gets a label but no text box, so contact_boxes_ holds one element fewer than
    // contact_labels_.
    if (row.box != ContactBox::kPhone) contact_boxes_.emplace_back(form, row.name);
    contact_labels_.emplace_back(form, row.label);
  }
  for (const ResultBoxRow& row : kResultBoxes) {
    auto& box = result_boxes_.emplace_back();
    // Each row pushes an optional even when left empty, so the indices stay aligned with
    // ResultBox. The address-distance box and rows without a label stay empty.
    if (row.box != ResultBox::kAddressDistance) box.emplace(form, row.name);
    auto& label = result_labels_.emplace_back();
    if (!row.label.empty()) label.emplace(form, row.label);
  }
}

#undef PELLUMAR_BIND

chButton& Panel::Button(std::string_view name) const { return ButtonIn(buttons_, name); }

const ControlArray<ui::TextBox, 1>& Panel::Box(ContactBox box) const {
  // Indexes by the enum's value; at() throws for an index outside the list.
  return contact_boxes_.at(static_cast<std::size_t>(box));
}

const ControlArray<ui::Label, 1>& Panel::Label(ContactBox box) const {
  return contact_labels_.at(static_cast<std::size_t>(box));
}

const ControlArray<ui::TextBox, 1>& Panel::Box(ResultBox box) const {
  // value() throws for the address-distance box, which holds nothing.
  return result_boxes_.at(static_cast<std::size_t>(box)).value();
}

const ControlArray<ui::Label, 1>& Panel::Label(ResultBox box) const {
  // value() throws for any result row built without a label.
  return result_labels_.at(static_cast<std::size_t>(box)).value();
}

// Only exactly "Y" counts as chosen.
bool Panel::BatchChosen() const { return txtBatch.Text() == kYes; }
void Panel::SetBatchChosen(bool chosen) { txtBatch.SetText(chosen ? kYes : kNo); }

bool Panel::AutomaticUpdateChosen() const { return txtAutomaticUpdate.Text() == kYes; }
void Panel::SetAutomaticUpdateChosen(bool chosen) {
  txtAutomaticUpdate.SetText(chosen ? kYes : kNo);
}

// Returns a reference to the box's own text, so it changes when that box's text is set.
const std::string& Panel::StatusRecord(int slot) const { return txtStatus[slot].Text(); }
void Panel::SetStatusRecord(int slot, std::string_view record) { txtStatus[slot].SetText(record); }

const std::string& Panel::StatusFieldCode(int slot) const {
  return txtComboActStatusField[slot].Text();
}
void Panel::SetStatusFieldCode(int slot, std::string_view code) {
  txtComboActStatusField[slot].SetText(code);
}

// The lookup code lives in element 0 of its array.
const std::string& Panel::LookupCode() const { return txtLookupType[0].Text(); }
void Panel::SetLookupCode(std::string_view code) { txtLookupType[0].SetText(code); }

}  // namespace pellumar
