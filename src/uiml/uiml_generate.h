#pragma once
// The UIML document that UIMLXMLGenerate writes from the list of controls: a form part with
// fixed window properties holding, per control, a Field part, a Type part, the control's part
// and a Label part.

#include <array>
#include <string>
#include <vector>

#include "uiml/control_entry_list.h"
#include "uiml/uiml_state.h"

namespace pellumar::uiml {

// The DTD that the generated document's document-type line names; no deliverable provides it.
inline constexpr char kGeneratedUimlDtd[] =
    "C:\\Program Files\\Common Files\\Quenlor\\ostVeldrane\\ostSurveyUIML2.dtd";

// The whole file text: the document-type line, CR LF, the document (ANSI code page, no XML
// declaration, no indentation) and CR LF. Entries whose class word names no control add nothing.
// Errors: 6 (overflow) for a list box of more than 30 items or a text too long to split; 5
// (invalid call) for a text holding a control character that XML cannot carry.
std::string GenerateUIMLDocument(const std::vector<ControlEntry>& entries,
                                 const std::array<std::string, kKindCount>& class_words);

}  // namespace pellumar::uiml
