// After an accepted answer: the status record built into `txtStatus` and shown, the detailed
// report and the phone box, the automatic write-back, and the Address Status Report.

#include <string>
#include <string_view>

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/display/control_display.h"
#include "view/display/data_report.h"
#include "view/display/status_record.h"
#include "view/display/status_report.h"
#include "view/display/verify_form.h"
#include "view/state/result_box_table.h"
#include "view/state/status_items.h"

namespace pellumar {

namespace ui = platform::ui;

bool ControlDisplay::ProcessVerificationResult(bool ShowStatusReport) {
  try {
    state_.run.Advance(RunEvent::kResultShown);
    Form().Loop().SetScreenMousePointer(ui::vbDefault);
    const VerifyChecks checks = ReadVerifyChecks(panel);
    const auto box = [this](ResultBox result_box) -> ui::TextBox& {
      return panel.Box(result_box)[state_.mintPanel];
    };

    ResultBoxTexts boxes;
    for (const ItemBox& item : kItemBoxes) boxes[item.box] = box(item.box).Text();
    const std::string record =
        BuildStatusRecord(state_.slots, state_.results, state_.words, boxes, state_.mintSlot,
                          checks, state_.texts.mstrCustomerID, Form().Loop().Clock());
    for (const ItemBox& item : kItemBoxes) {
      ui::TextBox& shown = box(item.box);
      if (shown.Text() != boxes[item.box]) shown.SetText(boxes[item.box]);
    }
    if (record.size() > kLongestStatusRecord) {
      const std::string why = "The answer cannot be used: its status record would have " +
                              std::to_string(record.size()) + " characters, more than the " +
                              std::to_string(kLongestStatusRecord) +
                              " a status record holds. Nothing is written to ACT!.";
      // The run ends as a failed one: no record, and the message pane says why.
      panel.SetStatusRecord(state_.mintSlot, "");
      ShowErrorMessage(why);
      events_.ResultFailed(why);
      return false;
    }
    panel.SetStatusRecord(state_.mintSlot, record);

    // The detailed report: the address section as the corrections write it, then the rest.
    std::string report;
    ShowVerificationStatus(state_.mintSlot, /*CountStatistics=*/true, report);
    AppendReportSections(report, state_.results, state_.words, state_.mintSlot, checks,
                         box(ResultBox::kGender).Text());
    if (checks.chkPhoneVerify) {
      auto& phone = panel.rtbCF_Phone[state_.mintPanel];
      const PhoneBoxLook phone_look =
          PhoneBoxMarkup(state_.results, state_.words, state_.mintSlot, phone.Text());
      if (phone_look.back_color) phone.SetBackColor(*phone_look.back_color);
      ShowPaneMarkup(phone, phone_look.markup);
    }

    if (panel.AutomaticUpdateChosen()) events_.WriteBackWanted();
    RefreshContactBoxes();
    SetStatusPane(kReportPane, report);
    if (ShowStatusReport) ShowAddressStatusReport();
    events_.ResultShown();
    return true;
  } catch (const platform::text::RuntimeError&) {
    events_.ResultFailed("");
    return false;
  }
}

void ControlDisplay::ShowAddressStatusReport() {
  if (!state_.run.Cursor().verify_run) return;
  AddressStatusReport report = BuildAddressStatusReport(
      state_.slots, state_.run, panel.txtRecordsNumber.Text(), Form().Loop().Clock());
  if (report.progress) {
    auto& bar = panel.PrBarRunnning;
    auto& label = panel.lblPrBarRunnning;
    bar.SetValue(report.progress->value);
    label.SetCaption(report.progress->caption);
    label.Refresh();
    bar.Refresh();
  }
  SetStatusPane(kSummaryPane, report.markup);
}

}  // namespace pellumar
