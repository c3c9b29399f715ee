#pragma once
// The state of the Pellumar control that its parts share, without its objects: the address slot
// and type shown and the tables and counters, grouped by topic. Every field starts as 0, false or
// the empty text when the control is created; start-up gives the starting values noted beside the
// fields ("start: ..."). What one part alone uses lives with it: the look with the display, the
// servers with the service client, the chooser lists with the choosers.

#include <cstdint>

#include "view/state/control_texts.h"
#include "view/state/result_tables.h"
#include "view/state/run_state.h"
#include "view/state/slot_tables.h"
#include "view/state/status_words.h"

namespace pellumar {

struct ControlState {
  std::int16_t mintSlot = 0;   // the address slot shown (AddressSlot); start: 0
  std::int16_t mintTheme = 0;  // the address type whose look applies; start: 0
  std::int16_t mintPanel = 0;  // the element of every contact and result control array; 0
  SlotTables slots;
  ResultTables results;
  StatusWords words;
  RunState run;
  ControlTexts texts;
};

}  // namespace pellumar
