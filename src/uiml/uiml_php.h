#pragma once
// The HTML form fragment that UIMLPHPGenerate writes from the list of controls: per control its
// label and one form field (a single-choice select for a combo box, a multiple-choice select for
// a list box, a text area for a text box), with nothing around them.

#include <array>
#include <string>
#include <vector>

#include "uiml/control_entry_list.h"
#include "uiml/uiml_state.h"

namespace pellumar::uiml {

// The whole file text: the entries' fragments joined directly, then CR LF. The field value names
// each control; it, the label and the items are HTML-escaped, so that no text of the list can
// add markup (or script, the file being served as PHP). Entries whose class word names no
// control add nothing. Error 6 (overflow) for a list box of more than 30 items or a text too
// long to split.
std::string GenerateHtmlFormFragment(const std::vector<ControlEntry>& entries,
                                     const std::array<std::string, kKindCount>& class_words);

}  // namespace pellumar::uiml
