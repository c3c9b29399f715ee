/*
 * Builds a property page of five check boxes and two labelled text boxes, and pairs each one with
 * a property name in fields_. A click or a text change marks the page changed. On a selection
 * change the page reads each property that the first selected control has into its editor and
 * clears the mark. Applying writes the editors back in fields_ order. Both steps skip properties
 * the control lacks and do nothing with an empty selection.
 */
#include "widgets/settings/settings.h"

#include <cstdint>
#include <string>

#include "platform/com/variant_convert.h"
#include "platform/ui/controls/label.h"

namespace pellumar {

namespace ui = platform::ui;
namespace com = platform::com;

namespace {

// Layout in twips: check boxes in the left column, labelled text boxes in the right one.
constexpr int kLeftColumn = 120;
// A text box sits one row below its label. The caption label spans 120 to 375 and its box 375 to
// 690, clear of the hyperlink label at 840.
constexpr int kRightColumn = 3120;
constexpr int kCheckWidth = 2775;
constexpr int kTextWidth = 2535;
constexpr int kRowHeight = 255;
constexpr int kTextHeight = 315;

}  // namespace

Settings::Settings(ui::EventLoop& loop) : PropertyPage("Settings", loop) {
  SetCaption("Settings");
  Move(0, 0, 5850, 2160);
  ui::CheckBox& underline = AddCheckBox("chkMOUnderline", "Underline on MouseOver", 120);
  ui::CheckBox& pointer = AddCheckBox("chkMOPointer", "Use hand pointer on MouseOver", 480);
  ui::CheckBox& tool_tip = AddCheckBox("chkAutoToolTip", "AutoToolTip", 840);
  ui::CheckBox& auto_size = AddCheckBox("chkAutoSize", "AutoSize Caption", 1200);
  ui::TextBox& caption = AddTextBox("txtCaption", "lblCaption", "Caption:", 120);
  ui::TextBox& hyperlink = AddTextBox("txtHyperLink", "lblHyperLink", "HyperLink:", 840);
  ui::CheckBox& enabled = AddCheckBox("chkEnabled", "Control Enabled", 1560);
  // The fields' order is the order in which ApplyChanges writes the properties.
  fields_ = {{"MOUnderline", &underline}, {"MOPointer", &pointer}, {"AutoToolTip", &tool_tip},
             {"AutoSize", &auto_size},    {"Caption", &caption},   {"Hyperlink", &hyperlink},
             {"Enabled", &enabled}};
  on_selection_changed = [this] { PropertyPage_SelectionChanged(); };
  on_apply_changes = [this] { PropertyPage_ApplyChanges(); };
}

ui::CheckBox& Settings::AddCheckBox(const char* name, const char* caption, int top) {
  auto& box = Add<ui::CheckBox>(name);
  box.SetCaption(caption);
  box.Move(kLeftColumn, top, kCheckWidth, kRowHeight);
  box.on_click = [this] { SetChanged(true); };
  return box;
}

ui::TextBox& Settings::AddTextBox(const char* name, const char* label_name, const char* label,
                                  int top) {
  auto& caption = Add<ui::Label>(label_name);
  caption.SetCaption(label);
  caption.Move(kRightColumn, top, kTextWidth, kRowHeight);
  auto& box = Add<ui::TextBox>(name);
  box.Move(kRightColumn, top + kRowHeight, kTextWidth, kTextHeight);
  box.on_change = [this] { SetChanged(true); };
  return box;
}

void Settings::PropertyPage_SelectionChanged() {
  if (SelectedControls().empty()) return;
  const ui::PropertyTarget& control = *SelectedControls().front();
  for (const Field& field : fields_) {
    if (!control.HasProperty(field.property)) continue;
    const com::Variant value = control.GetProperty(field.property);
    // Only bit 0 of the number counts: 3 and -1 check the box, while 2 and 0 don't. 2.5 and 3.5
    // round to 2 and 4, which leaves the box unchecked.
    if (auto* const* check = std::get_if<ui::CheckBox*>(&field.editor)) {
      (*check)->SetValue((com::CLng(value) & 1) != 0 ? ui::vbChecked : ui::vbUnchecked);
    } else {
      std::get<ui::TextBox*>(field.editor)->SetText(com::CStr(value));
    }
  }
  // The controls now show the control's own values: nothing to apply.
  SetChanged(false);
}

void Settings::PropertyPage_ApplyChanges() {
  if (SelectedControls().empty()) return;
  ui::PropertyTarget& control = *SelectedControls().front();
  // A write that throws ends the loop: earlier properties keep their new values and later ones are
  // not written.
  for (const Field& field : fields_) {
    if (!control.HasProperty(field.property)) continue;
    if (auto* const* check = std::get_if<ui::CheckBox*>(&field.editor)) {
      // A grayed box is written as false, the same as an unchecked one.
      control.SetProperty(field.property, (*check)->Value() == ui::vbChecked);
    } else {
      control.SetProperty(field.property, std::get<ui::TextBox*>(field.editor)->Text());
    }
  }
}

}  // namespace pellumar
