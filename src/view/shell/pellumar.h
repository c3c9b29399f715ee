#pragma once
// The Pellumar control: the object ACT! hosts in its contact view. It owns the panel and the
// control's state; its procedures are member functions, one source file per topic.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/act/contact_tab_control.h"
#include "platform/act/event_control.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "view/display/panel.h"
#include "view/shell/pellumar_state.h"

namespace pellumar {

inline constexpr platform::com::Guid kClsidPellumar =
    platform::com::MakeGuid("{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}");
inline constexpr char kProgIdPellumar[] = "PellumarLib.Pellumar";

class Pellumar final : public platform::com::IUnknown,
                       public platform::act::IContactTabControl {
 public:
  // The control with its panel built on a form of `loop`; every field 0, false, empty or no
  // object until start-up.
  explicit Pellumar(platform::ui::EventLoop& loop = platform::ui::EventLoop::Current());
  Pellumar(const Pellumar&) = delete;
  Pellumar& operator=(const Pellumar&) = delete;

  void* QueryInterface(const platform::com::Guid& iid) override;

  // --- ACT!'s side ---
  void Place(std::shared_ptr<platform::act::EventControl> act_events) override;
  platform::ui::Form& Form() override { return *form_; }
  void ViewChanged(const std::string& view_name) override;
  void ContactChanged(const std::string& record_id) override;
  void PositionChanged(const std::string& record_id) override;
  void RecordChanged() override;
  void AppClosing(bool flag) override;

  // --- The slot cache (slot_cache.cpp). Each takes the address slot 0 to 3 and raises
  // run-time error 9 for any other; the boxes are element `mintPanel` of their arrays. ---
  // Copies the shown contact (the company box whatever the address type) into the slot.
  void SaveSlotContact(std::int16_t Slot);
  // Puts the slot's contact back into the boxes; the company label and box show, and the box
  // is filled, only for address type 0 (`mintTheme`).
  void RestoreSlotContact(std::int16_t Slot);
  // SaveSlotContact, then the 26 result boxes.
  void SaveSlotResults(std::int16_t Slot);
  // RestoreSlotContact, then the 26 result boxes.
  void RestoreSlotResults(std::int16_t Slot);

  // --- State. Any procedure of the control reads and writes these directly. ---
  std::int16_t mintSlot = 0;   // the address slot shown (AddressSlot); start: 0
  std::int16_t mintTheme = 0;  // the address type whose look applies; start: 0
  std::int16_t mintPanel = 0;  // the element of every contact and result control array; 0
  SlotTables slots;
  ResultTables results;
  StatusWords words;
  RunState run;
  Servers servers;
  Look look;
  ControlTexts texts;
  ChooserLists choosers;
  ActObjects act;
  std::shared_ptr<platform::act::EventControl> ActEvent1;  // ACT!'s event control

 private:
  std::shared_ptr<platform::ui::Form> form_;
  Panel panel_;
};

}  // namespace pellumar
