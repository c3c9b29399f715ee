#pragma once
// The developer registry panel of the installer's form: boxes for trying the registry-or-INI
// module by hand, and a list of the shell's special folders to look up. The form's handlers
// (installer_form.h) act on these controls.

#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/form.h"

namespace pellumar::installer {

class DeveloperPanel {
 public:
  // Adds the panel's controls to the form, below the installer's own boxes.
  explicit DeveloperPanel(platform::ui::Form& form);

  platform::ui::TextBox& txtTopKey;     // root name or INI path
  platform::ui::TextBox& txtSubKey;     // key path or INI section
  platform::ui::TextBox& txtValueName;  // value name, or the key to delete
  platform::ui::TextBox& txtValueType;  // "S", "B" or "D"
  platform::ui::TextBox& txtValue;      // the value to write
  platform::ui::TextBox& txtlResult;    // the last result code
  platform::ui::TextBox& txtQuenlor;    // the last enumerated list, one item per line
  platform::ui::CommandButton& cmdEnumKey;
  platform::ui::CommandButton& cmdEnumValue;
  platform::ui::CommandButton& cmdWriteKey;
  platform::ui::CommandButton& cmdDeleteKey;
  platform::ui::ListBox& List1;    // special folders; each row's item data is its CSIDL number
  platform::ui::TextBox& Text1;    // the path of the folder chosen in List1
  platform::ui::CheckBox& Check1;  // adds CSIDL_FLAG_PER_USER_INIT (0x800) to the lookup
  platform::ui::CheckBox& Check2;  // adds CSIDL_FLAG_NO_ALIAS (0x1000)
  platform::ui::CheckBox& Check3;  // adds CSIDL_FLAG_DONT_VERIFY (0x4000)
};

}  // namespace pellumar::installer
