#pragma once
// The state of the Pellumar control as its procedures share it, without its objects: the address
// slot and type shown and the tables and counters, grouped by topic. Every field starts as 0,
// false or the empty text when the control is created; start-up gives the starting values noted
// beside the fields ("start: ..."). The servers' state lives with the service client, beside the
// request it sends (view/service/servers.h).

#include <cstdint>

#include "view/state/chooser_lists.h"
#include "view/state/control_texts.h"
#include "view/state/look.h"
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
  Look look;
  ControlTexts texts;
  ChooserLists choosers;
};

}  // namespace pellumar
