#pragma once
// Verification runs and batches: the Verify button, the run's step before and after an answer,
// the lock of the tool panel while the control is busy and its end, and the captions of the
// records box and the sliders.

#include <exception>
#include <memory>
#include <vector>

#include "common/trel_timer.h"
#include "view/display/control_display.h"
#include "view/display/panel.h"
#include "view/service/service_client.h"
#include "view/shell/act_objects.h"
#include "view/shell/contact_fields.h"
#include "view/shell/control_parts.h"
#include "view/shell/my_record.h"
#include "view/shell/shown_contact.h"
#include "view/state/control_state.h"

namespace pellumar {

class Runs {
 public:
  // The runs of the control of `parts`, stepping through ACT!'s contacts with `shown_contact` and
  // returning from My Record's requests through `my_record`; all of them must outlive it.
  Runs(const ControlParts& parts, ShownContact& shown_contact, MyRecord& my_record);
  Runs(const Runs&) = delete;
  Runs& operator=(const Runs&) = delete;

  // The Verify button: checks the records number, locks the tool panel and starts a run.
  void cmdVerify_Click();
  // Starts a run unless one is started; a failure is shown in a message box.
  void StartVerification();
  // False: sends for the current contact of the run. True: continues after an answer (or a
  // contact with nothing to send): report, next contact of a batch, end of the run. A failure
  // ends the run through EndBusyState.
  void RunVerificationStep(bool AfterAnswer);
  // Locks the tool panel for a run or an exchange with the service; EndBusyState unlocks it.
  void LockToolPanel();
  // Ends a run or an exchange: nothing pending (My Record's request neither), the tool panel
  // unlocked, the indicators redrawn.
  void EndBusyState();
  // When a run's request is out for an ACT! contact that ACT! no longer shows as the request was
  // made from (another contact is shown, or a field the answer concerns was changed): the run
  // ends without its answer, which is never read, and status pane 2 says why. True when the
  // request is out for the contact ACT! shows as it was: the panel still shows that contact as
  // sent, for its answer, and needs no reload. False otherwise, also for My Record's request,
  // which is no ACT! contact's. ACT!'s errors reach the caller.
  bool EndRunLeftByAct();
  // Whether key or mouse-button input waits in the loop's queue.
  bool InputPending() const;
  void txtRecordsNumber_Change();
  void ShowTimeOutCaption();
  void ShowAttemptsCaption();

  std::unique_ptr<trelTimer> mobjRunTimer;  // the run's clock, made on first use (RunTimer)

 private:
  // `mobjRunTimer`, made on the display's clock when there is none yet.
  trelTimer& RunTimer();
  // Enables or disables the controls a run locks, in the tool panel's order.
  void SetToolPanelEnabled(bool Enabled);

  ControlState& state_;
  ControlDisplay& display_;
  Panel& panel_;  // the display's
  ServiceClient& client_;
  ActObjects& act_;
  ShownContact& shown_contact_;
  MyRecord& my_record_;
  // What ACT! held, when the run's last request was sent, in the fields its answer concerns.
  std::vector<HeldField> sent_fields_;
};

}  // namespace pellumar
