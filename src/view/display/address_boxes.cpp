// The address boxes' look and the status panes: the setters the status display, the reload,
// request preparation and start-up use.

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// The five address boxes, in the order the back colour is set (and both colours reset).
constexpr std::array<std::string_view, 5> kAddressBoxes{
    "txtCF_Address1", "txtCF_City", "txtCF_State", "txtCF_Zip", "txtCF_Country"};
// The same boxes in the order their text colour and boldness are set.
constexpr std::array<std::string_view, 5> kAddressBoxesTextOrder{
    "txtCF_Address1", "txtCF_City", "txtCF_State", "txtCF_Country", "txtCF_Zip"};

constexpr std::string_view kStatusType = "rtbStatusType";
constexpr std::string_view kStatus = "rtbStatus";

}  // namespace

void ControlDisplay::SetAddressBackColor(ui::draw::Color BackColor) {
  ShowingErrors([&] {
    for (std::string_view box : kAddressBoxes) {
      Form().Get<ui::TextBox>(box, mintPanel).SetBackColor(BackColor);
    }
  });
}

void ControlDisplay::SetAddressForeColor(ui::draw::Color ForeColor) {
  ShowingErrors([&] {
    for (std::string_view box : kAddressBoxesTextOrder) {
      Form().Get<ui::TextBox>(box, mintPanel).SetForeColor(ForeColor);
    }
  });
}

void ControlDisplay::SetAddressFontBold(bool Bold) {
  ShowingErrors([&] {
    for (std::string_view box : kAddressBoxesTextOrder) {
      SetFontBold(Form().Get<ui::TextBox>(box, mintPanel), Bold);
    }
  });
}

void ControlDisplay::ResetAddressFieldColors() {
  ShowingErrors([&] {
    for (std::string_view box : kAddressBoxes) {
      auto& address_box = Form().Get<ui::TextBox>(box, mintPanel);
      address_box.SetBackColor(ui::draw::kWhite);
      address_box.SetForeColor(ui::draw::kBlack);
    }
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
