// Verification runs and batches: the Verify button, the run step before and after an answer, the
// end of the busy state, and the captions of the records box and the sliders.

#include "view/shell/runs.h"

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
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"
#include "view/display/status_report.h"
#include "view/display/verify_form.h"
#include "view/shell/act_calls.h"
#include "view/shell/my_record_data.h"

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

// Status pane 2's note on a run ended because `what` happened in ACT! before the answer came;
// `done` counts the contacts a batch verified before it, `name` names the contact sent.
std::string RunLeftMarkup(bool batch, std::int32_t done, std::string_view what,
                          std::string_view name) {
  std::string markup;
  AppendFont(markup, kErrorColor,
             batch ? "Batch stopped after " + std::to_string(done) + " contact(s): "
                   : std::string("Verification stopped: "),
             /*bold=*/true);
  std::string note(what);
  note += " before the answer";
  if (!name.empty()) note.append(" for ").append(EscapeMarkup(name));
  note += " came, so the answer is not used.";
  AppendFont(markup, kLabelColor, note);
  return markup;
}

}  // namespace

Runs::Runs(const ControlParts& parts, ShownContact& shown_contact, MyRecord& my_record)
    : state_(parts.state),
      display_(parts.display),
      panel_(parts.display.panel),
      client_(parts.client),
      act_(parts.act),
      shown_contact_(shown_contact),
      my_record_(my_record) {}

void Runs::cmdVerify_Click() {
  const std::string& records_text = panel_.txtRecordsNumber.Text();
  state_.run.mlngRecordsNumber = RecordsNumberOf(records_text);
  if (state_.run.mlngRecordsNumber < 1) {
    ui::MsgBox("Please, enter numeric value greater than zero for Number of records.");
    return;
  }
  try {
    LockToolPanel();
    client_.ClearServerRequests();
    state_.run.Advance(panel_.BatchChosen() ? RunEvent::kBatchChosen : RunEvent::kContactRunChosen);

    auto& progress = panel_.FrProgress;
    if (state_.run.mblnProgressShown) {
      progress.SetVisible(false);
      state_.run.mblnProgressShown = false;
    } else {
      progress.SetVisible(true);
      auto& label = panel_.lblPrBarRunnning;
      auto& bar = panel_.PrBarRunnning;
      label.SetVisible(state_.run.Cursor().mblnBatchRunning);
      bar.SetVisible(state_.run.Cursor().mblnBatchRunning);
      if (state_.run.Cursor().mblnBatchRunning) {
        // The value first: the last batch may have left it above the new maximum, which the
        // bar refuses.
        bar.SetValue(1);
        bar.SetMax(state_.run.mlngRecordsNumber);
        // "##.0%": the progress caption without its leading blank.
        label.SetCaption(ProgressCaption(1, state_.run.mlngRecordsNumber).substr(1));
        label.Refresh();
        bar.Refresh();
      }
      state_.run.mblnProgressShown = true;
    }

    state_.run.counters = RunCounters{};
    RunTimer().Reset();
    state_.run.mstrProcessingTime.clear();
    StartVerification();
  } catch (const std::exception&) {
    EndBusyState();
  }
}

void Runs::StartVerification() {
  ShowingErrors([this] {
    if (state_.run.Cursor().mblnVerifyStarted) return;
    state_.run.Advance(RunEvent::kVerifyStarted);
    RunVerificationStep(false);
  });
}

void Runs::RunVerificationStep(bool AfterAnswer) {
  // Sends for the contact now shown.
  auto send = [this] {
    state_.run.mstrRequestContactID = CurrentRecordId(act_.objView.get());
    sent_fields_ = ReadVerifiedFields(act_, panel_, state_.mintSlot);
    display_.ApplyFieldColors(state_.mintTheme);
    display_.RefreshContactBoxes();
    if (!state_.run.Cursor().mblnBatchRunning) {
      panel_.rtbStatusType[0].Refresh();
      panel_.rtbStatusType[1].Refresh();
      panel_.txtStatusDate.Refresh();
    }
    client_.PrepareVerification();
    client_.SendVerificationRequest();
  };
  // The run's report: the processing time, then the Address Status Report. An answer outside a
  // Verify run (My Record sent by Save) leaves the last run's time and report as they stand.
  auto report = [this] {
    if (!state_.run.Cursor().verify_run) return;
    state_.run.mstrProcessingTime = " .Processing time: " + RunTimer().Elapsed();
    display_.ShowAddressStatusReport();
  };

  try {
    if (!AfterAnswer) {
      state_.run.mlngLookupTotal =
          platform::com::CInt(ActCall(act_.objView.get(), ContactView::kRecordCount));
      send();
      return;
    }

    // The report below replaces the one it shows; a result it cannot show has ended the run.
    if (!display_.ProcessVerificationResult(/*ShowStatusReport=*/false)) return;
    shown_contact_.SaveSlotResults(state_.mintSlot);
    shown_contact_.ShowAddressDistance(state_.mintSlot, kMyRecordSlot);
    report();
    state_.run.mlngPosition =
        platform::com::CLng(ActCall(act_.objView.get(), ContactView::kCurrentPosition));

    const std::string& records_text = panel_.txtRecordsNumber.Text();
    switch (
        DecideAfterAnswer(state_.run.Cursor(), {.position = state_.run.mlngPosition,
                                                .lookup_total = state_.run.mlngLookupTotal,
                                                .batch_chosen = panel_.BatchChosen(),
                                                .records_given = !records_text.empty(),
                                                .records_number = RecordsNumberOf(records_text)})) {
      case AnswerFollowUp::kNextContact:
        state_.run.Advance(RunEvent::kMovedOn);
        if (InputPending()) display_.Form().Loop().DoEvents();
        shown_contact_.MoveNextContact();
        send();
        return;
      case AnswerFollowUp::kFinalReport:
        report();
        EndBusyState();
        break;
      case AnswerFollowUp::kEnd: break;
    }

    if (panel_.OpAddress[kMyRecordSlot].Value()) {
      const MyRecordVerdicts verdicts = MyRecordStatus(panel_.StatusRecord(kMyRecordSlot));
      const bool name_empty = panel_.Box(ContactBox::kName)[state_.mintPanel].Text().empty();
      const std::string markup =
          MyRecordStatusMarkup(verdicts, name_empty, "Please click the Update button!");
      if (!markup.empty()) display_.SetStatusPane(ControlDisplay::kSummaryPane, markup);
    }
    EndBusyState();
  } catch (const std::exception&) {
    EndBusyState();
  }
}

trelTimer& Runs::RunTimer() {
  if (!mobjRunTimer) mobjRunTimer = std::make_unique<trelTimer>(display_.Form().Loop().Clock());
  return *mobjRunTimer;
}

void Runs::SetToolPanelEnabled(bool Enabled) {
  SetEnabledIfChanged(panel_.cmdVerify, Enabled);
  SetEnabledIfChanged(panel_.cmdUpdate, Enabled);
  SetEnabledIfChanged(panel_.cmdContact, Enabled);
  SetEnabledIfChanged(panel_.chkBatch, Enabled);
  SetEnabledIfChanged(panel_.chkAutomaticUpdate, Enabled);
  SetEnabledIfChanged(panel_.txtRecordsNumber, Enabled);
  SetEnabledIfChanged(panel_.cmdLookup0, Enabled);
  SetEnabledIfChanged(panel_.cmdHelp, Enabled);
  SetEnabledIfChanged(panel_.cmdAboutUs, Enabled);
  SetEnabledIfChanged(panel_.cmdFeedback, Enabled);
  SetEnabledIfChanged(panel_.SSTab3, Enabled);
  for (int i = 0; i < 3; ++i) SetEnabledIfChanged(panel_.OpAddress[i], Enabled);
}

void Runs::LockToolPanel() {
  SetToolPanelEnabled(false);
  state_.run.Advance(RunEvent::kLocked);
}

void Runs::EndBusyState() {
  // No request is pending any more, so none is My Record's: the next answer belongs to a run.
  state_.run.Advance(RunEvent::kEnded);
  panel_.FrProgress.SetVisible(false);
  state_.run.mblnProgressShown = false;
  SetToolPanelEnabled(true);
  client_.ClearServerRequests();
  client_.ShowServerStatus();
  display_.Form().Loop().SetScreenMousePointer(ui::vbDefault);
  my_record_.ReturnFromMyRecordRequest();
}

bool Runs::EndRunLeftByAct() {
  if (!state_.run.Cursor().mblnRequestPending() || state_.run.Cursor().mblnMyRecordRequest()) {
    return false;
  }
  std::string what;
  if (CurrentRecordId(act_.objView.get()) != state_.run.mstrRequestContactID) {
    what = "ACT! moved to another contact";
  } else if (std::string changed = ChangedFields(act_, sent_fields_); !changed.empty()) {
    what = std::move(changed) + " changed in ACT!";
  } else {
    return true;
  }
  // The panel still shows the contact sent: ACT!'s event reloads it after this.
  const std::string markup = RunLeftMarkup(
      state_.run.Cursor().mblnBatchRunning, state_.run.Cursor().mlngProcessed - 1, what,
      WithoutNoValueMark(panel_.Box(ContactBox::kName)[state_.mintPanel].Text()));
  client_.EndPendingRequest();
  EndBusyState();
  display_.SetStatusPane(ControlDisplay::kSummaryPane, markup);
  return false;
}

bool Runs::InputPending() const { return display_.Form().Loop().HasPendingInput(); }

void Runs::txtRecordsNumber_Change() {
  state_.run.mlngRecordsNumber = RecordsNumberOf(panel_.txtRecordsNumber.Text());
  if (state_.run.mlngRecordsNumber < 1)
    ui::MsgBox("Please, enter numeric value greater than zero.");
}

void Runs::ShowTimeOutCaption() {
  panel_.lblSliderTimerTimeOut.SetCaption(" " + std::to_string(panel_.SliderTimerTimeOut.Value()));
}

void Runs::ShowAttemptsCaption() {
  panel_.lblSliderRequestsAttempts.SetCaption(
      " " + std::to_string(panel_.SliderRequestsAttempts.Value()));
}

}  // namespace pellumar
