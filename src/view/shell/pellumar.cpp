// The control as ACT! sees it: creation, its interfaces, its placing in the contact view.

#include "view/shell/pellumar.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/ui/shell/message_box.h"

namespace pellumar {

namespace com = platform::com;

// Members are built in their declaration order, not the order of this list. SharedParts hands out
// environment, state, display, client and act, which are all declared before the procedure groups,
// so they exist by the time any group takes them.
Pellumar::Pellumar(const ControlEnvironment& control_environment)
    : environment(control_environment.environment),
      display(state, control_environment.loop, *this),
      client(state, display, control_environment, *this),
      shown_contact(SharedParts()),
      choosers(display.panel),
      my_record(SharedParts(), shown_contact, choosers),
      runs(SharedParts(), shown_contact, my_record),
      write_back(SharedParts(), my_record),
      tool_panel(SharedParts()),
      act_connection(SharedParts(), shown_contact, runs) {
  Panel& panel = display.panel;
  // Every panel handler's escaping exception is routed to HandlerFailed, which keeps the form
  // alive after a failed event.
  Form().SetEventErrorHandler([this](const std::exception& error) { HandlerFailed(error); });
  panel.cmdContact.on_click = [this] { shown_contact.cmdContact_Click(); };
  panel.cmdUpdate.on_click = [this] { write_back.cmdUpdate_Click(); };
  panel.cmdLookup0.on_click = [this] { tool_panel.cmdLookup0_Click(); };
  panel.cmdAboutUs.on_click = [this] { tool_panel.cmdAboutUs_Click(); };
  panel.cmdFeedback.on_click = [this] { tool_panel.cmdFeedback_Click(); };
  panel.cmdHelp.on_click = [this] { tool_panel.cmdHelp_Click(); };
  panel.cmdSaveStatus.on_click = [this] { my_record.cmdSaveStatus_Click(); };
  panel.chkBatch.on_click = [this] { tool_panel.chkBatch_Click(); };
  panel.chkAutomaticUpdate.on_click = [this] { tool_panel.chkAutomaticUpdate_Click(); };
  // Each lambda captures its own copy of i, so option button 1 calls OpAddress_Click(1).
  for (std::int16_t i : {0, 1, 2})
    panel.OpAddress[i].on_click = [this, i] { shown_contact.OpAddress_Click(i); };
  for (std::int16_t i : {0, 1}) {
    panel.ComboActStatusField[i].on_click = [this, i] { choosers.ComboActStatusField_Click(i); };
  }
  // Only index 0 of the lookup-type combo array is wired.
  panel.ComboLookupType[0].on_click = [this] { choosers.ComboLookupType_Click(0); };
  panel.cmdVerify.on_click = [this] { runs.cmdVerify_Click(); };
  panel.txtRecordsNumber.on_change = [this] { runs.txtRecordsNumber_Change(); };
  panel.Timer1.on_timer = [this] { client.Timer1_Timer(); };
  panel.TimeTimer.on_timer = [this] { client.TimeTimer_Timer(); };
  // The chained assignment gives both events the same handler, so the caption follows the slider
  // while it is dragged and after it is set.
  panel.SliderTimerTimeOut.on_change =
      panel.SliderTimerTimeOut.on_scroll = [this] { runs.ShowTimeOutCaption(); };
  panel.SliderRequestsAttempts.on_change =
      panel.SliderRequestsAttempts.on_scroll = [this] { runs.ShowAttemptsCaption(); };
}

// The casts select the base subobject for each interface, and with several bases their addresses
// can differ from this. Any other iid gets nullptr.
void* Pellumar::QueryInterface(const com::Guid& iid) {
  if (iid == com::kIidIUnknown) return static_cast<com::IUnknown*>(this);
  if (iid == IContactTabControl::kIid) return static_cast<IContactTabControl*>(this);
  if (iid == IBusyState::kIid) return static_cast<IBusyState*>(this);
  return nullptr;
}

void Pellumar::Place(std::shared_ptr<platform::act::EventControl> act_events) {
  // The event source is stored before Initialize because start-up is what registers for ACT!'s
  // events.
  act_connection.ActEvent1 = std::move(act_events);
  Initialize();
}

// ACT!'s events reach the control once start-up has registered for them.
void Pellumar::ViewChanged(const std::string& view_name) {
  // The handler runs through the form's RaiseEvent, so an error it throws reaches HandlerFailed
  // like a panel event's would.
  Form().RaiseEvent([&] { act_connection.ActEvent1_ViewChanged(view_name); });
}
void Pellumar::ContactChanged(const std::string& record_id) {
  Form().RaiseEvent([&] { act_connection.ActEvent1_ContactChanged(record_id); });
}
void Pellumar::PositionChanged(const std::string& record_id) {
  Form().RaiseEvent([&] { act_connection.ActEvent1_PositionChanged(record_id); });
}
void Pellumar::RecordChanged() {
  Form().RaiseEvent([&] { act_connection.ActEvent1_RecordChanged(); });
}
void Pellumar::AppClosing(bool flag) {
  Form().RaiseEvent([&] { act_connection.ActEvent1_AppClosing(flag); });
}

void Pellumar::HandlerFailed(const std::exception& error) {
  // EndBusyState restores every locked control and fails in no way the user sees.
  try {
    // Any failure here is swallowed, so the message box below is still shown.
    runs.EndBusyState();
  } catch (const std::exception&) {
  }
  platform::ui::MsgBox(error.what());
}

bool Pellumar::IsBusy() const {
  // Either flag is enough: a request still pending, or a verification run already started.
  return state.run.Cursor().mblnRequestPending() || state.run.Cursor().mblnVerifyStarted;
}

}  // namespace pellumar
