// Resetting the result and contact boxes and the first status panes by name, from the result-box
// and contact-box tables.

#include <string>
#include <string_view>

#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// The pane shows `rtf` on the plain back colour, not bold, and is repainted.
void ShowPlainPane(ui::RichTextBox& pane, const std::string& rtf) {
  pane.SetBackColor(kResetBackColor);
  SetFontBold(pane, false);
  pane.SetTextRTF(rtf);
  pane.Refresh();
}

}  // namespace

void ControlDisplay::SetResultBoxesText(std::string_view Value) {
  for (const ResultBoxRow& row : kResultBoxes) {
    const int element = row.box == ResultBox::kAddressDistance ? -1 : mintPanel;
    Form().Get<ui::TextBox>(row.name, element).SetText(Value);
  }
  texts.mstrTimeOffset = Value;
}

void ControlDisplay::RefreshResultBoxes() {
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) Form().Get<ui::TextBox>(row.name, mintPanel).Refresh();
  }
}

void ControlDisplay::ClearContactPanel(std::string_view Value) {
  for (const ContactBoxRow& row : kContactTextBoxes) {
    Form().Get<ui::TextBox>(row.name, mintPanel).SetText(Value);
  }
  const std::string rtf = PlainPaneRtf(texts, Value);
  auto& phone = Form().Get<ui::RichTextBox>(NameOf(ContactBox::kPhone), mintPanel);
  phone.SetText(Value);
  ShowPlainPane(phone, rtf);
  auto& last_verified = Form().Get<ui::RichTextBox>("rtbStatusType", 0);
  auto& verdicts = Form().Get<ui::RichTextBox>("rtbStatusType", 1);
  ShowPlainPane(last_verified, rtf);
  ShowPlainPane(verdicts, rtf);
  ShowPlainPane(Form().Get<ui::RichTextBox>("rtbStatus", 0), rtf);
}

void ControlDisplay::RefreshContactBoxes() {
  for (const ContactBoxRow& row : kContactTextBoxes) {
    Form().Get<ui::TextBox>(row.name, 0).Refresh();
  }
  Form().Get<ui::RichTextBox>(NameOf(ContactBox::kPhone), 0).Refresh();
}

}  // namespace pellumar
