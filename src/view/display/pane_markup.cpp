/*
 * Writes one coloured font element, with bold inside it, in the form the RTF converter reads.
 */
#include "view/display/pane_markup.h"

namespace pellumar {

void AppendFont(std::string& markup, std::string_view color, std::string_view body, bool bold) {
  markup += "<font color=";
  markup += color;
  markup += '>';
  if (bold) markup += "<b>";
  markup += body;
  if (bold) markup += "</b>";
  markup += "</font>";
}

}  // namespace pellumar
