// The control as ACT! sees it: creation, its interfaces, its placing in the contact view.

#include "view/shell/pellumar.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/option_button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace pellumar {

namespace com = platform::com;
namespace ui = platform::ui;

Pellumar::Pellumar(const ControlEnvironment& control_environment)
    : ServiceClient(control_environment),
      form_(std::make_shared<platform::ui::Form>("Pellumar", control_environment.loop)),
      panel_(*form_) {
  form_->SetEventErrorHandler([this](const std::exception& error) { HandlerFailed(error); });
  panel_.Button("cmdContact").on_click = [this] { cmdContact_Click(); };
  panel_.Button("cmdUpdate").on_click = [this] { cmdUpdate_Click(); };
  panel_.Button("cmdLookup0").on_click = [this] { cmdLookup0_Click(); };
  panel_.Button("cmdAboutUs").on_click = [this] { cmdAboutUs_Click(); };
  panel_.Button("cmdFeedback").on_click = [this] { cmdFeedback_Click(); };
  panel_.Button("cmdHelp").on_click = [this] { cmdHelp_Click(); };
  panel_.Button("cmdSaveStatus").on_click = [this] { cmdSaveStatus_Click(); };
  form_->Get<ui::CheckBox>("chkBatch").on_click = [this] { chkBatch_Click(); };
  form_->Get<ui::CheckBox>("chkAutomaticUpdate").on_click = [this] { chkAutomaticUpdate_Click(); };
  for (std::int16_t i : {0, 1, 2}) {
    form_->Get<ui::OptionButton>("OpAddress", i).on_click = [this, i] { OpAddress_Click(i); };
  }
  for (std::int16_t i : {0, 1}) {
    form_->Get<ui::ComboBox>("ComboActStatusField", i).on_click = [this, i] {
      ComboActStatusField_Click(i);
    };
  }
  form_->Get<ui::ComboBox>("ComboLookupType", 0).on_click = [this] { ComboLookupType_Click(0); };
  panel_.Button("cmdVerify").on_click = [this] { cmdVerify_Click(); };
  form_->Get<ui::TextBox>("txtRecordsNumber").on_change = [this] { txtRecordsNumber_Change(); };
  form_->Get<ui::Timer>("Timer1").on_timer = [this] { Timer1_Timer(); };
  form_->Get<ui::Timer>("TimeTimer").on_timer = [this] { TimeTimer_Timer(); };
  auto& time_out = form_->Get<ui::Slider>("SliderTimerTimeOut");
  time_out.on_change = time_out.on_scroll = [this] { ShowTimeOutCaption(); };
  auto& attempts = form_->Get<ui::Slider>("SliderRequestsAttempts");
  attempts.on_change = attempts.on_scroll = [this] { ShowAttemptsCaption(); };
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

bool Pellumar::IsBusy() const { return servers.mblnRequestPending || run.mblnVerifyStarted; }

}  // namespace pellumar
