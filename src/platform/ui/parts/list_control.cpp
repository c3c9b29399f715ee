/*
 * Moves the selection by key: KeyTarget computes the destination and SetListIndex runs only when
 * the index actually changes.
 */
#include "platform/ui/parts/list_control.h"

#include <algorithm>

namespace platform::ui {

void ListControl::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  // The move uses the key code RaiseKey hands back.
  key_code = RaiseKey(on_key_down, key_code, shift);
  const std::optional<int> to = KeyTarget(ListIndex(), key_code);
  if (to && *to != ListIndex()) SetListIndex(*to);
}

std::optional<int> ListControl::KeyTarget(int from, std::int16_t key_code) const {
  const int last = ListCount() - 1;
  if (last < 0) return std::nullopt;
  // Never less than one row. For example, PageRows 5 gives a step of 4.
  const int page = std::max(1, PageRows() - 1);
  switch (key_code) {
    // From -1 (nothing selected), both Up and Down land on 0.
    case vbKeyUp: return std::max(0, from - 1);
    case vbKeyDown: return std::min(last, from + 1);
    case vbKeyPageUp: return std::max(0, from - page);
    case vbKeyPageDown: return std::clamp(from + page, 0, last);
    case vbKeyHome: return 0;
    case vbKeyEnd: return last;
    default: return std::nullopt;
  }
}

}  // namespace platform::ui
