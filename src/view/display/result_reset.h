#pragma once
// Putting the result side back into a known state: the current slot's code, message and value
// tables, and what the contact boxes and status panes are reset to (the contact and result boxes
// are those of contact_box_table.h and result_box_table.h). The control applies the box and pane
// sides by name (element `mintPanel` of each control array).

#include <string>
#include <string_view>

#include "platform/ui/draw/color.h"
#include "view/state/control_texts.h"
#include "view/state/result_tables.h"

namespace pellumar {

// Back colour of the contact boxes, the phone box and the status panes after a reset.
inline constexpr platform::ui::draw::Color kResetBackColor = 0xD5E6E0;

// Sets element `slot` of the 11 code and message tables (the name status code and error
// string, the address error code, status code, status string and error string, the geocode
// error code, error string and status code, the phone error code and status-code string) to
// `value`. Run-time error 9 for a slot outside 0-3.
void ClearSlotStatus(ResultTables& results, int slot, std::string_view value);

// Sets element `slot` of every response-value table to `value`: the request address, the
// address, geocode, phone (shown and both answered results) and name element tables. Leaves the
// message tables (address status string, geocode error string, phone status-code string, phone
// error string, name error string), the poller's address message and the area-code flags.
// Run-time error 9 for a slot outside 0-3.
void ClearSlotResults(ResultTables& results, int slot, std::string_view value);

// ClearSlotResults but for the street address and the phone the slot's last request sent, which
// its answer is judged against.
void ClearSlotAnswer(ResultTables& results, int slot, std::string_view value);

// The pane document ClearContactPanel gives the phone box, both `rtbStatusType` panes and
// `rtbStatus` element 0 (each with back colour kResetBackColor and a font that is not bold):
// `mstrHtmlHead`, `value` in black, `mstrHtmlTail`, for the markup converter without footer.
std::string ResetPaneMarkup(const ControlTexts& texts, std::string_view value);

}  // namespace pellumar
