// What the display and the service client tell the control, handed to the control's procedures.

#include "view/shell/pellumar.h"

#include <string>

#include "platform/ui/shell/message_box.h"

namespace pellumar {

void Pellumar::WriteBackWanted() { write_back.cmdUpdate_Click(); }

void Pellumar::ResultShown() { client.ShowServerStatus(); }

void Pellumar::ResultFailed(std::string_view why) {
  runs.EndBusyState();
  if (!why.empty()) platform::ui::MsgBox(std::string(why));
}

void Pellumar::ExchangeStarting() { runs.LockToolPanel(); }

// A contact with nothing to send goes on as after its answer.
void Pellumar::NothingToSend() { runs.RunVerificationStep(true); }

void Pellumar::AnswerArrived(RunSubject subject) {
  if (subject == RunSubject::kMyRecord) {
    my_record.UpdateMyRecord(true);
    runs.EndBusyState();
  } else {
    runs.RunVerificationStep(true);
  }
}

void Pellumar::SendAgain(RunSubject subject) {
  if (subject == RunSubject::kMyRecord) {
    my_record.UpdateMyRecord(false);
  } else {
    runs.RunVerificationStep(false);
  }
}

void Pellumar::ServersGaveUp() { runs.EndBusyState(); }

void Pellumar::ExchangeFailed() { runs.EndBusyState(); }

}  // namespace pellumar
