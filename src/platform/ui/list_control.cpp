/*
 * Gives list controls the Up, Down, Home and End keys, after the KeyDown handler has had the
 * chance to change the key code.
 */
#include "platform/ui/list_control.h"

#include <algorithm>

namespace platform::ui {

void ListControl::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  key_code = RaiseKey(on_key_down, key_code, shift);
  const int last = ListCount() - 1;
  if (last < 0) return;
  int to = ListIndex();
  switch (key_code) {
    case vbKeyUp:
      // If ListIndex is -1, Up gives max(0, -2) = 0 and Down gives min(last, 0) = 0, so both
      // select the first row.
      to = std::max(0, to - 1);
      break;
    case vbKeyDown:
      to = std::min(last, to + 1);
      break;
    case vbKeyHome:
      to = 0;
      break;
    case vbKeyEnd:
      to = last;
      break;
    default:
      return;
  }
  if (to != ListIndex()) SetListIndex(to);
}

}  // namespace platform::ui
