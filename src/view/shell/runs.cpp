// Verification runs and batches: the Verify button, the run step before and after an answer, the
// end of the busy state, and the captions of the records box and the sliders.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/act/automation.h"
#include "platform/com/variant_convert.h"
#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/check_box.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/option_button.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"
#include "view/display/status_report.h"
#include "view/display/verify_form.h"
#include "view/shell/act_calls.h"
#include "view/shell/my_record.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::act::ContactView;

// Enables or disables a control a run locks; one already so is left alone: every send of a batch
// locks the locked panel again, and a button redraws itself whenever it is set.
template <typename Control>
void SetEnabledIfChanged(Control& control, bool enabled) {
  if (control.Enabled() != enabled) control.SetEnabled(enabled);
}

// The records number a text asks for: its leading number, rounded to a whole one, halves to
// even; 0 (refused) when it does not begin with a number or the number is beyond 32 bits.
std::int32_t RecordsNumberOf(std::string_view text) {
  try {
    return platform::text::CLng(
        platform::text::RoundHalfEven(platform::text::Val(platform::text::Trim(text))));
  } catch (const platform::text::RuntimeError& error) {
    if (error.Number() != platform::text::kOverflow) throw;
    return 0;
  }
}

// Status pane 2's note on a run ended because ACT! left the contact whose answer was out;
// `done` counts the contacts a batch verified before it, `name` names the contact left.
std::string RunLeftMarkup(bool batch, std::int32_t done, std::string_view name) {
  std::string markup;
  AppendFont(markup, kErrorColor,
             batch ? "Batch stopped after " + std::to_string(done) + " contact(s): "
                   : std::string("Verification stopped: "),
             /*bold=*/true);
  std::string note = "ACT! moved to another contact before the answer";
  if (!name.empty()) note.append(" for ").append(EscapeMarkup(name));
  note += " came, so the answer is not used.";
  AppendFont(markup, kLabelColor, note);
  return markup;
}

}  // namespace

void Pellumar::cmdVerify_Click() {
  const std::string& records_text = panel.txtRecordsNumber.Text();
  run.mlngRecordsNumber = RecordsNumberOf(records_text);
  if (run.mlngRecordsNumber < 1) {
    ui::MsgBox("Please, enter numeric value greater than zero for Number of records.");
    return;
  }
  try {
    LockToolPanel();
    servers.mblnServer1Requested = false;
    servers.mblnServer2Requested = false;
    run.Advance(panel.BatchChosen() ? RunEvent::kBatchChosen : RunEvent::kContactRunChosen);

    auto& progress = panel.FrProgress;
    if (run.mblnProgressShown) {
      progress.SetVisible(false);
      run.mblnProgressShown = false;
    } else {
      progress.SetVisible(true);
      auto& label = panel.lblPrBarRunnning;
      auto& bar = panel.PrBarRunnning;
      label.SetVisible(run.cursor.mblnBatchRunning);
      bar.SetVisible(run.cursor.mblnBatchRunning);
      if (run.cursor.mblnBatchRunning) {
        // The value first: the last batch may have left it above the new maximum, which the
        // bar refuses.
        bar.SetValue(1);
        bar.SetMax(run.mlngRecordsNumber);
        // "##.0%": the progress caption without its leading blank.
        label.SetCaption(ProgressCaption(1, run.mlngRecordsNumber).substr(1));
        label.Refresh();
        bar.Refresh();
      }
      run.mblnProgressShown = true;
    }

    run.counters = RunCounters{};
    if (!mobjRunTimer) mobjRunTimer = std::make_unique<trelTimer>(Form().Loop().Clock());
    mobjRunTimer->Reset();
    run.mstrProcessingTime.clear();
    StartVerification();
  } catch (const std::exception&) {
    EndBusyState();
  }
}

void Pellumar::StartVerification() {
  ShowingErrors([this] {
    if (run.cursor.mblnVerifyStarted) return;
    run.Advance(RunEvent::kVerifyStarted);
    RunVerificationStep(false);
  });
}

void Pellumar::RunVerificationStep(bool AfterAnswer) {
  // Sends for the contact now shown.
  auto send = [this] {
    run.mstrRequestContactID = CurrentRecordId(act.objView.get());
    ApplyFieldColors(mintTheme);
    RefreshContactBoxes();
    if (!run.cursor.mblnBatchRunning) {
      panel.rtbStatusType[0].Refresh();
      panel.rtbStatusType[1].Refresh();
      panel.txtStatusDate.Refresh();
    }
    PrepareVerification();
    SendVerificationRequest();
  };
  // The run's report: the processing time, then the Address Status Report.
  auto report = [this] {
    if (!mobjRunTimer) mobjRunTimer = std::make_unique<trelTimer>(Form().Loop().Clock());
    run.mstrProcessingTime = " .Processing time: " + mobjRunTimer->Elapsed();
    ShowAddressStatusReport();
  };

  try {
    if (!AfterAnswer) {
      run.mlngLookupTotal =
          platform::com::CInt(ActCall(act.objView.get(), ContactView::kRecordCount));
      send();
      return;
    }

    ProcessVerificationResult(/*ShowStatusReport=*/false);  // the report below replaces it
    SaveSlotResults(mintSlot);
    ShowAddressDistance(mintSlot, kMyRecordSlot);
    report();
    run.mlngPosition =
        platform::com::CLng(ActCall(act.objView.get(), ContactView::kCurrentPosition));

    const std::string& records_text = panel.txtRecordsNumber.Text();
    switch (DecideAfterAnswer(run.cursor, {.position = run.mlngPosition,
                                           .lookup_total = run.mlngLookupTotal,
                                           .batch_chosen = panel.BatchChosen(),
                                           .records_given = !records_text.empty(),
                                           .records_number = RecordsNumberOf(records_text)})) {
      case AfterAnswer::kNextContact:
        run.Advance(RunEvent::kMovedOn);
        if (InputPending()) Form().Loop().DoEvents();
        MoveNextContact();
        send();
        return;
      case AfterAnswer::kFinalReport:
        report();
        EndBusyState();
        break;
      case AfterAnswer::kEnd: break;
    }

    if (panel.OpAddress[kMyRecordSlot].Value()) {
      const MyRecordVerdicts verdicts = MyRecordStatus(panel.StatusRecord(kMyRecordSlot));
      const bool name_empty = panel.Box(ContactBox::kName)[mintPanel].Text().empty();
      std::string markup =
          MyRecordStatusMarkup(verdicts, name_empty, "Please click the Update button!");
      if (!markup.empty()) {
        texts.mstrStatusHtml = std::move(markup);
        SetStatusPane(kSummaryPane, texts.mstrStatusHtml);
      }
    }
    EndBusyState();
  } catch (const std::exception&) {
    EndBusyState();
  }
}

void Pellumar::SetToolPanelEnabled(bool Enabled) {
  SetEnabledIfChanged(panel.cmdVerify, Enabled);
  SetEnabledIfChanged(panel.cmdUpdate, Enabled);
  SetEnabledIfChanged(panel.cmdContact, Enabled);
  SetEnabledIfChanged(panel.chkBatch, Enabled);
  SetEnabledIfChanged(panel.chkAutomaticUpdate, Enabled);
  SetEnabledIfChanged(panel.txtRecordsNumber, Enabled);
  SetEnabledIfChanged(panel.cmdLookup0, Enabled);
  SetEnabledIfChanged(panel.cmdHelp, Enabled);
  SetEnabledIfChanged(panel.cmdAboutUs, Enabled);
  SetEnabledIfChanged(panel.cmdFeedback, Enabled);
  SetEnabledIfChanged(panel.SSTab3, Enabled);
  for (int i = 0; i < 3; ++i) SetEnabledIfChanged(panel.OpAddress[i], Enabled);
}

void Pellumar::LockToolPanel() {
  SetToolPanelEnabled(false);
  run.Advance(RunEvent::kLocked);
}

void Pellumar::EndBusyState() {
  // No request is pending any more, so none is My Record's: the next answer belongs to a run.
  run.Advance(RunEvent::kEnded);
  panel.FrProgress.SetVisible(false);
  run.mblnProgressShown = false;
  SetToolPanelEnabled(true);
  servers.mblnServer1Requested = false;
  servers.mblnServer2Requested = false;
  ShowServerStatus();
  Form().Loop().SetScreenMousePointer(ui::vbDefault);
  ReturnFromMyRecordRequest();
}

void Pellumar::EndRunLeftByAct() {
  if (!run.cursor.mblnRequestPending() || run.cursor.mblnMyRecordRequest()) return;
  if (CurrentRecordId(act.objView.get()) == run.mstrRequestContactID) return;
  // The panel still shows the contact left: ACT!'s event reloads it after this.
  std::string markup =
      RunLeftMarkup(run.cursor.mblnBatchRunning, run.cursor.mlngProcessed - 1,
                    WithoutNoValueMark(panel.Box(ContactBox::kName)[mintPanel].Text()));
  servers.mobjXMLHTTP.reset();
  panel.Timer1.SetInterval(0);
  EndBusyState();
  texts.mstrStatusHtml = std::move(markup);
  SetStatusPane(kSummaryPane, texts.mstrStatusHtml);
}

bool Pellumar::InputPending() const { return form_->Loop().HasPendingInput(); }

void Pellumar::txtRecordsNumber_Change() {
  run.mlngRecordsNumber = RecordsNumberOf(panel.txtRecordsNumber.Text());
  if (run.mlngRecordsNumber < 1) ui::MsgBox("Please, enter numeric value greater than zero.");
}

void Pellumar::ShowTimeOutCaption() {
  panel.lblSliderTimerTimeOut.SetCaption(" " + std::to_string(panel.SliderTimerTimeOut.Value()));
}

void Pellumar::ShowAttemptsCaption() {
  panel.lblSliderRequestsAttempts.SetCaption(" " +
                                             std::to_string(panel.SliderRequestsAttempts.Value()));
}

}  // namespace pellumar
