#pragma once
// The panel's side of a verification: the three verify check boxes and the contact boxes read
// from the panel, and the cleaned boxes written back.

#include <cstdint>

#include "view/display/panel.h"
#include "view/state/contact_box_table.h"
#include "view/state/contact_boxes.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// Each check box counts as on when ticked (value 1).
inline VerifyChecks ReadVerifyChecks(const Panel& panel) {
  const auto ticked = [](const platform::ui::CheckBox& box) {
    return box.Value() == platform::ui::vbChecked;
  };
  return {ticked(panel.chkAddressVerify), ticked(panel.chkNameVerify),
          ticked(panel.chkPhoneVerify)};
}

// The texts of element `index` of the contact boxes.
inline ContactBoxes ReadContactBoxes(const Panel& panel, std::int16_t index) {
  ContactBoxes boxes;
  for (const ContactBoxRow& row : kContactTextBoxes) {
    boxes[row.box] = panel.Box(row.box)[index].Text();
  }
  boxes[ContactBox::kPhone] = panel.rtbCF_Phone[index].Text();
  return boxes;
}

// Shows `boxes` in element `index` of the contact boxes, each repainted.
inline void ShowContactBoxes(const Panel& panel, std::int16_t index, const ContactBoxes& boxes) {
  for (const ContactBoxRow& row : kContactTextBoxes) {
    auto& text_box = panel.Box(row.box)[index];
    text_box.SetText(boxes[row.box]);
    text_box.Refresh();
  }
  auto& phone = panel.rtbCF_Phone[index];
  phone.SetText(boxes[ContactBox::kPhone]);
  phone.Refresh();
}

}  // namespace pellumar
