// After an accepted answer: the status record built into `txtStatus` and shown, the detailed
// report and the phone box, the automatic write-back, and the Address Status Report.

#include <string>
#include <string_view>

#include "platform/text/runtime_error.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/data_report.h"
#include "view/display/status_record.h"
#include "view/display/status_report.h"
#include "view/display/verify_form.h"
#include "view/state/result_box_table.h"
#include "view/state/status_items.h"

namespace pellumar {

namespace ui = platform::ui;

void ControlDisplay::ProcessVerificationResult(bool ShowStatusReport) {
  try {
    run.Advance(RunEvent::kResultShown);
    Form().Loop().SetScreenMousePointer(ui::vbDefault);
    const VerifyChecks checks = ReadVerifyChecks(panel);
    const auto box = [this](ResultBox result_box) -> ui::TextBox& {
      return panel.Box(result_box)[mintPanel];
    };

    ResultBoxTexts boxes;
    for (const ItemBox& item : kItemBoxes) boxes[item.box] = box(item.box).Text();
    const std::string record = BuildStatusRecord(slots, results, words, boxes, mintSlot, checks,
                                                 texts.mstrCustomerID, Form().Loop().Clock());
    for (const ItemBox& item : kItemBoxes) {
      ui::TextBox& shown = box(item.box);
      if (shown.Text() != boxes[item.box]) shown.SetText(boxes[item.box]);
    }
    panel.SetStatusRecord(mintSlot, record);

    texts.mstrStatusHtml.clear();
    texts.mstrLastVerifiedHtml.clear();
    texts.mstrStatusWordsHtml.clear();
    run.mblnCountStatistics = true;
    ShowVerificationStatus(mintSlot);

    AppendReportSections(texts.mstrReport, results, words, mintSlot, checks,
                         box(ResultBox::kGender).Text());
    if (checks.chkPhoneVerify) {
      auto& phone = panel.rtbCF_Phone[mintPanel];
      const PhoneBoxLook phone_look = PhoneBoxMarkup(results, words, mintSlot, phone.Text());
      if (phone_look.back_color) phone.SetBackColor(*phone_look.back_color);
      ShowPaneMarkup(phone, phone_look.markup);
    }

    if (panel.AutomaticUpdateChosen()) display_events_.WriteBackWanted();
    RefreshContactBoxes();
    SetStatusPane(1, texts.mstrReport);
    if (ShowStatusReport) ShowAddressStatusReport();
    display_events_.ResultShown();
  } catch (const platform::text::RuntimeError&) {
    display_events_.ResultFailed();
  }
}

void ControlDisplay::ShowAddressStatusReport() {
  AddressStatusReport report =
      BuildAddressStatusReport(slots, run, panel.txtRecordsNumber.Text(), Form().Loop().Clock());
  if (report.progress) {
    auto& bar = panel.PrBarRunnning;
    auto& label = panel.lblPrBarRunnning;
    bar.SetValue(report.progress->value);
    label.SetCaption(report.progress->caption);
    label.Refresh();
    bar.Refresh();
  }
  texts.mstrStatusHtml = std::move(report.markup);
  SetStatusPane(2, texts.mstrStatusHtml);
}

}  // namespace pellumar
