// The distance between the shown address and My Record, in the tool panel.

#include <optional>
#include <string>

#include "platform/ui/text_box.h"
#include "view/shell/distance.h"
#include "view/shell/pellumar.h"

namespace pellumar {

void Pellumar::ShowAddressDistance(std::int16_t SlotA, std::int16_t SlotB) {
  const std::optional<std::string> distance = AddressDistanceText(slots, SlotA, SlotB);
  if (!distance) return;
  auto& box = panel.txtAddressDistance;
  box.SetText(*distance);
  box.Refresh();
}

}  // namespace pellumar
