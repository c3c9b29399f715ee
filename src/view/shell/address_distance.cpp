// The distance between the shown address and My Record, in the tool panel.

#include "view/shell/shown_contact.h"

#include <optional>
#include <string>

#include "platform/ui/controls/text_box.h"
#include "view/shell/distance.h"

namespace pellumar {

void ShownContact::ShowAddressDistance(std::int16_t SlotA, std::int16_t SlotB) {
  const std::optional<std::string> distance = AddressDistanceText(state_.slots, SlotA, SlotB);
  if (!distance) return;
  auto& box = panel_.txtAddressDistance;
  box.SetText(*distance);
  box.Refresh();
}

}  // namespace pellumar
