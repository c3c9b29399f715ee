#pragma once
// The look of each address type: colours, frame captions, and the label captions and box
// tool-tips of the form structure (element 3 is never filled).

#include <array>

#include "platform/ui/draw/color.h"
#include "view/state/slot_table.h"
#include "view/state/structure_parts.h"

namespace pellumar {

struct Look {
  SlotTable<platform::ui::draw::Color> mlngBoxBackColor;
  SlotTable<platform::ui::draw::Color> mlngBoxForeColor;
  SlotTable<platform::ui::draw::Color> mlngAddressBackColor;
  SlotTable<platform::ui::draw::Color> mlngAddressForeColor;
  SlotTable<platform::ui::draw::Color> mlngPhoneBackColor;
  SlotTable<platform::ui::draw::Color> mlngPhoneForeColor;
  TextSlots mstrAddressFrameCaption;
  TextSlots mstrAddressRelatedFrameCaption;
  TextSlots mstrPhoneFrameCaption;
  TextSlots mstrPhoneRelatedFrameCaption;
  // One table per structure part (StructurePart).
  std::array<TextSlots, kStructurePartCount> mstrPartCaption;
  std::array<TextSlots, kStructurePartCount> mstrPartToolTip;
};

}  // namespace pellumar
