// The control as ACT! sees it: creation, its interfaces, its placing in the contact view.

#include "view/shell/pellumar.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/ui/message_box.h"

namespace pellumar {

namespace com = platform::com;

Pellumar::Pellumar(const ControlEnvironment& control_environment)
    : ServiceClient(control_environment, *this) {
  form_->SetEventErrorHandler([this](const std::exception& error) { HandlerFailed(error); });
  panel.cmdContact.on_click = [this] { cmdContact_Click(); };
  panel.cmdUpdate.on_click = [this] { cmdUpdate_Click(); };
  panel.cmdLookup0.on_click = [this] { cmdLookup0_Click(); };
  panel.cmdAboutUs.on_click = [this] { cmdAboutUs_Click(); };
  panel.cmdFeedback.on_click = [this] { cmdFeedback_Click(); };
  panel.cmdHelp.on_click = [this] { cmdHelp_Click(); };
  panel.cmdSaveStatus.on_click = [this] { cmdSaveStatus_Click(); };
  panel.chkBatch.on_click = [this] { chkBatch_Click(); };
  panel.chkAutomaticUpdate.on_click = [this] { chkAutomaticUpdate_Click(); };
  for (std::int16_t i : {0, 1, 2}) panel.OpAddress[i].on_click = [this, i] { OpAddress_Click(i); };
  for (std::int16_t i : {0, 1}) {
    panel.ComboActStatusField[i].on_click = [this, i] { ComboActStatusField_Click(i); };
  }
  panel.ComboLookupType[0].on_click = [this] { ComboLookupType_Click(0); };
  panel.cmdVerify.on_click = [this] { cmdVerify_Click(); };
  panel.txtRecordsNumber.on_change = [this] { txtRecordsNumber_Change(); };
  panel.Timer1.on_timer = [this] { Timer1_Timer(); };
  panel.TimeTimer.on_timer = [this] { TimeTimer_Timer(); };
  panel.SliderTimerTimeOut.on_change =
      panel.SliderTimerTimeOut.on_scroll = [this] { ShowTimeOutCaption(); };
  panel.SliderRequestsAttempts.on_change =
      panel.SliderRequestsAttempts.on_scroll = [this] { ShowAttemptsCaption(); };
}

void* Pellumar::QueryInterface(const com::Guid& iid) {
  if (iid == com::kIidIUnknown) return static_cast<com::IUnknown*>(this);
  if (iid == IContactTabControl::kIid) return static_cast<IContactTabControl*>(this);
  if (iid == IBusyState::kIid) return static_cast<IBusyState*>(this);
  return nullptr;
}

void Pellumar::Place(std::shared_ptr<platform::act::EventControl> act_events) {
  ActEvent1 = std::move(act_events);
  Initialize();
}

// ACT!'s events reach the control once start-up has registered for them.
void Pellumar::ViewChanged(const std::string& view_name) {
  form_->RaiseEvent([&] { ActEvent1_ViewChanged(view_name); });
}
void Pellumar::ContactChanged(const std::string& record_id) {
  form_->RaiseEvent([&] { ActEvent1_ContactChanged(record_id); });
}
void Pellumar::PositionChanged(const std::string& record_id) {
  form_->RaiseEvent([&] { ActEvent1_PositionChanged(record_id); });
}
void Pellumar::RecordChanged() {
  form_->RaiseEvent([&] { ActEvent1_RecordChanged(); });
}
void Pellumar::AppClosing(bool flag) {
  form_->RaiseEvent([&] { ActEvent1_AppClosing(flag); });
}

void Pellumar::HandlerFailed(const std::exception& error) {
  // EndBusyState restores every locked control and fails in no way the user sees.
  try {
    EndBusyState();
  } catch (const std::exception&) {
  }
  platform::ui::MsgBox(error.what());
}

bool Pellumar::IsBusy() const {
  return run.cursor.mblnRequestPending() || run.cursor.mblnVerifyStarted;
}

}  // namespace pellumar
