// The address boxes' look and the status panes: the setters the status display, the reload,
// request preparation and start-up use.

#include <string>
#include <string_view>

#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// Calls `visit` with each of the five address boxes.
template <typename Visit>
void ForEachAddressBox(const ui::Form& form, int panel, Visit&& visit) {
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.address) visit(form.Get<ui::TextBox>(row.name, panel));
  }
}

constexpr std::string_view kStatusType = "rtbStatusType";
constexpr std::string_view kStatus = "rtbStatus";

}  // namespace

void ControlDisplay::SetAddressBackColor(ui::draw::Color BackColor) {
  ShowingErrors([&] {
    ForEachAddressBox(Form(), mintPanel, [&](ui::TextBox& box) { box.SetBackColor(BackColor); });
  });
}

void ControlDisplay::SetAddressForeColor(ui::draw::Color ForeColor) {
  ShowingErrors([&] {
    ForEachAddressBox(Form(), mintPanel, [&](ui::TextBox& box) { box.SetForeColor(ForeColor); });
  });
}

void ControlDisplay::SetAddressFontBold(bool Bold) {
  ShowingErrors([&] {
    ForEachAddressBox(Form(), mintPanel, [&](ui::TextBox& box) { SetFontBold(box, Bold); });
  });
}

void ControlDisplay::ResetAddressFieldColors() {
  ShowingErrors([&] {
    ForEachAddressBox(Form(), mintPanel, [](ui::TextBox& box) {
      box.SetBackColor(ui::draw::kWhite);
      box.SetForeColor(ui::draw::kBlack);
    });
  });
}

void ControlDisplay::SetStatusPanesBackColor(ui::draw::Color BackColor) {
  ShowingErrors([&] {
    Form().Get<ui::RichTextBox>(kStatusType, 0).SetBackColor(BackColor);
    Form().Get<ui::RichTextBox>(kStatusType, 1).SetBackColor(BackColor);
    Form().Get<ui::RichTextBox>(kStatus, 0).SetBackColor(BackColor);
    Form().Get<ui::RichTextBox>(kStatus, 1).SetBackColor(BackColor);
  });
}

void ControlDisplay::ClearStatusPanes() {
  ShowingErrors([&] {
    const std::string empty = PlainPaneRtf(texts, "");
    auto& last_verified = Form().Get<ui::RichTextBox>(kStatusType, mintPanel);
    auto& verdicts = Form().Get<ui::RichTextBox>(kStatusType, 1);
    SetFontBold(last_verified, false);
    SetFontBold(verdicts, false);
    for (ui::RichTextBox* pane : {&last_verified, &verdicts}) {
      pane->SetTextRTF(empty);
      pane->Refresh();
    }
    auto& messages = Form().Get<ui::RichTextBox>(kStatus, 0);
    auto& report = Form().Get<ui::RichTextBox>(kStatus, 1);
    SetFontBold(messages, false);
    SetFontBold(report, false);
    messages.SetTextRTF(empty);
    report.SetTextRTF(empty);
    messages.Refresh();
    report.Refresh();
    auto& address_report = Form().Get<ui::RichTextBox>(kStatus, 2);
    SetFontBold(address_report, false);
    address_report.SetTextRTF(empty);
    address_report.Refresh();
  });
}

}  // namespace pellumar
