// The address boxes' look and the status panes: the setters the status display, the reload,
// request preparation and start-up use.

#include <string>

#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// Calls `visit` with element `index` of each of the five address boxes.
template <typename Visit>
void ForEachAddressBox(const Panel& panel, int index, Visit&& visit) {
  // Only rows marked as address are visited. The lookup `[index]` throws run-time error 340 when
  // `index` is outside the bound elements, so with a bad index the first box fails before any box
  // has changed.
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.address) visit(panel.Box(row.box)[index]);
  }
}

}  // namespace

// ShowingErrors shows a failing lookup in a message box, and the setter ends there. The caller
// never sees the error, and the tests count one box per failing call.
void ControlDisplay::SetAddressBackColor(ui::draw::Color BackColor) {
  ShowingErrors([&] {
    ForEachAddressBox(panel, state_.mintPanel,
                      [&](ui::TextBox& box) { box.SetBackColor(BackColor); });
  });
}

void ControlDisplay::SetAddressForeColor(ui::draw::Color ForeColor) {
  ShowingErrors([&] {
    ForEachAddressBox(panel, state_.mintPanel,
                      [&](ui::TextBox& box) { box.SetForeColor(ForeColor); });
  });
}

void ControlDisplay::SetAddressFontBold(bool Bold) {
  ShowingErrors([&] {
    ForEachAddressBox(panel, state_.mintPanel, [&](ui::TextBox& box) { SetFontBold(box, Bold); });
  });
}

// These are fixed black on white, not the plain box colours of an address type that
// ApplyFieldColors uses.
void ControlDisplay::ResetAddressFieldColors() {
  ShowingErrors([&] {
    ForEachAddressBox(panel, state_.mintPanel, [](ui::TextBox& box) {
      box.SetBackColor(ui::draw::kWhite);
      box.SetForeColor(ui::draw::kBlack);
    });
  });
}

// The panes are fixed elements, not `mintPanel`. `rtbStatus` element 2, the summary pane, keeps
// its colour.
void ControlDisplay::SetStatusPanesBackColor(ui::draw::Color BackColor) {
  ShowingErrors([&] {
    panel.rtbStatusType[0].SetBackColor(BackColor);
    panel.rtbStatusType[1].SetBackColor(BackColor);
    panel.rtbStatus[0].SetBackColor(BackColor);
    panel.rtbStatus[1].SetBackColor(BackColor);
  });
}

void ControlDisplay::ClearStatusPanes() {
  ShowingErrors([&] {
    // One empty document is built once and given to all five panes. Bold is cleared before each
    // text is set and each pane is refreshed after it, while back colours are left as they were.
    const std::string empty = PlainPaneRtf(state_.texts, "");
    auto& last_verified = panel.rtbStatusType[state_.mintPanel];
    auto& verdicts = panel.rtbStatusType[1];
    SetFontBold(last_verified, false);
    SetFontBold(verdicts, false);
    for (ui::RichTextBox* pane : {&last_verified, &verdicts}) {
      pane->SetTextRTF(empty);
      pane->Refresh();
    }
    auto& messages = panel.rtbStatus[0];
    auto& report = panel.rtbStatus[1];
    SetFontBold(messages, false);
    SetFontBold(report, false);
    messages.SetTextRTF(empty);
    report.SetTextRTF(empty);
    messages.Refresh();
    report.Refresh();
    auto& address_report = panel.rtbStatus[2];
    SetFontBold(address_report, false);
    address_report.SetTextRTF(empty);
    address_report.Refresh();
  });
}

}  // namespace pellumar
