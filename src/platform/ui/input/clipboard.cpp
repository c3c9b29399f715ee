/*
 * Keeps each selection in its own optional member, so a selection never set reads back as nullopt
 * and setting one leaves the other alone.
 */
#include "platform/ui/input/clipboard.h"

namespace platform::ui {

void MemoryClipboard::SetText(Selection selection, std::string utf8) {
  (selection == Selection::kClipboard ? clipboard_ : primary_) = std::move(utf8);
}

std::optional<std::string> MemoryClipboard::Text(Selection selection) {
  return selection == Selection::kClipboard ? clipboard_ : primary_;
}

}  // namespace platform::ui
