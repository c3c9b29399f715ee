#pragma once
// The panel's side of a verification: the three verify check boxes and the contact boxes read
// from the control's form, and the cleaned boxes written back.

#include <cstdint>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/form.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/state/contact_box_table.h"
#include "view/state/contact_boxes.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// Each check box counts as on when ticked (value 1).
inline VerifyChecks ReadVerifyChecks(const platform::ui::Form& form) {
  auto ticked = [&form](const char* name) {
    return form.Get<platform::ui::CheckBox>(name).Value() == platform::ui::vbChecked;
  };
  return {ticked("chkAddressVerify"), ticked("chkNameVerify"), ticked("chkPhoneVerify")};
}

// The texts of element `panel` of the contact boxes.
inline ContactBoxes ReadContactBoxes(const platform::ui::Form& form, std::int16_t panel) {
  ContactBoxes boxes;
  for (const ContactBoxRow& row : kContactTextBoxes) {
    boxes.*row.text = form.Get<platform::ui::TextBox>(row.name, panel).Text();
  }
  boxes.rtbCF_Phone = form.Get<platform::ui::RichTextBox>(NameOf(ContactBox::kPhone), panel).Text();
  return boxes;
}

// Shows `boxes` in element `panel` of the contact boxes, each repainted.
inline void ShowContactBoxes(platform::ui::Form& form, std::int16_t panel,
                             const ContactBoxes& boxes) {
  for (const ContactBoxRow& row : kContactTextBoxes) {
    auto& text_box = form.Get<platform::ui::TextBox>(row.name, panel);
    text_box.SetText(boxes.*row.text);
    text_box.Refresh();
  }
  auto& phone = form.Get<platform::ui::RichTextBox>(NameOf(ContactBox::kPhone), panel);
  phone.SetText(boxes.rtbCF_Phone);
  phone.Refresh();
}

}  // namespace pellumar
