#pragma once
// The Pellumar control: the object ACT! hosts in its contact view. It owns the panel and the
// control's state; its procedures are member functions, one source file per topic.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

  // --- Reading the current contact (contact_reading.cpp) ---
  // The reload: resets the panel, reads the shown ACT! contact into slots 0 and 1, shows slot
  // `mintSlot` and, unless a batch runs, its stored status. Any error ends it with a message box
  // showing the error's description.
  void cmdContact_Click();
  // Reads the shown ACT! contact into slot 0 (Business) or 1 (Personal), cleaned.
  void ReadContactFields(std::int16_t Slot);
  // `mstrSlotPhone(Slot)` and the text of `rtbCF_Phone(Index)` in the standard phone form.
  void NormalizeSlotPhone(std::int16_t Slot);
  void NormalizePhoneBox(std::int16_t Index);
  // Steps ACT!'s contact view to the next contact ("End of Contact List" past the end of the
  // lookup) and reloads; an error ends it without a message.
  void MoveNextContact();
  // `txtAddressDistance` shows the miles between slots SlotA and SlotB, rounded to 2 decimals;
  // it keeps what it shows when either slot has no coordinates. Errors reach the caller.
  void ShowAddressDistance(std::int16_t SlotA, std::int16_t SlotB);

  // --- Look per address type (address_look.cpp). Each takes the address type 0 to 3 and
  // raises run-time error 9 for any other; errors reach the caller. ---
  // Plain colours of the contact and result boxes; repaints the phone number black.
  void ApplyFieldColors(std::int16_t Theme);
  // ApplyFieldColors plus the frames' captions and colours and the labels' back colours.
  void ApplyAddressTypeTheme(std::int16_t Theme);
  // Label captions and box tool-tips from `look.mstrPartCaption` / `look.mstrPartToolTip`.
  void ApplyLabelCaptions(std::int16_t Theme);
  void ApplyFieldToolTips(std::int16_t Theme);

  // --- The address boxes and status panes (address_boxes.cpp). Each shows its own error in a
  // message box and ends there. ---
  void SetAddressBackColor(platform::ui::draw::Color Color);
  void SetAddressForeColor(platform::ui::draw::Color Color);
  void SetAddressFontBold(bool Bold);
  // Back colour of both `rtbStatusType` panes and `rtbStatus` elements 0 and 1.
  void SetStatusPanesBackColor(platform::ui::draw::Color Color);
  // Empties the five status panes: empty black text, not bold.
  void ClearStatusPanes();

  // --- Resetting the result and contact boxes (result_boxes.cpp); errors reach the caller. ---
  // Every result box and `mstrTimeOffset` take Value.
  void SetResultBoxesText(std::string_view Value);
  void RefreshResultBoxes();
  // The contact boxes, the phone box and the first three status panes show Value in black on
  // the plain back colour, not bold.
  void ClearContactPanel(std::string_view Value);
  void RefreshContactBoxes();

  // --- Start-up (startup.cpp) ---
  // Brings the empty control to a working view of the current contact; Place runs it once. A
  // form-structure document that cannot be read or holds nothing ends it with "UIML ERROR!", an
  // ACT! without an open database with "Failed to open database", any other failure with an
  // empty message box; the control then stays as far as it got.
  void Initialize();
  // Pane `Index` of `rtbStatus` shows `mstrHtmlHead`, Markup and `mstrHtmlTail` and is refreshed.
  void SetStatusPane(std::int16_t Index, std::string_view Markup);

  // --- ACT! connection and events (act_connection.cpp) ---
  // Creates `objApp`, `objViews` and `objView` and registers for ACT!'s events, logging each
  // step. False, with "Failed to open database" in `mstrTemp` (and the log), when ACT! has no
  // open database; `objApp` is then kept. A failure to create the application object raises.
  bool ConnectToAct();
  // Registers ACT!'s event control for ACT!'s events; a refusal is explained in a message box,
  // any failure ends it silently.
  void RegisterActEvents();
  // ACT!'s events. Any failure shows its description in a message box.
  void ActEvent1_AppClosing(bool Flag);
  void ActEvent1_ViewChanged(const std::string& ViewName);
  void ActEvent1_ContactChanged(const std::string& RecordID);
  void ActEvent1_RecordChanged();
  void ActEvent1_PositionChanged(const std::string& RecordID);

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
