// The address type the panel shows, switched by the option buttons of the tool panel.

#include "view/shell/shown_contact.h"

#include <cstdint>

#include "platform/ui/controls/option_button.h"
#include "view/display/control_helpers.h"
#include "view/state/slot_table.h"

namespace pellumar {

// Checks the Personal and then the My Record option button and takes the first that is set; when
// neither is set, the Business type is the answer.
std::int16_t ShownContact::ChosenAddressType() const {
  for (const std::int16_t type : {kPersonalSlot, kMyRecordSlot}) {
    if (panel_.OpAddress[type].Value()) return type;
  }
  return kBusinessSlot;
}

void ShownContact::ShowSlotStatus(bool CountStatistics) {
  display_.ShowVerificationStatus(state_.mintSlot, CountStatistics);
  SaveSlotResults(state_.mintSlot);
  ShowAddressDistance(state_.mintSlot, kMyRecordSlot);
}

void ShownContact::OpAddress_Click(std::int16_t Index) {
  cmdContact_Click();
  ShowingErrors([&] {
    // An index outside the Business to My Record range leaves slot and theme unchanged, yet the
    // panel below is still cleared and redrawn for the current slot.
    if (Index >= kBusinessSlot && Index <= kMyRecordSlot) {
      state_.mintSlot = Index;
      state_.mintTheme = Index;
    }
    display_.ApplyAddressTypeTheme(state_.mintTheme);
    display_.ClearContactPanel("_");
    display_.RefreshContactBoxes();
    display_.SetResultBoxesText("_");
    display_.RefreshResultBoxes();
    RestoreSlotContact(state_.mintSlot);
    // Counts statistics here, unlike the reload in cmdContact_Click, which shows the status
    // without counting.
    ShowSlotStatus(/*CountStatistics=*/true);
    display_.RefreshResultBoxes();
  });
}

}  // namespace pellumar
