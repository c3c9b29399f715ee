#pragma once
// The contact the panel shows: ACT!'s current contact read into the address slots, the slot
// cache between the slots and the boxes, the steps through ACT!'s lookup, the switch between
// address types and the distance to My Record, one source file per topic.

#include <cstdint>

#include "view/display/control_display.h"
#include "view/display/panel.h"
#include "view/shell/act_objects.h"
#include "view/shell/control_parts.h"
#include "view/state/control_state.h"

namespace pellumar {

class ShownContact {
 public:
  explicit ShownContact(const ControlParts& parts);
  ShownContact(const ShownContact&) = delete;
  ShownContact& operator=(const ShownContact&) = delete;

  // --- The slot cache (slot_cache.cpp). Each takes the address slot 0 to 3 and raises
  // run-time error 9 for any other; the boxes are element `mintPanel` of their arrays. ---
  // Copies the shown contact (the company box whatever the address type) into the slot.
  void SaveSlotContact(std::int16_t Slot);
  // Puts the slot's contact back into the boxes; the company label and box show only for
  // address type 0 (`mintTheme`), and the box is filled only for that type or slot 2 (My
  // Record, whose company it keeps though hidden).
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
  // Shows the contact ACT!'s contact view shows: the reload, cmdContact_Click.
  void ShowCurrentContact();
  // Step ACT!'s contact view to the first, previous (none before the first) or last contact of
  // the lookup and reload. Errors of the step reach the caller.
  void MoveFirstContact();
  void MovePreviousContact();
  void MoveLastContact();

  // --- The address type shown (address_type.cpp) ---
  // Switches the shown address type to Index (0 Business, 1 Personal, 2 My Record): reloads
  // the contact and shows the slot's look, contact, results and distance. Any error ends it
  // with a message box.
  void OpAddress_Click(std::int16_t Index);
  // The address type the option buttons choose (0 Business, 1 Personal, 2 My Record); 0 when
  // none is chosen.
  std::int16_t ChosenAddressType() const;

  // --- The distance to My Record (address_distance.cpp) ---
  // `txtAddressDistance` shows the miles between slots SlotA and SlotB, rounded to 2 decimals;
  // it keeps what it shows when either slot has no coordinates. Errors reach the caller.
  void ShowAddressDistance(std::int16_t SlotA, std::int16_t SlotB);

 private:
  // Shows the status stored for slot `mintSlot` on emptied panes, the run's counters counting it
  // when CountStatistics, then keeps the slot's results and shows its distance to My Record.
  // Errors reach the caller.
  void ShowSlotStatus(bool CountStatistics);

  ControlState& state_;
  ControlDisplay& display_;
  Panel& panel_;  // the display's
  ActObjects& act_;
};

}  // namespace pellumar
