/*
 * Keeps each selection's text in its own member, and GetText calls the receiver at once with that
 * text, which is nullopt until SetText has set it.
 */
#include "platform/ui/clipboard.h"

namespace platform::ui {

void MemoryClipboard::SetText(Selection selection, std::string utf8) {
  (selection == Selection::kClipboard ? clipboard_ : primary_) = std::move(utf8);
}

void MemoryClipboard::GetText(Selection selection, Receiver receive) {
  receive(selection == Selection::kClipboard ? clipboard_ : primary_);
}

}  // namespace platform::ui
