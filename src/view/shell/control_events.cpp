// What the display and the service client tell the control, handed to the control's procedures.

#include "view/shell/pellumar.h"

namespace pellumar {

void Pellumar::WriteBackWanted() { cmdUpdate_Click(); }

void Pellumar::ResultShown() { ShowServerStatus(); }

void Pellumar::ResultFailed() { EndBusyState(); }

void Pellumar::ExchangeStarting() { LockToolPanel(); }

// A contact with nothing to send goes on as after its answer.
void Pellumar::NothingToSend() { RunVerificationStep(true); }

void Pellumar::AnswerArrived(RunSubject subject) {
  if (subject == RunSubject::kMyRecord) {
    UpdateMyRecord(true);
    EndBusyState();
  } else {
    RunVerificationStep(true);
  }
}

void Pellumar::SendAgain(RunSubject subject) {
  if (subject == RunSubject::kMyRecord) {
    UpdateMyRecord(false);
  } else {
    RunVerificationStep(false);
  }
}

void Pellumar::ServersGaveUp() { EndBusyState(); }

void Pellumar::ExchangeFailed() { EndBusyState(); }

}  // namespace pellumar
