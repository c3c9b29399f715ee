#pragma once
// The current ACT! contact as the control reads it into an address slot.

#include "view/shell/act_objects.h"
#include "view/state/contact_boxes.h"

namespace pellumar {

// The contact boxes of address slot 0 (Business) or 1 (Personal) as the contact reading fills
// them from the contact ACT!'s contact view shows: every field's punctuation cleaned, in the
// business name every "-" a blank, the country normalised, the phone as stored but "--" read as
// none (the reload then puts it in its standard form), the personal company empty. ACT!'s
// errors reach the caller.
ContactBoxes ReadContact(const ActObjects& act, int slot);

}  // namespace pellumar
