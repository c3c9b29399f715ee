// The control as ACT! sees it: creation, its interfaces, its placing in the contact view.

#include "view/shell/pellumar.h"

#include <utility>

namespace pellumar {

namespace com = platform::com;

Pellumar::Pellumar(platform::ui::EventLoop& loop)
    : form_(std::make_shared<platform::ui::Form>("Pellumar", loop)), panel_(*form_) {}

void* Pellumar::QueryInterface(const com::Guid& iid) {
  if (iid == com::kIidIUnknown) return static_cast<com::IUnknown*>(this);
  if (iid == IContactTabControl::kIid) return static_cast<IContactTabControl*>(this);
  return nullptr;
}

void Pellumar::Place(std::shared_ptr<platform::act::EventControl> act_events) {
  ActEvent1 = std::move(act_events);
  // Start-up runs here, once: it gives the state its starting values, connects to ACT! and
  // shows the current contact. Until then the panel shows its designed values.
}

// ACT!'s events: the control does not follow ACT! before start-up has connected to it.
void Pellumar::ViewChanged(const std::string&) {}
void Pellumar::ContactChanged(const std::string&) {}
void Pellumar::PositionChanged(const std::string&) {}
void Pellumar::RecordChanged() {}
void Pellumar::AppClosing(bool) {}

}  // namespace pellumar
