// Resetting the result and contact boxes, from the result-box and contact-box tables, and the
// first status panes.

#include <string>
#include <string_view>

#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// The pane shows the markup document `html` on the plain back colour, not bold, and is
// repainted.
void ShowPlainPane(PaneDocuments& documents, ui::RichTextBox& pane, std::string_view html) {
  pane.SetBackColor(kResetBackColor);
  SetFontBold(pane, false);
  documents.Show(pane, html);
  pane.Refresh();
}

}  // namespace

void ControlDisplay::SetResultBoxesText(std::string_view Value) {
  for (const ResultBoxRow& row : kResultBoxes) {
    // The distance box stands alone in the tool panel.
    auto& box = row.box == ResultBox::kAddressDistance ? panel.txtAddressDistance
                                                       : panel.Box(row.box)[state_.mintPanel];
    box.SetText(Value);
  }
  state_.texts.mstrTimeOffset = Value;
}

void ControlDisplay::RefreshResultBoxes() {
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.slot) panel.Box(row.box)[state_.mintPanel].Refresh();
  }
}

void ControlDisplay::ClearContactPanel(std::string_view Value) {
  for (const ContactBoxRow& row : kContactTextBoxes)
    panel.Box(row.box)[state_.mintPanel].SetText(Value);
  const std::string html = ResetPaneMarkup(state_.texts, Value);
  auto& phone = panel.rtbCF_Phone[state_.mintPanel];
  phone.SetText(Value);
  ShowPlainPane(documents_, phone, html);
  ShowPlainPane(documents_, panel.rtbStatusType[0], html);
  ShowPlainPane(documents_, panel.rtbStatusType[1], html);
  ShowPlainPane(documents_, panel.rtbStatus[0], html);
}

void ControlDisplay::RefreshContactBoxes() {
  for (const ContactBoxRow& row : kContactTextBoxes) panel.Box(row.box)[0].Refresh();
  panel.rtbCF_Phone[0].Refresh();
}

}  // namespace pellumar
