// The control as ACT! sees it: creation, its interfaces, its placing in the contact view.

#include "view/shell/pellumar.h"

#include <utility>

namespace pellumar {

namespace com = platform::com;

Pellumar::Pellumar(platform::ui::EventLoop& loop)
    : form_(std::make_shared<platform::ui::Form>("Pellumar", loop)), panel_(*form_) {
  panel_.Button("cmdContact").on_click = [this] { cmdContact_Click(); };
}

void* Pellumar::QueryInterface(const com::Guid& iid) {
  if (iid == com::kIidIUnknown) return static_cast<com::IUnknown*>(this);
  if (iid == IContactTabControl::kIid) return static_cast<IContactTabControl*>(this);
  return nullptr;
}

void Pellumar::Place(std::shared_ptr<platform::act::EventControl> act_events) {
  ActEvent1 = std::move(act_events);
  Initialize();
}

// ACT!'s events reach the control once start-up has registered for them.
void Pellumar::ViewChanged(const std::string& view_name) { ActEvent1_ViewChanged(view_name); }
void Pellumar::ContactChanged(const std::string& record_id) {
  ActEvent1_ContactChanged(record_id);
}
void Pellumar::PositionChanged(const std::string& record_id) {
  ActEvent1_PositionChanged(record_id);
}
void Pellumar::RecordChanged() { ActEvent1_RecordChanged(); }
void Pellumar::AppClosing(bool flag) { ActEvent1_AppClosing(flag); }

}  // namespace pellumar
