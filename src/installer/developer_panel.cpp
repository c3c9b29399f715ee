#include "installer/developer_panel.h"

#include <string>
#include <string_view>

#include "installer/form_controls.h"

namespace pellumar::installer {
namespace {

namespace ui = platform::ui;

// The panel's layout in twips: a column of labelled boxes, a column of buttons beside it, the
// list of the last enumeration at the right, then the special folders below.
constexpr int kTop = 3480;
constexpr int kRowStep = 405;
constexpr int kButtonStep = 450;

Place BoxRow(int row) { return {1260, kTop + row * kRowStep, 3660, 315}; }

// A label left of a text box on one row of the panel.
ui::TextBox& LabelledBox(ui::Form& form, int row, std::string_view caption, std::string name,
                         std::string_view text) {
  AddCaptioned<ui::Label>(form, "lbl" + name.substr(3), caption,
                          {120, kTop + row * kRowStep + 30, 1095, 285});
  return AddTextBox(form, std::move(name), text, BoxRow(row));
}

ui::CommandButton& Button(ui::Form& form, int row, std::string name, std::string_view caption) {
  return AddCaptioned<ui::CommandButton>(form, std::move(name), caption,
                                         {5100, kTop + row * kButtonStep, 1455, 375});
}

ui::CheckBox& Check(ui::Form& form, int number) {
  const std::string name = "Check" + std::to_string(number);
  return AddCaptioned<ui::CheckBox>(form, name, name,
                                    {6360 + (number - 1) * 1290, 7950, 1200, 315});
}

}  // namespace

DeveloperPanel::DeveloperPanel(ui::Form& form)
    : txtTopKey(LabelledBox(form, 0, "TopKey", "txtTopKey", "HKCU")),
      txtSubKey(LabelledBox(form, 1, "SubKey", "txtSubKey", "Software")),
      txtValueName(LabelledBox(form, 2, "ValueName", "txtValueName", "")),
      txtValueType(LabelledBox(form, 3, "ValueType", "txtValueType", "S")),
      txtValue(LabelledBox(form, 4, "Value", "txtValue", "")),
      txtlResult(LabelledBox(form, 5, "lResult", "txtlResult", "")),
      txtQuenlor(AddTextBox(form, "txtQuenlor", "", {6720, kTop, 3480, 2340}, true)),
      cmdEnumKey(Button(form, 0, "cmdEnumKey", "Enum Key")),
      cmdEnumValue(Button(form, 1, "cmdEnumValue", "Enum Value")),
      cmdWriteKey(Button(form, 2, "cmdWriteKey", "Write Key")),
      cmdDeleteKey(Button(form, 3, "cmdDeleteKey", "Delete Key")),
      List1(AddAt<ui::ListBox>(form, "List1", {120, 6000, 10080, 1830})),
      Text1(AddTextBox(form, "Text1", "Text1", {120, 7950, 6000, 315})),
      Check1(Check(form, 1)),
      Check2(Check(form, 2)),
      Check3(Check(form, 3)) {}

}  // namespace pellumar::installer
