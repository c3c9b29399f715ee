#pragma once
// The texts of the contact boxes (element `mintPanel` of their arrays), as the request
// preparation, the classification and the write-back read them; the phone box's is its plain
// text.

#include <string>

#include "view/state/contact_box_table.h"

namespace pellumar {

using ContactBoxes = ByContactBox<std::string>;

}  // namespace pellumar
